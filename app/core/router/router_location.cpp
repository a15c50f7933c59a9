#include "core/router/router_location.h"

#include <QUrl>

namespace vesk {

QString encodeLocationComponent(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString decodePathComponent(const QString &value)
{
    return QUrl::fromPercentEncoding(value.toUtf8());
}

QString decodeQueryComponent(const QString &value)
{
    QString spaced = value;
    spaced.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(spaced.toUtf8());
}

std::optional<Location> Location::parse(const QString &text)
{
    if (!text.startsWith(QLatin1Char('/')))
        return std::nullopt;

    QString rest = text.left(text.indexOf(QLatin1Char('#')));
    const auto queryStart = rest.indexOf(QLatin1Char('?'));
    const QString rawQuery = queryStart < 0 ? QString() : rest.mid(queryStart + 1);
    rest.truncate(queryStart < 0 ? rest.size() : queryStart);

    Location location;
    QStringList segments;
    for (const QString &segment : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        segments << encodeLocationComponent(decodePathComponent(segment));
    location.path = QLatin1Char('/') + segments.join(QLatin1Char('/'));

    for (const QString &pair : rawQuery.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const auto equals = pair.indexOf(QLatin1Char('='));
        const QString key = decodeQueryComponent(equals < 0 ? pair : pair.left(equals));
        if (key.isEmpty())
            continue;
        location.query.append({key, equals < 0 ? QString() : decodeQueryComponent(pair.mid(equals + 1))});
    }
    return location;
}

QString Location::toString() const
{
    if (query.isEmpty())
        return path;
    QStringList pairs;
    for (const auto &[key, value] : query)
        pairs << encodeLocationComponent(key) + QLatin1Char('=') + encodeLocationComponent(value);
    return path + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

QStringList Location::encodedSegments() const
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QStringList Location::segments() const
{
    QStringList decoded;
    for (const QString &segment : encodedSegments())
        decoded << decodePathComponent(segment);
    return decoded;
}

} // namespace vesk
