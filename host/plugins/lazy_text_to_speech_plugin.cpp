/*
 * Opens the speech synthesiser at the first request that needs it and forwards requests to it.
 * speech() does the loading once and throws on each request if that failed. The two handlers are
 * kept here as well, so they can be set before or after the load. Setting a handler or stopping
 * does not trigger the load.
 */
#include "plugins/lazy_text_to_speech_plugin.h"

#include "plugins/host_library.h"
#include "plugins/plugin_registrations.h"

#include "vesk/platform/channels.h"

namespace vesk::host {

LazyTextToSpeechPlugin::LazyTextToSpeechPlugin(Loader loader)
    : m_loader(std::move(loader))
{
}

platform::TextToSpeechPlugin &LazyTextToSpeechPlugin::speech()
{
    if (!m_tried) {
        m_tried = true;
        m_speech = m_loader ? m_loader(&m_loadError) : nullptr;
        if (!m_speech && m_loadError.isEmpty())
            m_loadError = QStringLiteral("no speech synthesiser");
        // Handlers set earlier are installed before speech() returns, so the very first speak
        // already reports its start and completion.
        if (m_speech) {
            if (m_onStart)
                m_speech->setStartHandler(m_onStart);
            if (m_onCompletion)
                m_speech->setCompletionHandler(m_onCompletion);
        }
    }
    if (!m_speech)
        throw platform::PluginUnavailableError(platform::channels::textToSpeech, m_loadError);
    return *m_speech;
}

QCoro::Task<QVariant> LazyTextToSpeechPlugin::languages()
{
    co_return co_await speech().languages();
}

QCoro::Task<QVariant> LazyTextToSpeechPlugin::setLanguage(QString code)
{
    co_return co_await speech().setLanguage(std::move(code));
}

QCoro::Task<QVariant> LazyTextToSpeechPlugin::voices()
{
    co_return co_await speech().voices();
}

QCoro::Task<QVariant> LazyTextToSpeechPlugin::setVoice(QVariantMap voice)
{
    co_return co_await speech().setVoice(std::move(voice));
}

QCoro::Task<void> LazyTextToSpeechPlugin::speak(QString text)
{
    co_await speech().speak(std::move(text));
}

QCoro::Task<void> LazyTextToSpeechPlugin::stop()
{
    // Going through speech() here would load the library just to stop nothing, or throw where it
    // is absent. Without a synthesiser the task simply finishes.
    if (m_speech)
        co_await m_speech->stop();
}

void LazyTextToSpeechPlugin::setStartHandler(std::function<void()> handler)
{
    m_onStart = std::move(handler);
    // After the load, changes go straight through, an empty handler included, so a handler can
    // also be cleared. Before it, the member alone holds the latest one.
    if (m_speech)
        m_speech->setStartHandler(m_onStart);
}

void LazyTextToSpeechPlugin::setCompletionHandler(std::function<void()> handler)
{
    m_onCompletion = std::move(handler);
    if (m_speech)
        m_speech->setCompletionHandler(m_onCompletion);
}

LazyTextToSpeechPlugin::Loader speechLibraryLoader()
{
    return [](QString *error) -> std::unique_ptr<platform::TextToSpeechPlugin> {
        using Entry = platform::TextToSpeechPlugin *(*)();
        QString failure;
        // Failure is reported in two steps: the library's own reason lands in failure, then is
        // wrapped into the text that speech() later throws.
        if (auto entry
            = reinterpret_cast<Entry>(hostLibraryEntry("VeskSpeech", "vesk_speech_text_to_speech", &failure)))
            return std::unique_ptr<platform::TextToSpeechPlugin>(entry());
        if (error)
            *error = QStringLiteral("the speech synthesiser could not be loaded: %1").arg(failure);
        return nullptr;
    };
}

void registerTextToSpeechPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(
        platform::channels::textToSpeech, std::make_shared<LazyTextToSpeechPlugin>(speechLibraryLoader()));
}

} // namespace vesk::host
