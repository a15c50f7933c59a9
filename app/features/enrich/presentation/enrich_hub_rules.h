#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// The route an entry of the enrichment hub opens: grammar of the day for "grammar", the
// vocabulary hub for "vocab"; none for any other id.
[[nodiscard]] std::optional<QString> enrichEntryRouteName(const QString &entryId);

// The enrichment hub's navigation, for its QML.
class EnrichHubRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static EnrichHubRules *create(QQmlEngine *, QJSEngine *);

    // Goes to the entry's route; nothing for an id without one.
    Q_INVOKABLE static void openEntry(const QString &entryId);

private:
    using QObject::QObject;
};

} // namespace vesk
