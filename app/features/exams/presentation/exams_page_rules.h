#pragma once

#include "core/localization/text_key.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// What the exams page's sections and rows show, decided here so that QML only draws it.
class ExamsPageRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Below this width the toolbar puts the sort under the search field.
    static constexpr double toolbarRowMinWidth = 520;
    // Sections that may collapse show this many rows until expanded.
    static constexpr int collapsedRowCount = 2;
    // A score under this pass line stands out.
    static constexpr int passScore = 60;

    static ExamsPageRules *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static bool toolbarIsRow(double toolbarWidth) { return toolbarWidth >= toolbarRowMinWidth; }

    // Rows a section shows: all of them on desktop-wide windows or once expanded, else the first two.
    Q_INVOKABLE static int shownRowCount(int itemCount, bool mayCollapse, bool expanded);
    // The toggle exists only where rows can be hidden.
    Q_INVOKABLE static bool toggleShown(int itemCount, bool mayCollapse);
    Q_INVOKABLE static vesk::TextKey toggleLabel(int itemCount, bool allShown);
    // "{done} / {total} completed" over the group's items (ExamCatalogItem values).
    Q_INVOKABLE static vesk::TextKey completedLabel(const QVariantList &items);

    // The progress bar's value: the score clamped to 0..100, as a fraction; 0 without a score.
    [[nodiscard]] static double progressValue(std::optional<int> score);
    [[nodiscard]] static bool scorePasses(std::optional<int> score) { return score && *score >= passScore; }
    Q_INVOKABLE static double progressValue(const QVariant &score);
    Q_INVOKABLE static bool scorePasses(const QVariant &score);
    Q_INVOKABLE static vesk::TextKey scoreLabel(const QVariant &score);
    Q_INVOKABLE static bool hasPicture(const QString &imagePath) { return !imagePath.trimmed().isEmpty(); }

private:
    using QObject::QObject;
};

} // namespace vesk
