#include "core/providers/feedback_sound_provider.h"

#include "core/plugins/plugin_access.h"
#include "core/utils/feedback_sound_service.h"
#include "core/utils/run_detached.h"

#include <QDebug>
#include <QMetaObject>

namespace vesk {

SoundsEnabledNotifier::SoundsEnabledNotifier()
    : Notifier<bool>(true)
{
    QMetaObject::invokeMethod(this, &SoundsEnabledNotifier::readStored, Qt::QueuedConnection);
}

void SoundsEnabledNotifier::readStored()
{
    if (m_chosenBeforeRead)
        return;
    try {
        if (const auto stored = sharedPreferences().getBool(preferenceKey))
            setState(*stored);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Sounds setting not read:" << error.what();
    }
}

void SoundsEnabledNotifier::setEnabled(bool enabled)
{
    m_chosenBeforeRead = true;
    setState(enabled);
    try {
        sharedPreferences().setBool(preferenceKey, enabled);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Sounds setting not saved:" << error.what();
    }
}

const NotifierProvider<SoundsEnabledNotifier> soundsEnabledProvider{
    "soundsEnabled", [](Ref &) { return std::make_unique<SoundsEnabledNotifier>(); }};

const Provider<std::shared_ptr<FeedbackSoundService>> feedbackSoundServiceProvider{"feedbackSoundService",
    [](Ref &ref) {
        // Read at every sound, not watched: a change of the setting must not replace the players.
        // A service kept past its provider plays nothing.
        ProviderContainer *container = &ref.container();
        auto alive = std::make_shared<bool>(true);
        auto service = std::make_shared<FeedbackSoundService>(std::make_shared<AudioFeedbackPlayer>(),
            [container, alive] { return *alive && container->read(soundsEnabledProvider); });
        ref.onDispose([service, alive] {
            *alive = false;
            runDetached(service->dispose(), QStringLiteral("releasing the feedback sounds"), service);
        });
        return service;
    },
    {}};

} // namespace vesk
