#pragma once

// What a page, a guard or a listener knows about a navigation: the location and what the matched
// route made of it. Parameters are decoded; a missing one reads as the empty text.

#include "core/router/router_location.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

struct RouterState {
    Q_GADGET
    QML_VALUE_TYPE(routerState)
    Q_PROPERTY(QString location MEMBER location)
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(QString fullPath MEMBER fullPath)
    Q_PROPERTY(QString matchedLocation MEMBER matchedLocation)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QVariantMap pathParameters READ pathParameterMap)
    Q_PROPERTY(QVariantMap queryParameters READ queryParameterMap)
    Q_PROPERTY(QVariant extra MEMBER extra)
    Q_PROPERTY(QString error MEMBER error)

public:
    QString location; // canonical path + query, as navigated to
    QString path; // canonical path, without the query
    QString fullPath; // pattern of the matched route, "/exams/:module/:teilId/config"
    QString matchedLocation; // the part of the path this route matched, "/exams/lesen/1/config"
    QString name; // the matched route's name, empty for unnamed routes
    QMap<QString, QString> pathParameters;
    QMap<QString, QString> queryParameters; // first value of each key
    QMap<QString, QStringList> queryParametersAll; // every value, in order
    QVariant extra; // the object given with the navigation, never part of the location
    QString error; // why the error page is shown

    [[nodiscard]] static RouterState fromLocation(const Location &location, const QVariant &extra);

    [[nodiscard]] QString pathParameter(const QString &key) const;
    [[nodiscard]] QString queryParameter(const QString &key) const;
    // For parameters that pages must be able to tell absent from empty.
    [[nodiscard]] std::optional<QString> optionalQueryParameter(const QString &key) const;

    [[nodiscard]] QVariantMap pathParameterMap() const;
    [[nodiscard]] QVariantMap queryParameterMap() const;

    bool operator==(const RouterState &) const = default;
};

} // namespace vesk
