#include "core/storage/local_store_support.h"

#include "core/plugins/plugin_access.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace vesk {

platform::PreferencesPlugin &StorePreferences::get() const
{
    if (!m_preferences)
        m_preferences = &sharedPreferences();
    return *m_preferences;
}

namespace store_json {

std::optional<QJsonValue> decode(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    // Wrapped in an array so that a stored scalar decodes too and reads as "not an object".
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson("[" + text->toUtf8() + "]", &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().at(0);
}

QString encode(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString encode(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void removeKeysWithPrefix(platform::PreferencesPlugin &preferences, const QString &prefix)
{
    const QStringList keys = preferences.keys();
    for (const auto &key : keys) {
        if (key.startsWith(prefix))
            preferences.remove(key);
    }
}

} // namespace store_json

} // namespace vesk
