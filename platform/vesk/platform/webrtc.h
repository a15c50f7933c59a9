#pragma once

#include "vesk/platform/plugin_registry.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vesk::platform {

// The narrow face of a WebRTC engine: peer connections, tracks and streams. Every handler an
// engine calls runs on the GUI thread, one at a time; a connection may be closed from inside one.

struct WebRtcSessionDescription {
    QString type; // "offer" or "answer"
    QString sdp;
    bool operator==(const WebRtcSessionDescription &) const = default;
};

struct WebRtcIceCandidate {
    QString candidate;
    std::optional<QString> sdpMid;
    std::optional<int> sdpMLineIndex;
    bool operator==(const WebRtcIceCandidate &) const = default;
};

enum class WebRtcTrackKind { audio, video };

// One audio or video track, local or remote. `enabled` is the sender's switch; `muted` is what
// the media really does (a remote track is muted while its sender sends nothing). Each track has
// one mute handler and one unmute handler, as the engines have.
class WebRtcTrack {
public:
    WebRtcTrack(QString id, WebRtcTrackKind kind)
        : m_id(std::move(id))
        , m_kind(kind)
    {
    }
    virtual ~WebRtcTrack() = default;
    WebRtcTrack(const WebRtcTrack &) = delete;
    WebRtcTrack &operator=(const WebRtcTrack &) = delete;

    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] WebRtcTrackKind kind() const { return m_kind; }
    [[nodiscard]] bool enabled() const { return m_enabled; }
    [[nodiscard]] bool muted() const { return m_muted; }
    [[nodiscard]] bool stopped() const { return m_stopped; }

    // A disabled local track sends nothing (the partner sees it muted); the connection stays.
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    // Where a video track's frames are shown: a QVideoSink, or none. Other tracks ignore it.
    virtual void setVideoSink(QObject *videoSink) { Q_UNUSED(videoSink); }
    // Ends the track for good (a local track releases its device).
    virtual void stop() { m_stopped = true; }

    void setMuteHandlers(std::function<void()> onMute, std::function<void()> onUnmute)
    {
        m_onMute = std::move(onMute);
        m_onUnmute = std::move(onUnmute);
    }

    // Further listeners of mute changes beside the one pair of handlers, so that a view can follow
    // a track without taking the handlers from the code that set them. The id removes it again.
    int addMuteObserver(std::function<void(bool muted)> observer)
    {
        m_observers.append({++m_lastObserver, std::move(observer)});
        return m_lastObserver;
    }
    void removeMuteObserver(int id)
    {
        m_observers.removeIf([id](const auto &entry) { return entry.first == id; });
    }

protected:
    // Engines report a change of `muted` here; the handler runs after the flag changed.
    void reportMuted(bool muted)
    {
        if (m_muted == muted)
            return;
        m_muted = muted;
        const auto handler = muted ? m_onMute : m_onUnmute;
        if (handler)
            handler();
        // A copy: an observer may remove itself or others while it runs.
        const auto observers = m_observers;
        for (const auto &[id, observer] : observers) {
            if (observer)
                observer(muted);
        }
    }

private:
    QString m_id;
    WebRtcTrackKind m_kind;
    bool m_enabled = true;
    bool m_muted = false;
    bool m_stopped = false;
    std::function<void()> m_onMute;
    std::function<void()> m_onUnmute;
    QList<std::pair<int, std::function<void(bool)>>> m_observers;
    int m_lastObserver = 0;
};

// A media stream: an id and its tracks by kind. Tracks are shared with the connection that made
// or carries them.
class WebRtcMediaStream {
public:
    explicit WebRtcMediaStream(QString id)
        : m_id(std::move(id))
    {
    }

    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] const QList<std::shared_ptr<WebRtcTrack>> &audioTracks() const { return m_audio; }
    [[nodiscard]] const QList<std::shared_ptr<WebRtcTrack>> &videoTracks() const { return m_video; }
    // Audio tracks first, then video tracks.
    [[nodiscard]] QList<std::shared_ptr<WebRtcTrack>> getTracks() const { return m_audio + m_video; }

    void addTrack(std::shared_ptr<WebRtcTrack> track)
    {
        if (!track)
            return;
        (track->kind() == WebRtcTrackKind::audio ? m_audio : m_video).append(std::move(track));
    }
    [[nodiscard]] bool hasTrack(const QString &trackId) const
    {
        for (const auto &track : getTracks()) {
            if (track->id() == trackId)
                return true;
        }
        return false;
    }

private:
    QString m_id;
    QList<std::shared_ptr<WebRtcTrack>> m_audio;
    QList<std::shared_ptr<WebRtcTrack>> m_video;
};

enum class WebRtcConnectionState { newConnection, connecting, connected, disconnected, failed, closed };

// A failure of a connection's media once it runs: the device or encoder of a local track (`kind`
// names it; that track sends nothing from then on), or the connection's own media (no kind), such
// as a decoder or the sound output.
struct WebRtcMediaError {
    std::optional<WebRtcTrackKind> kind;
    QString message;
    bool operator==(const WebRtcMediaError &) const = default;
};

// One peer connection. Handlers are set once, before negotiation starts.
class WebRtcPeerConnection {
public:
    struct Handlers {
        std::function<void(const WebRtcIceCandidate &)> onIceCandidate;
        std::function<void(WebRtcConnectionState)> onConnectionState;
        std::function<void(WebRtcConnectionState)> onIceConnectionState;
        // A remote track with the streams the remote side named for it (possibly none).
        std::function<void(std::shared_ptr<WebRtcTrack>, QList<std::shared_ptr<WebRtcMediaStream>>)> onTrack;
        std::function<void(const WebRtcMediaError &)> onMediaError;
    };

    virtual ~WebRtcPeerConnection() = default;

    virtual void setHandlers(Handlers handlers) = 0;
    [[nodiscard]] virtual QCoro::Task<WebRtcSessionDescription> createOffer() = 0;
    [[nodiscard]] virtual QCoro::Task<WebRtcSessionDescription> createAnswer() = 0;
    [[nodiscard]] virtual QCoro::Task<void> setLocalDescription(WebRtcSessionDescription description) = 0;
    [[nodiscard]] virtual QCoro::Task<void> setRemoteDescription(WebRtcSessionDescription description) = 0;
    [[nodiscard]] virtual QCoro::Task<void> addIceCandidate(WebRtcIceCandidate candidate) = 0;
    // Sends the track to the remote side as part of the stream. A kind that no added track has
    // is still offered, to receive only: the partner's media comes even when this side has none.
    virtual void addTrack(std::shared_ptr<WebRtcTrack> track, std::shared_ptr<WebRtcMediaStream> stream) = 0;
    // The local tracks being sent.
    [[nodiscard]] virtual QList<std::shared_ptr<WebRtcTrack>> senderTracks() const = 0;
    // Ends the connection; no handler runs after it. A second call does nothing.
    virtual void close() = 0;
};

// The capture a call asks for: audio on or off; video off, or from the front ("user") or back
// ("environment") camera.
struct WebRtcMediaConstraints {
    bool audio = true;
    bool video = true;
    QString facingMode = QStringLiteral("user");
    bool operator==(const WebRtcMediaConstraints &) const = default;
};

// Raised by getUserMedia when a requested device is missing or refused.
class WebRtcCaptureError : public std::runtime_error {
public:
    WebRtcCaptureError(WebRtcTrackKind kind, const QString &reason)
        : std::runtime_error(reason.toStdString())
        , m_kind(kind)
    {
    }
    [[nodiscard]] WebRtcTrackKind kind() const { return m_kind; }

private:
    WebRtcTrackKind m_kind;
};

class WebRtcPlugin : public Plugin {
public:
    // configuration: {"iceServers": [{urls (one URL or a list), username?, credential?, credentialType?}],
    // "sdpSemantics", "iceCandidatePoolSize"}.
    [[nodiscard]] virtual QCoro::Task<std::shared_ptr<WebRtcPeerConnection>> createPeerConnection(
        QVariantMap configuration)
        = 0;
    [[nodiscard]] virtual QCoro::Task<std::shared_ptr<WebRtcMediaStream>> getUserMedia(
        WebRtcMediaConstraints constraints)
        = 0;
    [[nodiscard]] virtual QCoro::Task<void> switchCamera(std::shared_ptr<WebRtcTrack> videoTrack) = 0;
    // Routes call audio to the loudspeaker or back; false where the platform has no such routing.
    [[nodiscard]] virtual bool setSpeakerphoneEnabled(bool enabled) = 0;
};

} // namespace vesk::platform
