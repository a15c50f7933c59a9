#pragma once

#include "core/providers/providers.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace vesk {

// One camera of the device, as the list names it.
struct SpeakingCameraDescription {
    QString name;
    bool facesUser = false;
};

// The learner's camera on a speaking page: created by the page, initialised, shown by the call
// components while `initialized`, and disposed by the page.
class SpeakingCameraController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool initialized READ initialized NOTIFY initializedChanged)
public:
    using QObject::QObject;

    [[nodiscard]] virtual bool initialized() const = 0;
    [[nodiscard]] virtual QCoro::Task<void> initialize() = 0;
    [[nodiscard]] virtual QCoro::Task<void> dispose() = 0;

Q_SIGNALS:
    void initializedChanged();
};

// The device's cameras and their controllers.
class SpeakingCameraSource {
public:
    virtual ~SpeakingCameraSource() = default;
    [[nodiscard]] virtual QCoro::Task<QList<SpeakingCameraDescription>> availableCameras() = 0;
    // A controller at medium resolution, not initialised yet.
    [[nodiscard]] virtual std::shared_ptr<SpeakingCameraController> create(const SpeakingCameraDescription &camera) = 0;
};

// The host registers no camera support: no camera is listed, so the pages run without a preview.
class SpeakingNoCameraSource final : public SpeakingCameraSource {
public:
    [[nodiscard]] QCoro::Task<QList<SpeakingCameraDescription>> availableCameras() override;
    [[nodiscard]] std::shared_ptr<SpeakingCameraController> create(const SpeakingCameraDescription &camera) override;
};

// The camera source of the running system.
extern const Provider<std::shared_ptr<SpeakingCameraSource>> speakingCameraSourceProvider;

} // namespace vesk
