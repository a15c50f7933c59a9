#include "core/storage/local_store_support.h"

#include "core/plugins/plugin_access.h"
#include "vesk/platform/preferences.h"

#include <QDebug>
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

QString asideKey(const QString &key)
{
    return key + QStringLiteral("_damaged");
}

void setAside(platform::PreferencesPlugin &preferences, const QString &key, const QString &damaged)
{
    const QString aside = asideKey(key);
    QStringList kept = preferences.getStringList(aside).value_or(QStringList());
    if (kept.contains(damaged))
        return;
    kept.append(damaged);
    preferences.setStringList(aside, kept);
    qWarning().noquote() << "Stored entry" << key << "holds parts that cannot be read; they are kept under" << aside;
}

void setAside(platform::PreferencesPlugin &preferences, const QString &key, const std::optional<QString> &damaged)
{
    if (damaged)
        setAside(preferences, key, *damaged);
}

void removeWithAside(platform::PreferencesPlugin &preferences, const QString &key)
{
    preferences.remove(key);
    preferences.remove(asideKey(key));
}

} // namespace store_json

} // namespace vesk
