#include "plugins/preferences_plugin.h"

#include "plugins/plugin_registrations.h"
#include "vesk/platform/channels.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QLockFile>
#include <QRegularExpression>

#include <utility>

namespace vesk::host {

namespace {

constexpr QLatin1StringView stringType{"string"};
constexpr QLatin1StringView boolType{"bool"};
constexpr QLatin1StringView intType{"int"};
constexpr QLatin1StringView doubleType{"double"};
constexpr QLatin1StringView listType{"list"};

// Only the characters QSettings treats as separators, and the escape character itself
// (so that decoding is unambiguous), are encoded; every other key is stored unchanged.
QString encodeKey(const QString &key)
{
    QString encoded;
    encoded.reserve(key.size());
    for (const QChar c : key) {
        if (c == u'%')
            encoded += QLatin1StringView("%25");
        else if (c == u'/')
            encoded += QLatin1StringView("%2F");
        else if (c == u'\\')
            encoded += QLatin1StringView("%5C");
        else
            encoded += c;
    }
    return encoded;
}

std::optional<QString> decodeKey(const QString &stored)
{
    QString key;
    key.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        if (c == u'/' || c == u'\\')
            return std::nullopt; // not written by this store
        if (c != u'%') {
            key += c;
            continue;
        }
        const QStringView escape = QStringView(stored).mid(i, 3);
        if (escape == u"%25")
            key += u'%';
        else if (escape == u"%2F")
            key += u'/';
        else if (escape == u"%5C")
            key += u'\\';
        else
            return std::nullopt;
        i += 2;
    }
    return key;
}

// The preferences hold the learner's answers: the file is its owner's alone. QSettings creates
// it readable by everyone (as the umask allows) but keeps the permissions of a file that exists,
// so it is created here first. A save writes a temporary "<file>.XXXXXX" (six letters) and
// renames it over the file; one interrupted in between leaves it behind, and nothing else would
// ever remove it.
void prepareSettingsFile(const QString &path)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return; // the first save reports it
    constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (!info.exists()) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
            qWarning().noquote() << "preferences:" << path << "could not be created:" << file.errorString();
    } else if (info.isFile()) {
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther;
        if (info.permissions() & others)
            QFile::setPermissions(path, info.permissions() & ~others);
    }

    // QSettings' own save lock: no save of another process is halfway while leftovers go.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(2000))
        return;
    const QRegularExpression leftover(
        QStringLiteral("^%1\\.[A-Za-z]{6}$").arg(QRegularExpression::escape(info.fileName())));
    const QDir folder = info.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (leftover.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}

} // namespace

SettingsPreferencesPlugin::SettingsPreferencesPlugin()
    : m_settings(std::make_unique<QSettings>())
{
#ifndef Q_OS_DARWIN
    // On macOS the native store is the system's preferences service, not a file of ours.
    prepareSettingsFile(m_settings->fileName());
#endif
}

SettingsPreferencesPlugin::~SettingsPreferencesPlugin() = default;

std::optional<QString> SettingsPreferencesPlugin::payload(const QString &key, QLatin1StringView type) const
{
    if (key.isEmpty())
        return std::nullopt;
    const QVariant stored = m_settings->value(encodeKey(key));
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = stored.toString();
    if (!text.startsWith(type) || text.size() <= type.size() || text.at(type.size()) != u':')
        return std::nullopt;
    return text.mid(type.size() + 1);
}

void SettingsPreferencesPlugin::store(const QString &key, QLatin1StringView type, const QString &payload)
{
    if (key.isEmpty())
        throw platform::PreferencesError("preferences: a key must not be empty");
    prepareWrite();
    m_settings->setValue(encodeKey(key), QString(type) + u':' + payload);
    syncOrThrow(key);
}

void SettingsPreferencesPlugin::prepareWrite()
{
    if (std::exchange(m_replaceSettings, false))
        m_settings = std::make_unique<QSettings>();
}

void SettingsPreferencesPlugin::syncOrThrow(const QString &key)
{
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError)
        return;
    // A QSettings reports its first error for good: the next write starts with a fresh one,
    // so that it can succeed once the file can be written again.
    m_replaceSettings = true;
    throw platform::PreferencesError(
        QStringLiteral("preferences: \"%1\" could not be saved to %2").arg(key, m_settings->fileName()).toStdString());
}

std::optional<QString> SettingsPreferencesPlugin::getString(const QString &key) const
{
    return payload(key, stringType);
}

std::optional<bool> SettingsPreferencesPlugin::getBool(const QString &key) const
{
    const auto text = payload(key, boolType);
    if (text == QLatin1StringView("true"))
        return true;
    if (text == QLatin1StringView("false"))
        return false;
    return std::nullopt;
}

std::optional<qint64> SettingsPreferencesPlugin::getInt(const QString &key) const
{
    const auto text = payload(key, intType);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> SettingsPreferencesPlugin::getDouble(const QString &key) const
{
    const auto text = payload(key, doubleType);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(*text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<QStringList> SettingsPreferencesPlugin::getStringList(const QString &key) const
{
    const auto text = payload(key, listType);
    if (!text)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue item : document.array()) {
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

void SettingsPreferencesPlugin::setString(const QString &key, const QString &value)
{
    store(key, stringType, value);
}

void SettingsPreferencesPlugin::setBool(const QString &key, bool value)
{
    store(key, boolType, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void SettingsPreferencesPlugin::setInt(const QString &key, qint64 value)
{
    store(key, intType, QString::number(value));
}

void SettingsPreferencesPlugin::setDouble(const QString &key, double value)
{
    // The shortest text that reads back as the same double.
    store(key, doubleType, QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest));
}

void SettingsPreferencesPlugin::setStringList(const QString &key, const QStringList &value)
{
    store(key, listType,
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(value)).toJson(QJsonDocument::Compact)));
}

bool SettingsPreferencesPlugin::contains(const QString &key) const
{
    return !key.isEmpty() && m_settings->contains(encodeKey(key));
}

void SettingsPreferencesPlugin::remove(const QString &key)
{
    if (key.isEmpty())
        return;
    prepareWrite();
    m_settings->remove(encodeKey(key));
    syncOrThrow(key);
}

QStringList SettingsPreferencesPlugin::keys() const
{
    QStringList keys;
    const QStringList stored = m_settings->childKeys();
    for (const QString &name : stored) {
        if (auto key = decodeKey(name))
            keys.append(*key);
    }
    return keys;
}

void registerPreferencesPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(platform::channels::preferences, std::make_shared<SettingsPreferencesPlugin>());
}

} // namespace vesk::host
