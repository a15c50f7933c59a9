#pragma once

#include "core/providers/providers.h"

#include <QString>

#include <memory>

namespace vesk {

class FeedbackSoundService;

// Whether the feedback sounds play, stored as the boolean "vesk_sounds_enabled_v1". On from the
// start; the stored value replaces that once read, on the next turn of the event loop, unless the
// learner chose before. A store that cannot be read or written leaves the choice for this run.
class SoundsEnabledNotifier : public Notifier<bool> {
    Q_OBJECT
public:
    static inline const QString preferenceKey = QStringLiteral("vesk_sounds_enabled_v1");

    SoundsEnabledNotifier();

    // Takes effect at once, then is stored.
    void setEnabled(bool enabled);

private:
    void readStored();
    bool m_chosenBeforeRead = false;
};

// Lives as long as the container: the setting belongs to the device.
extern const NotifierProvider<SoundsEnabledNotifier> soundsEnabledProvider;
// The sound service with its own players; it asks soundsEnabledProvider before every sound and is
// disposed with the provider.
extern const Provider<std::shared_ptr<FeedbackSoundService>> feedbackSoundServiceProvider;

} // namespace vesk
