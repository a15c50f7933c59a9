#pragma once

#include "vesk/platform/speech_to_text.h"

#include <QString>
#include <QStringList>

#include <coroutine>
#include <memory>
#include <vector>

namespace vesk::test {

// A recogniser driven by the test: it answers initialize and the locale list as told, records
// every call ("initialize", "listen de_DE", "stop"), and reports the statuses, partial and final
// results and errors the test emits. Listens can fail (with the message given), and listens and
// initialize can be held until released, to stand for a slow start.
//   auto stt = std::make_shared<FakeSpeechToText>();
//   plugins.publish(platform::channels::speechToText, stt);
class FakeSpeechToText final : public platform::SpeechToTextPlugin {
public:
    FakeSpeechToText() = default;
    ~FakeSpeechToText() override;

    [[nodiscard]] QCoro::Task<bool> initialize(StatusHandler onStatus, ErrorHandler onError) override;
    [[nodiscard]] bool isAvailable() const override { return m_available; }
    [[nodiscard]] QCoro::Task<QStringList> localeIds() override;
    [[nodiscard]] QCoro::Task<void> listen(platform::SpeechListenOptions options, ResultHandler onResult) override;
    [[nodiscard]] QCoro::Task<void> stop() override;

    // Scripting.
    void setUsable(bool usable) { m_usable = usable; }
    // A recogniser that answers initialize with yes but reports itself unusable afterwards.
    void setUnusableAfterInitialize(bool unusable) { m_unusableAfterInitialize = unusable; }
    void setLocaleIds(QStringList ids) { m_localeIds = std::move(ids); }
    // The next `times` listens throw std::runtime_error(message).
    void failListens(const QString &message, int times = 1);
    // While held, listens wait until release() (or until the hold is lifted).
    void holdListens(bool hold);
    void release();
    // While held, initialize waits until releaseInitialize(): a recogniser slow to start.
    void holdInitialize(bool hold) { m_holdInitialize = hold; }
    void releaseInitialize();
    [[nodiscard]] bool initializeHeld() const { return m_initializeHold != nullptr; }

    // The recogniser's reports.
    void emitStatus(const QString &status);
    void emitPartial(const QString &words);
    void emitFinal(const QString &words, double confidence = 0.9);
    void emitError(const QString &message, bool permanent = false);

    [[nodiscard]] const QStringList &calls() const { return m_calls; }
    [[nodiscard]] int count(const QString &call) const;
    [[nodiscard]] const platform::SpeechListenOptions &lastOptions() const { return m_lastOptions; }
    [[nodiscard]] int heldListens() const { return static_cast<int>(m_held.size()); }
    void clearCalls() { m_calls.clear(); }

    struct Hold;

private:
    bool m_usable = true;
    bool m_available = false;
    bool m_unusableAfterInitialize = false;
    QStringList m_localeIds;
    QString m_failMessage;
    int m_failuresLeft = 0;
    bool m_hold = false;
    std::vector<std::shared_ptr<Hold>> m_held;
    bool m_holdInitialize = false;
    std::shared_ptr<Hold> m_initializeHold;
    StatusHandler m_onStatus;
    ErrorHandler m_onError;
    ResultHandler m_onResult;
    platform::SpeechListenOptions m_lastOptions;
    QStringList m_calls;
};

} // namespace vesk::test
