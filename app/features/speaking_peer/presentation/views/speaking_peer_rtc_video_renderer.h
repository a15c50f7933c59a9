#pragma once

#include "features/speaking_peer/utils/speaking_peer_media_stream_state.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace vesk {

// The renderer behind SpeakingPeerRtcVideoView: shows one media stream's video in a video sink
// (a VideoOutput's) and attaches the stream again whenever its tracks change. Its source is the
// stream whose first video track feeds the sink. It re-attaches only when the stream object, its
// set of track ids, the media revision or a track's mute state changed; a detach is followed by
// one turn of the event loop before the fresh attach, so the old track lets go of the sink first.
// `muted` is kept for the caller but touches no track: switching the local audio track off here
// would silence the learner for the partner as well.
class SpeakingPeerRtcVideoRenderer : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant stream READ stream WRITE setStream NOTIFY configurationChanged)
    Q_PROPERTY(bool mirror MEMBER m_mirror NOTIFY configurationChanged)
    Q_PROPERTY(bool muted MEMBER m_muted NOTIFY configurationChanged)
    Q_PROPERTY(int mediaRevision READ mediaRevision WRITE setMediaRevision NOTIFY configurationChanged)
    Q_PROPERTY(QObject *videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY stateChanged)
    // The renderer shows the given stream now.
    Q_PROPERTY(bool hasSource READ hasSource NOTIFY stateChanged)
    // How often the source was set to a stream, and set to none after one: for tests and diagnostics.
    Q_PROPERTY(int attachments READ attachments NOTIFY stateChanged)
    Q_PROPERTY(int detachments READ detachments NOTIFY stateChanged)

public:
    explicit SpeakingPeerRtcVideoRenderer(QObject *parent = nullptr);
    ~SpeakingPeerRtcVideoRenderer() override;

    [[nodiscard]] QVariant stream() const { return m_streamValue; }
    void setStream(const QVariant &stream);
    [[nodiscard]] int mediaRevision() const { return m_revision; }
    void setMediaRevision(int revision);
    [[nodiscard]] QObject *videoSink() const { return m_sink; }
    void setVideoSink(QObject *sink);

    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] bool hasSource() const { return m_source && m_source == m_stream; }
    [[nodiscard]] int attachments() const { return m_attachments; }
    [[nodiscard]] int detachments() const { return m_detachments; }

    // A fresh look at the same configuration (the media panel's poll): attaches only what changed.
    Q_INVOKABLE void refresh();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void configurationChanged();
    void videoSinkChanged();
    void stateChanged();

private:
    struct Watched {
        std::weak_ptr<platform::WebRtcTrack> track;
        int observer = 0;
    };

    void configurationGiven();
    void applyConfiguration();
    // `detachFirst`: a changed media revision detaches and attaches again even with the same tracks.
    void attach(const SpeakingPeerMediaStreamPtr &stream, bool force, const SpeakingPeerMediaStreamPtr &previous,
        bool detachFirst = false);
    void watchTracks(const SpeakingPeerMediaStreamPtr &stream);
    void forgetWatched();
    void setSource(const SpeakingPeerMediaStreamPtr &stream);

    QVariant m_streamValue;
    SpeakingPeerMediaStreamPtr m_stream;
    int m_revision = 0;
    bool m_mirror = false;
    bool m_muted = false;
    QPointer<QObject> m_sink;

    // The configuration last applied, against which a new one is compared.
    SpeakingPeerMediaStreamPtr m_appliedStream;
    int m_appliedRevision = 0;
    bool m_configurationPending = false;

    bool m_ready = false;
    SpeakingPeerMediaStreamPtr m_source;
    SpeakingPeerTrackPtr m_sinkTrack;
    QHash<QString, Watched> m_watched;
    quint64 m_attachGeneration = 0;
    int m_attachments = 0;
    int m_detachments = 0;
};

} // namespace vesk
