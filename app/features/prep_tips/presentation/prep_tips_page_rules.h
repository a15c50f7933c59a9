#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// What a tips card shows of a summary: its title (the skill when it has none), the subtitle
// "{skill} · Teil {n}" and its picture, when the app has one for that skill and Teil.
[[nodiscard]] QString prepTipCardTitle(const QString &title, const QString &skill);
[[nodiscard]] QString prepTipCardSubtitle(const QString &skill, int teil);
// The detail route's path parameters for a card; none when the card names no sheet (no skill,
// or a Teil that is not above 0).
[[nodiscard]] std::optional<QVariantMap> prepTipCardRoute(const QString &skill, int teil);
// The detail page's error title: "no sheet for this Teil" for the network layer's not-found
// error (an HTTP 404), else "tips unavailable".
[[nodiscard]] QString prepTipDetailErrorTitle(const QString &errorKey);

// The tips pages' rules and navigation for their QML.
class PrepTipsPageRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static PrepTipsPageRules *create(QQmlEngine *, QJSEngine *);

    // The prepTip family's argument for a skill and Teil.
    Q_INVOKABLE static QVariant key(const QString &skill, int teil);
    Q_INVOKABLE static QString cardTitle(const QString &title, const QString &skill)
    {
        return prepTipCardTitle(title, skill);
    }
    Q_INVOKABLE static QString cardSubtitle(const QString &skill, int teil) { return prepTipCardSubtitle(skill, teil); }
    // The bundled picture's path, or "" for none.
    Q_INVOKABLE static QString cardImage(const QString &skill, int teil);
    Q_INVOKABLE static QString detailErrorTitle(const QString &errorKey) { return prepTipDetailErrorTitle(errorKey); }

    // Pushes the sheet of a card; nothing for a card that names none.
    Q_INVOKABLE static void openTip(const QString &skill, int teil);
    Q_INVOKABLE static void openList();
    Q_INVOKABLE static void back();

private:
    using QObject::QObject;
};

} // namespace vesk
