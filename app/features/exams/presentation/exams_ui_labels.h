#pragma once

#include "core/localization/text_key.h"
#include "features/exams/domain/exam_catalog_item.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// The names QML and the page's state use for the catalogue's enums ("neverOpened", "recent", ...);
// none for a name that is not one of them.
[[nodiscard]] std::optional<ExamItemStatus> examItemStatusFromName(const QString &name);
[[nodiscard]] std::optional<ExamItemSource> examItemSourceFromName(const QString &name);
[[nodiscard]] QString examSortName(ExamSort sort);
[[nodiscard]] std::optional<ExamSort> examSortFromName(const QString &name);

// The labels the exams page's parts share, as text keys: QML translates them, so a change of
// language reaches every one. A label made of several texts is a list of keys (plain keys for
// the separators) that QML translates one by one and joins as they stand.
class ExamsUiLabels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ExamsUiLabels *create(QQmlEngine *, QJSEngine *);

    // The module's display name; any other key is shown as it is.
    Q_INVOKABLE static vesk::TextKey moduleName(const QString &moduleKey);
    [[nodiscard]] static TextKey statusLabel(ExamItemStatus status);
    [[nodiscard]] static TextKey sourceLabel(ExamItemSource source);
    [[nodiscard]] static TextKey sortLabel(ExamSort sort);
    // The row's action: "view" for the modules the catalogue only shows, else by status.
    [[nodiscard]] static TextKey ctaLabel(ExamItemStatus status, const QString &moduleKey);
    // "open" without a last attempt; else its day and month as "dd.MM", as the attempt's date
    // text gave them (no conversion to local time: the learner sees the day they were told).
    [[nodiscard]] static TextKey whenLabel(const ExamCatalogItem &item);
    // The duration (when above 0) and the source, joined by " · ".
    [[nodiscard]] static QList<TextKey> itemMeta(const ExamCatalogItem &item);
    // The outlined icon of the module; a clipboard for any other key.
    Q_INVOKABLE static QString moduleIcon(const QString &moduleKey);

    // QML's forms: enums by name, items as the ExamCatalogItem they hold. An unknown name gives
    // an empty key (nothing shown).
    Q_INVOKABLE static vesk::TextKey statusLabel(const QString &statusName);
    Q_INVOKABLE static vesk::TextKey sourceLabel(const QString &sourceName);
    Q_INVOKABLE static vesk::TextKey sortLabel(const QString &sortName);
    Q_INVOKABLE static vesk::TextKey ctaLabel(const QString &statusName, const QString &moduleKey);
    Q_INVOKABLE static vesk::TextKey whenLabel(const QVariant &item);
    Q_INVOKABLE static QVariantList itemMeta(const QVariant &item);

private:
    using QObject::QObject;
};

// Text keys as a list QML reads (each a TextKey).
[[nodiscard]] QVariantList textKeyList(const QList<TextKey> &keys);

} // namespace vesk
