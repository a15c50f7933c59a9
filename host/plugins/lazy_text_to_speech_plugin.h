#pragma once

#include "vesk/platform/text_to_speech.h"

#include <functional>
#include <memory>

namespace vesk::host {

// The speech synthesiser channel as registered at start: it opens the synthesiser (VeskSpeech,
// with Qt TextToSpeech) at the first request, so a start that speaks nothing maps none of it.
// Start and completion handlers set before then are handed to it once it exists; a stop before
// it has nothing to stop. Without it every request fails as unavailable, as it does when Qt has
// no engine.
class LazyTextToSpeechPlugin final : public platform::TextToSpeechPlugin {
public:
    // Makes the synthesiser, or answers null and why.
    using Loader = std::function<std::unique_ptr<platform::TextToSpeechPlugin>(QString *error)>;

    explicit LazyTextToSpeechPlugin(Loader loader);

    [[nodiscard]] QCoro::Task<QVariant> languages() override;
    [[nodiscard]] QCoro::Task<QVariant> setLanguage(QString code) override;
    [[nodiscard]] QCoro::Task<QVariant> voices() override;
    [[nodiscard]] QCoro::Task<QVariant> setVoice(QVariantMap voice) override;
    [[nodiscard]] QCoro::Task<void> speak(QString text) override;
    [[nodiscard]] QCoro::Task<void> stop() override;
    void setStartHandler(std::function<void()> handler) override;
    void setCompletionHandler(std::function<void()> handler) override;

    [[nodiscard]] bool isLoaded() const { return m_speech != nullptr; }

private:
    // The synthesiser, made at the first request; throws PluginUnavailableError when it cannot be.
    platform::TextToSpeechPlugin &speech();

    Loader m_loader;
    std::unique_ptr<platform::TextToSpeechPlugin> m_speech;
    QString m_loadError;
    bool m_tried = false;
    std::function<void()> m_onStart;
    std::function<void()> m_onCompletion;
};

// Opens VeskSpeech and makes its synthesiser.
[[nodiscard]] LazyTextToSpeechPlugin::Loader speechLibraryLoader();

} // namespace vesk::host
