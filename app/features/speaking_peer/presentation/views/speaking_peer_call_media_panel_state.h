#pragma once

#include "core/utils/clock.h"
#include "features/speaking_peer/utils/speaking_peer_media_stream_state.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// What one media panel of a call shows, from the flags the call gives it and from what the
// stream's tracks really do.
struct SpeakingPeerMediaPanelInputs {
    SpeakingPeerMediaStreamPtr stream;
    bool showVideo = true;
    bool isLoading = false;
    bool micEnabled = true;
    bool videoEnabled = true;
    bool isRemote = false;
    bool awaiting = false; // a connecting message replaces the media
    bool pollStream = false;
};

struct SpeakingPeerMediaPanelContent {
    // "loading", "connecting", "video", "audio" (a hidden video view keeps the stream attached
    // under the avatar) or "avatar".
    QString content;
    bool effectiveVideo = false;
    bool effectiveMic = false;
    bool overlaysShown = false;
    bool cameraOffBadge = false;
    bool micOffBadge = false;
    bool operator==(const SpeakingPeerMediaPanelContent &) const = default;
};

[[nodiscard]] SpeakingPeerMediaPanelContent speakingPeerMediaPanelContent(const SpeakingPeerMediaPanelInputs &inputs);

// The media panel's state for QML: the content above, worked out again whenever an input changes
// and, while `pollStream` holds, every 400 ms, because a remote stream's tracks arrive, switch off
// and go quiet without telling anyone. `polled` asks the panel's video view to look again.
class SpeakingPeerCallMediaPanelState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant stream READ stream WRITE setStream NOTIFY inputsChanged)
    Q_PROPERTY(bool showVideo MEMBER m_showVideo WRITE setShowVideo NOTIFY inputsChanged)
    Q_PROPERTY(bool isLoading MEMBER m_isLoading WRITE setIsLoading NOTIFY inputsChanged)
    Q_PROPERTY(bool micEnabled MEMBER m_micEnabled WRITE setMicEnabled NOTIFY inputsChanged)
    Q_PROPERTY(bool videoEnabled MEMBER m_videoEnabled WRITE setVideoEnabled NOTIFY inputsChanged)
    Q_PROPERTY(bool isRemote MEMBER m_isRemote WRITE setIsRemote NOTIFY inputsChanged)
    Q_PROPERTY(bool awaiting MEMBER m_awaiting WRITE setAwaiting NOTIFY inputsChanged)
    Q_PROPERTY(bool pollStream READ pollStream WRITE setPollStream NOTIFY inputsChanged)
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(bool effectiveVideo READ effectiveVideo NOTIFY contentChanged)
    Q_PROPERTY(bool effectiveMic READ effectiveMic NOTIFY contentChanged)
    Q_PROPERTY(bool overlaysShown READ overlaysShown NOTIFY contentChanged)
    Q_PROPERTY(bool cameraOffBadge READ cameraOffBadge NOTIFY contentChanged)
    Q_PROPERTY(bool micOffBadge READ micOffBadge NOTIFY contentChanged)
    // Whether the 400 ms poll runs.
    Q_PROPERTY(bool polling READ polling NOTIFY pollingChanged)

public:
    static constexpr std::chrono::milliseconds pollInterval{400};

    explicit SpeakingPeerCallMediaPanelState(QObject *parent = nullptr);

    [[nodiscard]] QVariant stream() const { return m_stream; }
    void setStream(const QVariant &stream);
    void setShowVideo(bool value) { setFlag(m_showVideo, value); }
    void setIsLoading(bool value) { setFlag(m_isLoading, value); }
    void setMicEnabled(bool value) { setFlag(m_micEnabled, value); }
    void setVideoEnabled(bool value) { setFlag(m_videoEnabled, value); }
    void setIsRemote(bool value) { setFlag(m_isRemote, value); }
    void setAwaiting(bool value) { setFlag(m_awaiting, value); }
    [[nodiscard]] bool pollStream() const { return m_pollStream; }
    void setPollStream(bool poll);

    [[nodiscard]] QString content() const { return m_content.content; }
    [[nodiscard]] bool effectiveVideo() const { return m_content.effectiveVideo; }
    [[nodiscard]] bool effectiveMic() const { return m_content.effectiveMic; }
    [[nodiscard]] bool overlaysShown() const { return m_content.overlaysShown; }
    [[nodiscard]] bool cameraOffBadge() const { return m_content.cameraOffBadge; }
    [[nodiscard]] bool micOffBadge() const { return m_content.micOffBadge; }
    [[nodiscard]] bool polling() const { return m_pollTimer.isActive(); }

    // Timers for tests; null goes back to the real ones. A running poll moves to them.
    void setTimerSource(TimerSource *timers);

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void inputsChanged();
    void contentChanged();
    void pollingChanged();
    void polled();

private:
    void setFlag(bool &flag, bool value);
    void update();
    void restartPoll();
    [[nodiscard]] TimerSource &timers() const { return m_timers ? *m_timers : systemTimers(); }

    QVariant m_stream;
    bool m_showVideo = true;
    bool m_isLoading = false;
    bool m_micEnabled = true;
    bool m_videoEnabled = true;
    bool m_isRemote = false;
    bool m_awaiting = false;
    bool m_pollStream = false;
    bool m_complete = false;
    SpeakingPeerMediaPanelContent m_content;
    TimerSource *m_timers = nullptr;
    TimerHandle m_pollTimer;
};

} // namespace vesk
