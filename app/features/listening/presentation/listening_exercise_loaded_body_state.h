#pragma once

#include "core/localization/text_key.h"
#include "core/utils/clock.h"
#include "features/listening/domain/entities/listening_audio_play.h"
#include "features/listening/domain/entities/listening_exercise_payload.h"
#include "features/listening/domain/entities/listening_playable_source.h"
#include "features/listening/presentation/listening_exercise_body_rules.h"
#include "features/listening/presentation/listening_play_grants.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace vesk {

namespace platform {
class AudioPlaybackPlugin;
struct AudioPlaybackStatus;
} // namespace platform

// The playback of the listening exercise body: plays the recording under the backend's play
// grants (asked through the page's requester, so one grant serves the page's prefetch and the
// body), replays a cached buffer or a URL whose grant has not expired without a new grant, counts
// the plays left, and stops when the answers are reviewed. The player is the audio playback
// plugin; only http(s) URLs and files inside the audio cache ever reach it.
//
// The owner sets the inputs, then calls begin() once; a new audio, revision or live flag needs a
// new object (the page keys its body by listeningExerciseLoadedBodyKey).
class ListeningExerciseLoadedBodyState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Inputs.
    Q_PROPERTY(QVariant payload READ payloadValue WRITE setPayloadValue NOTIFY inputsChanged)
    // The Teil's prompt; empty: none.
    Q_PROPERTY(QString teilPrompt READ teilPrompt WRITE setTeilPrompt NOTIFY inputsChanged)
    Q_PROPERTY(bool examMode READ examMode WRITE setExamMode NOTIFY inputsChanged)
    Q_PROPERTY(bool autoplay READ autoplay WRITE setAutoplay NOTIFY inputsChanged)
    // A ListeningAudioPlay the page obtained, or null.
    Q_PROPERTY(QVariant grant READ grantValue WRITE setGrantValue NOTIFY inputsChanged)
    // A ListeningPlayableSource the page's prefetch produced, or null.
    Q_PROPERTY(
        QVariant preparationSource READ preparationSourceValue WRITE setPreparationSourceValue NOTIFY inputsChanged)
    Q_PROPERTY(vesk::ListeningSourcePrefetch *prefetch READ prefetch WRITE setPrefetch NOTIFY inputsChanged)
    Q_PROPERTY(bool noPlaysLeft READ noPlaysLeft WRITE setNoPlaysLeft NOTIFY inputsChanged)
    Q_PROPERTY(int playsAllowed READ playsAllowed WRITE setPlaysAllowed NOTIFY inputsChanged)
    Q_PROPERTY(bool reviewed READ reviewed WRITE setReviewed NOTIFY inputsChanged)
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY inputsChanged)
    Q_PROPERTY(vesk::ListeningPlayRequester *requestPlay READ requestPlay WRITE setRequestPlay NOTIFY inputsChanged)

    // What the audio card shows.
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool hasSource READ hasSource NOTIFY changed)
    Q_PROPERTY(PlayAction playAction READ playAction NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(int playsLeft READ playsLeft NOTIFY changed)
    // The last play failed (no sound output, for one); the detail then says so.
    Q_PROPERTY(bool playFailed READ playFailed NOTIFY changed)
    // TextKeys.
    Q_PROPERTY(QVariant detail READ detailValue NOTIFY changed)
    Q_PROPERTY(QVariant cardTitle READ cardTitleValue NOTIFY inputsChanged)

public:
    // What a press of the play button does.
    enum PlayAction { NoAction, Play, Pause };
    Q_ENUM(PlayAction)

    explicit ListeningExerciseLoadedBodyState(QObject *parent = nullptr);
    ~ListeningExerciseLoadedBodyState() override;

    [[nodiscard]] const ListeningExercisePayload &payload() const { return m_payload; }
    void setPayload(const ListeningExercisePayload &payload);
    [[nodiscard]] QVariant payloadValue() const { return QVariant::fromValue(m_payload); }
    void setPayloadValue(const QVariant &payload) { setPayload(payload.value<ListeningExercisePayload>()); }
    [[nodiscard]] const QString &teilPrompt() const { return m_teilPrompt; }
    void setTeilPrompt(const QString &prompt);
    [[nodiscard]] bool examMode() const { return m_examMode; }
    void setExamMode(bool examMode);
    [[nodiscard]] bool autoplay() const { return m_autoplay; }
    void setAutoplay(bool autoplay);
    [[nodiscard]] const std::optional<ListeningAudioPlay> &grant() const { return m_inputGrant; }
    void setGrant(const std::optional<ListeningAudioPlay> &grant);
    [[nodiscard]] QVariant grantValue() const;
    void setGrantValue(const QVariant &grant);
    [[nodiscard]] const std::optional<ListeningPlayableSource> &preparationSource() const { return m_inputSource; }
    void setPreparationSource(const std::optional<ListeningPlayableSource> &source);
    [[nodiscard]] QVariant preparationSourceValue() const;
    void setPreparationSourceValue(const QVariant &source);
    [[nodiscard]] ListeningSourcePrefetch *prefetch() const { return m_prefetch; }
    void setPrefetch(ListeningSourcePrefetch *prefetch);
    [[nodiscard]] bool noPlaysLeft() const { return m_noPlaysLeft; }
    void setNoPlaysLeft(bool noPlaysLeft);
    [[nodiscard]] int playsAllowed() const { return m_playsAllowed; }
    void setPlaysAllowed(int playsAllowed);
    [[nodiscard]] bool reviewed() const { return m_reviewed; }
    void setReviewed(bool reviewed);
    [[nodiscard]] bool live() const { return m_live; }
    void setLive(bool live);
    [[nodiscard]] ListeningPlayRequester *requestPlay() const { return m_requester; }
    void setRequestPlay(ListeningPlayRequester *requester);

    [[nodiscard]] bool playing() const { return m_playing; }
    [[nodiscard]] bool playFailed() const { return m_playFailed && !m_playing; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool hasSource() const;
    [[nodiscard]] PlayAction playAction() const;
    // The played fraction while playing, else 0.
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString positionText() const;
    [[nodiscard]] QString durationText() const;
    // Plays allowed minus the plays used, 0..99.
    [[nodiscard]] int playsLeft() const;
    [[nodiscard]] TextKey detail() const;
    [[nodiscard]] TextKey cardTitle() const;
    [[nodiscard]] QVariant detailValue() const { return QVariant::fromValue(detail()); }
    [[nodiscard]] QVariant cardTitleValue() const { return QVariant::fromValue(cardTitle()); }
    [[nodiscard]] const std::optional<ListeningPlayableSource> &storedSource() const { return m_storedSource; }

    // Takes the inputs' grant and source, and once the event loop turns, starts a source that
    // may be replayed, or in exam mode asks for a grant. Runs once.
    Q_INVOKABLE void begin();
    // The play button: pauses while playing outside exam mode, else plays (asking for a grant
    // when nothing may be replayed). Does nothing without an action.
    Q_INVOKABLE void pressPlay();

    // Must outlive this object. Decides when a grant has expired.
    void setClock(const Clock &clock) { m_clock = &clock; }

Q_SIGNALS:
    void inputsChanged();
    void changed();

private:
    using Alive = std::shared_ptr<bool>;

    [[nodiscard]] bool canReplay() const;
    [[nodiscard]] bool canRequest() const;
    [[nodiscard]] std::optional<ListeningAudioPlay> grantForThisAudio(
        const std::optional<ListeningAudioPlay> &grant) const;
    void inputChanged(bool wasReviewed, bool wasLive);
    void hydrateFromPrep(
        const std::optional<ListeningAudioPlay> &grant, const std::optional<ListeningPlayableSource> &source);
    void syncUsedPlays(const ListeningAudioPlay &grant);
    void refuseForNoPlaysLeft();
    [[nodiscard]] QCoro::Task<std::optional<ListeningPlayableSource>> resolveStoredSource();
    [[nodiscard]] QCoro::Task<> startAfterPrep();
    [[nodiscard]] QCoro::Task<> requestAndPlay();
    [[nodiscard]] QCoro::Task<ListeningAudioPlay> askForGrant(QString audioId, bool forceRefresh);
    void acceptGrant(const ListeningAudioPlay &grant);
    void playIssuedUrl(const QString &url);
    void playStoredSource(const ListeningPlayableSource &source);
    [[nodiscard]] QCoro::Task<> playback(ListeningPlayerSource source, quint64 generation);
    void pausePlayback();
    void stopPlaybackForReview();
    void onPlayerStatus(const platform::AudioPlaybackStatus &status);
    void playFailedWith(const std::exception &error);
    void setBusy(bool busy);

    // Inputs.
    ListeningExercisePayload m_payload;
    QString m_teilPrompt;
    bool m_examMode = false;
    bool m_autoplay = false;
    std::optional<ListeningAudioPlay> m_inputGrant;
    std::optional<ListeningPlayableSource> m_inputSource;
    QPointer<ListeningSourcePrefetch> m_prefetch;
    bool m_noPlaysLeft = false;
    int m_playsAllowed = 2;
    bool m_reviewed = false;
    bool m_live = true;
    QPointer<ListeningPlayRequester> m_requester;

    // State.
    platform::AudioPlaybackPlugin *m_player = nullptr;
    int m_subscription = 0;
    const Clock *m_clock = &systemClock();
    qint64 m_durationMs = 0;
    qint64 m_positionMs = 0;
    bool m_playing = false;
    bool m_playFailed = false;
    bool m_busy = false;
    int m_usedPlays = 0;
    QString m_issuedUrl;
    std::optional<ListeningAudioPlay> m_grant;
    std::optional<ListeningPlayableSource> m_storedSource;
    quint64 m_playGeneration = 0;
    bool m_begun = false;
    Alive m_alive = std::make_shared<bool>(true);
};

} // namespace vesk
