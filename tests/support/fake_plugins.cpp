#include "support/fake_plugins.h"

#include "vesk/platform/channels.h"

#include <QDir>

namespace vesk::test {

// ---- FakePreferences -------------------------------------------------------------------

template <typename T> std::optional<T> FakePreferences::get(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd() || it->metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return it->value<T>();
}

std::optional<QString> FakePreferences::getString(const QString &key) const
{
    return get<QString>(key);
}
std::optional<bool> FakePreferences::getBool(const QString &key) const
{
    return get<bool>(key);
}
std::optional<qint64> FakePreferences::getInt(const QString &key) const
{
    return get<qint64>(key);
}
std::optional<double> FakePreferences::getDouble(const QString &key) const
{
    return get<double>(key);
}
std::optional<QStringList> FakePreferences::getStringList(const QString &key) const
{
    return get<QStringList>(key);
}

void FakePreferences::setString(const QString &key, const QString &value)
{
    write(key, QVariant::fromValue(value));
}
void FakePreferences::setBool(const QString &key, bool value)
{
    write(key, QVariant::fromValue(value));
}
void FakePreferences::setInt(const QString &key, qint64 value)
{
    write(key, QVariant::fromValue(value));
}
void FakePreferences::setDouble(const QString &key, double value)
{
    write(key, QVariant::fromValue(value));
}
void FakePreferences::setStringList(const QString &key, const QStringList &value)
{
    write(key, QVariant::fromValue(value));
}

bool FakePreferences::contains(const QString &key) const
{
    return m_values.contains(key);
}

void FakePreferences::remove(const QString &key)
{
    write(key, QVariant());
}

QStringList FakePreferences::keys() const
{
    return m_values.keys();
}

void FakePreferences::failNextWrite(QString message)
{
    m_nextWriteFailure = std::move(message);
}

void FakePreferences::write(const QString &key, QVariant value)
{
    if (auto failure = std::exchange(m_nextWriteFailure, std::nullopt))
        throw platform::PreferencesError(failure->toStdString());
    ++m_writes;
    if (value.isValid())
        m_values.insert(key, std::move(value));
    else
        m_values.remove(key);
}

// ---- FakeSecureStore -------------------------------------------------------------------

QCoro::Task<std::optional<QString>> FakeSecureStore::read(QString key)
{
    if (m_readFailure)
        throw platform::SecureStoreError(m_readFailure->code, m_readFailure->message);
    co_return value(key);
}

QCoro::Task<void> FakeSecureStore::write(QString key, QString value)
{
    if (m_writeFailure)
        throw platform::SecureStoreError(m_writeFailure->code, m_writeFailure->message);
    m_values.insert(key, value);
    co_return;
}

QCoro::Task<void> FakeSecureStore::remove(QString key)
{
    if (m_writeFailure)
        throw platform::SecureStoreError(m_writeFailure->code, m_writeFailure->message);
    m_values.remove(key);
    co_return;
}

void FakeSecureStore::refuseWrites(QString code, QString message)
{
    m_writeFailure = Failure{std::move(code), std::move(message)};
}

void FakeSecureStore::failReads(QString code, QString message)
{
    m_readFailure = Failure{std::move(code), std::move(message)};
}

void FakeSecureStore::clearFailures()
{
    m_writeFailure.reset();
    m_readFailure.reset();
}

std::optional<QString> FakeSecureStore::value(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

// ---- FakeConnectivity, FakeAppLinks, FakeUrlOpening ------------------------------------

QCoro::Task<bool> FakeConnectivity::probe(platform::ConnectivityProbe probe)
{
    m_probes.append(probe);
    co_return m_queued.isEmpty() ? m_reachable : m_queued.takeFirst();
}

platform::Subscription FakeConnectivity::onNetworkChanged(std::function<void()> callback)
{
    return m_listeners.add(std::move(callback));
}

platform::Subscription FakeAppLinks::onLink(std::function<void(const QUrl &)> callback)
{
    return m_listeners.add(std::move(callback));
}

bool FakeUrlOpening::canOpen(const QUrl &url) const
{
    return m_canOpen && url.isValid();
}

bool FakeUrlOpening::open(const QUrl &url)
{
    m_opened.append(url);
    return m_openSucceeds;
}

// ---- FakeAppDirectories ----------------------------------------------------------------

FakeAppDirectories::FakeAppDirectories()
{
    if (!m_root.isValid())
        throw std::runtime_error("FakeAppDirectories: cannot create a temporary folder");
}

QString FakeAppDirectories::folder(const QString &name) const
{
    const auto path = QDir(m_root.path()).filePath(name);
    QDir().mkpath(path);
    return path;
}

QString FakeAppDirectories::applicationSupportDirectory() const
{
    return folder(QStringLiteral("support"));
}
QString FakeAppDirectories::cacheDirectory() const
{
    return folder(QStringLiteral("cache"));
}
QString FakeAppDirectories::temporaryDirectory() const
{
    return folder(QStringLiteral("tmp"));
}
QString FakeAppDirectories::documentsDirectory() const
{
    return folder(QStringLiteral("documents"));
}

// ---- Unavailable kinds -----------------------------------------------------------------

namespace {
[[noreturn]] void unavailable(const QString &channel)
{
    throw platform::PluginUnavailableError(channel, QStringLiteral("no fake for this plugin in tests"));
}
} // namespace

QCoro::Task<void> UnavailableAudioPlayback::play(QUrl)
{
    unavailable(platform::channels::audioPlayback);
    co_return;
}
void UnavailableAudioPlayback::stop()
{
    unavailable(platform::channels::audioPlayback);
}

QCoro::Task<void> UnavailableAnalytics::logEvent(QString, QVariantMap)
{
    unavailable(platform::channels::analytics);
    co_return;
}
QCoro::Task<void> UnavailableAnalytics::logScreenView(QString, QString)
{
    unavailable(platform::channels::analytics);
    co_return;
}

QCoro::Task<void> UnavailableAnalyticsCore::initializeApp(platform::AnalyticsOptions)
{
    unavailable(platform::channels::analyticsCore);
    co_return;
}
bool UnavailableAnalyticsCore::isAppInitialized() const
{
    unavailable(platform::channels::analyticsCore);
}

void UnavailableRawSoundOutput::start(int, int)
{
    unavailable(platform::channels::rawSoundOutput);
}
void UnavailableRawSoundOutput::feed(const QByteArray &)
{
    unavailable(platform::channels::rawSoundOutput);
}
void UnavailableRawSoundOutput::stop()
{
    unavailable(platform::channels::rawSoundOutput);
}

QCoro::Task<void> UnavailableTextToSpeech::speak(QString, QString)
{
    unavailable(platform::channels::textToSpeech);
    co_return;
}
void UnavailableTextToSpeech::stop()
{
    unavailable(platform::channels::textToSpeech);
}

QCoro::Task<QString> UnavailableWebRtc::createPeerConnection(QVariantMap)
{
    unavailable(platform::channels::webRtc);
    co_return QString();
}
void UnavailableWebRtc::closePeerConnection(const QString &)
{
    unavailable(platform::channels::webRtc);
}

QCoro::Task<void> UnavailableAudioRecording::start(QString)
{
    unavailable(platform::channels::audioRecording);
    co_return;
}
QCoro::Task<QString> UnavailableAudioRecording::stop()
{
    unavailable(platform::channels::audioRecording);
    co_return QString();
}

QCoro::Task<bool> UnavailableSpeechToText::initialize()
{
    unavailable(platform::channels::speechToText);
    co_return false;
}
QCoro::Task<QStringList> UnavailableSpeechToText::locales()
{
    unavailable(platform::channels::speechToText);
    co_return QStringList();
}
QCoro::Task<void> UnavailableSpeechToText::listen(QString)
{
    unavailable(platform::channels::speechToText);
    co_return;
}
void UnavailableSpeechToText::stop()
{
    unavailable(platform::channels::speechToText);
}

// ---- FakePluginRegistry ----------------------------------------------------------------

FakePluginRegistry::FakePluginRegistry()
{
    namespace ch = platform::channels;
    const std::vector<std::pair<QString, std::shared_ptr<platform::Plugin>>> plugins{
        {ch::appLinks, m_appLinks},
        {ch::audioPlayback, std::make_shared<UnavailableAudioPlayback>()},
        {ch::connectivity, m_connectivity},
        {ch::analytics, std::make_shared<UnavailableAnalytics>()},
        {ch::analyticsCore, std::make_shared<UnavailableAnalyticsCore>()},
        {ch::rawSoundOutput, std::make_shared<UnavailableRawSoundOutput>()},
        {ch::secureStore, m_secureStore},
        {ch::textToSpeech, std::make_shared<UnavailableTextToSpeech>()},
        {ch::webRtc, std::make_shared<UnavailableWebRtc>()},
        {ch::appDirectories, m_appDirectories},
        {ch::audioRecording, std::make_shared<UnavailableAudioRecording>()},
        {ch::preferences, m_preferences},
        {ch::speechToText, std::make_shared<UnavailableSpeechToText>()},
        {ch::urlOpening, m_urlOpening},
    };
    for (const auto &[channel, plugin] : plugins)
        registrarForPlugin(channel)->publish(channel, plugin);
}

} // namespace vesk::test
