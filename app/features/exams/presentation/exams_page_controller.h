#pragma once

#include "core/localization/text_key.h"
#include "core/providers/async_value.h"
#include "core/providers/provider_container.h"
#include "core/router/router.h"
#include "features/exams/domain/exam_catalog_item.h"

#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// What the learner chose on the exams page. It lives as long as the page: the shell keeps the
// page while other branches show, so the choices survive a visit elsewhere.
struct ExamsPageState {
    QString query; // as typed, untrimmed
    ExamSort sort = ExamSort::recent;
    std::optional<QString> moduleFilter;
    std::optional<ExamItemStatus> statusFilter;
    std::optional<ExamItemSource> sourceFilter;
    bool filtersPanelOpen = false;
    QStringList expandedModules; // in the order they were opened

    bool operator==(const ExamsPageState &) const = default;
};

// The exams page's controller: the catalogue as examsCatalogProvider loads it, the learner's
// query, sort, filters, filters panel and open sections, and what the page shows of them.
// Filtering, sorting and grouping run again from the cached catalogue at every change.
class ExamsPageController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The window's width: from 1024 the window is desktop-wide.
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(bool desktop READ desktop NOTIFY changed)

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool hasCatalog READ hasCatalog NOTIFY changed)

    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(bool clearShown READ clearShown NOTIFY changed)
    // "recent", "name", "score" or "todo".
    Q_PROPERTY(QString sort READ sortName WRITE setSortName NOTIFY changed)
    // Each {value, label}: the four sorts in their order.
    Q_PROPERTY(QVariantList sortOptions READ sortOptions CONSTANT)
    // Each {value, label, selected}; the first is All (value "").
    Q_PROPERTY(QVariantList moduleChips READ moduleChips NOTIFY changed)
    Q_PROPERTY(QVariantList statusChips READ statusChips NOTIFY changed)
    Q_PROPERTY(QVariantList sourceChips READ sourceChips NOTIFY changed)
    Q_PROPERTY(bool panelOpen READ panelOpen NOTIFY changed)
    Q_PROPERTY(bool panelVisible READ panelVisible NOTIFY changed)
    Q_PROPERTY(bool filtersActive READ filtersActive NOTIFY changed)
    // Text keys joined as they stand: "Filter", or "Filter · <module>, <status>, <source>".
    Q_PROPERTY(QVariantList filterSummary READ filterSummaryKeys NOTIFY changed)
    // A TextKey.
    Q_PROPERTY(QVariant countText READ countTextValue NOTIFY changed)
    Q_PROPERTY(int catalogCount READ catalogCount NOTIFY changed)
    Q_PROPERTY(int filteredCount READ filteredCount NOTIFY changed)
    // Each {moduleId, items (ExamCatalogItem values), expanded}, in module order. Told apart from
    // `changed`: the sections are rebuilt only when what they show changed.
    Q_PROPERTY(QVariantList groups READ groupList NOTIFY groupsChanged)

public:
    explicit ExamsPageController(QObject *parent = nullptr);
    ~ExamsPageController() override;

    // Tests: another container (before the page completes).
    void setContainer(ProviderContainer *container) { m_container = container; }

    [[nodiscard]] const ExamsPageState &state() const { return m_state; }

    [[nodiscard]] double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);
    [[nodiscard]] bool desktop() const;

    [[nodiscard]] bool loading() const { return m_loading && !m_catalog; }
    [[nodiscard]] bool hasError() const { return m_failed && !m_catalog && !m_loading; }
    [[nodiscard]] bool hasCatalog() const { return m_catalog.has_value(); }

    [[nodiscard]] const QString &query() const { return m_state.query; }
    void setQuery(const QString &query);
    [[nodiscard]] bool clearShown() const { return !m_state.query.isEmpty(); }
    [[nodiscard]] QString sortName() const;
    void setSortName(const QString &name);
    void setSort(ExamSort sort);
    [[nodiscard]] static QVariantList sortOptions();
    [[nodiscard]] QVariantList moduleChips() const;
    [[nodiscard]] QVariantList statusChips() const;
    [[nodiscard]] QVariantList sourceChips() const;
    [[nodiscard]] bool panelOpen() const { return m_state.filtersPanelOpen; }
    [[nodiscard]] bool panelVisible() const { return desktop() || m_state.filtersPanelOpen; }
    [[nodiscard]] bool filtersActive() const;
    [[nodiscard]] QList<TextKey> filterSummary() const;
    [[nodiscard]] QVariantList filterSummaryKeys() const;
    [[nodiscard]] TextKey countText() const;
    [[nodiscard]] QVariant countTextValue() const { return QVariant::fromValue(countText()); }
    [[nodiscard]] int catalogCount() const { return m_catalog ? static_cast<int>(m_catalog->size()) : 0; }
    [[nodiscard]] int filteredCount() const { return static_cast<int>(m_filtered.size()); }
    [[nodiscard]] const QList<ExamCatalogItem> &filteredItems() const { return m_filtered; }
    [[nodiscard]] const QList<ExamModuleGroup> &groups() const { return m_groups; }
    [[nodiscard]] QVariantList groupList() const;

    // The chips: "" (All) clears the filter, any other value sets it (again, when chosen).
    Q_INVOKABLE void selectModule(const QString &moduleKey);
    Q_INVOKABLE void selectStatus(const QString &statusName);
    Q_INVOKABLE void selectSource(const QString &sourceName);
    void selectModule(const std::optional<QString> &moduleKey);
    void selectStatus(std::optional<ExamItemStatus> status);
    void selectSource(std::optional<ExamItemSource> source);
    Q_INVOKABLE void togglePanel();
    Q_INVOKABLE void toggleModule(const QString &moduleKey);
    // Clears query, sort and filters; leaves the panel and the open sections as they are.
    Q_INVOKABLE void resetFilters();
    // Loads the catalogue again after a failed load.
    Q_INVOKABLE void retry();
    // Pushes the item's configuration page inside "/exams".
    Q_INVOKABLE void open(const QVariant &item);
    void openItem(const ExamCatalogItem &item);

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void changed();
    void groupsChanged();

private:
    [[nodiscard]] ProviderContainer *container() const;
    void take(const AsyncValue<QList<ExamCatalogItem>> &value);
    void change(const ExamsPageState &next);
    // Filters, sorts and groups the catalogue again; true when the groups changed.
    bool recompute();
    // The list shows again after a page above it (an exercise, its result): what was done there
    // counts at once.
    void followLocation(const RouterState &state);

    ProviderContainer *m_container = nullptr;
    std::optional<ProviderSubscription> m_subscription;
    LocationSubscription m_location;
    QString m_path;
    ExamsPageState m_state;
    double m_windowWidth = 0;
    bool m_loading = true;
    bool m_failed = false;
    std::optional<QList<ExamCatalogItem>> m_catalog;
    QList<ExamCatalogItem> m_filtered;
    QList<ExamModuleGroup> m_groups;
};

} // namespace vesk
