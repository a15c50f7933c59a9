/*
 * Serves a host without cameras: the list is empty and create throws StateError whatever
 * description it gets, so callers must treat an empty list as the end and not ask for a
 * controller.
 */
#include "features/speaking/services/speaking_camera.h"

#include "shared/utils/state_error.h"

namespace vesk {

QCoro::Task<QList<SpeakingCameraDescription>> SpeakingNoCameraSource::availableCameras()
{
    co_return {};
}

std::shared_ptr<SpeakingCameraController> SpeakingNoCameraSource::create(const SpeakingCameraDescription &)
{
    throw StateError(QStringLiteral("Speaking camera: no camera support"));
}

const Provider<std::shared_ptr<SpeakingCameraSource>> speakingCameraSourceProvider{"speakingCameraSource",
    [](Ref &) -> std::shared_ptr<SpeakingCameraSource> { return std::make_shared<SpeakingNoCameraSource>(); }, {}};

} // namespace vesk
