#pragma once

#include "vesk/platform/plugin_registry.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace vesk::platform {

// One recognition result: the words heard so far in the utterance, and whether the recogniser
// has finished it.
struct SpeechRecognitionResult {
    QString words;
    bool isFinal = false;
    double confidence = -1; // 0 to 1; below 0 when the recogniser gives none
};

// An error the recogniser reports while it runs (no match, network, audio); a permanent one
// means it will not recover without a new initialize.
struct SpeechRecognitionError {
    QString message;
    bool permanent = false;
};

// How one listening session runs.
struct SpeechListenOptions {
    QString localeId; // as the recogniser lists it
    bool dictation = true; // long free speech rather than short commands
    bool partialResults = true;
    bool onDevice = false; // recognition on the device required
    int sampleRate = 0; // 0: the recogniser's default
    bool hapticFeedback = false;
    bool autoPunctuation = false;
    std::chrono::milliseconds pauseFor{3000}; // silence that ends the utterance
    std::chrono::milliseconds listenFor{300000}; // the longest session
};

// The platform's speech recogniser. Statuses ("listening", "notListening", "done"), errors and
// results arrive on the thread that called, through the handlers given.
class SpeechToTextPlugin : public Plugin {
public:
    using StatusHandler = std::function<void(const QString &)>;
    using ErrorHandler = std::function<void(const SpeechRecognitionError &)>;
    using ResultHandler = std::function<void(const SpeechRecognitionResult &)>;

    // Opens the recogniser; false when none is usable here (none installed, access refused).
    [[nodiscard]] virtual QCoro::Task<bool> initialize(StatusHandler onStatus, ErrorHandler onError) = 0;
    // True once initialize answered true.
    [[nodiscard]] virtual bool isAvailable() const = 0;
    // The ids of the locales the recogniser can listen in, in its own order and spelling.
    [[nodiscard]] virtual QCoro::Task<QStringList> localeIds() = 0;
    // Completes once the recogniser has been asked to listen; throws when it refuses.
    [[nodiscard]] virtual QCoro::Task<void> listen(SpeechListenOptions options, ResultHandler onResult) = 0;
    // Completes once the recogniser has stopped listening; its last result may still follow.
    [[nodiscard]] virtual QCoro::Task<void> stop() = 0;
};

} // namespace vesk::platform
