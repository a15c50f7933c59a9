#pragma once

#include "core/utils/clock.h"
#include "features/listening/domain/entities/listening_audio_play.h"
#include "features/listening/domain/entities/listening_playable_source.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace vesk {

class ListeningService;

// Where the listening exercise body gets a play grant: the exercise page hands it one, so that the
// grant obtained during the countdown and the body's own requests are one and the same.
class ListeningPlayRequester : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A listening play requester is made by its owner.")
public:
    using QObject::QObject;

    // A grant for the audio, later. Without `forceRefresh` a held grant that has a URL and has not
    // expired may answer. Fails with the network layer's error when the backend refuses.
    [[nodiscard]] virtual QCoro::Task<ListeningAudioPlay> requestPlay(QString audioId, bool forceRefresh) = 0;
};

// One play grant per audio, reused while it is valid (each request uses up a play on the server).
// After a refusal for want of plays it asks the backend no more for that audio and fails at once
// with AuthException "examDayNoPlaysLeft".
class ListeningPlayGrants : public ListeningPlayRequester {
    Q_OBJECT
    QML_ELEMENT
    // The last grant obtained (a ListeningAudioPlay), or null.
    Q_PROPERTY(QVariant grant READ grantValue NOTIFY changed)
    Q_PROPERTY(bool noPlaysLeft READ noPlaysLeft NOTIFY changed)
    Q_PROPERTY(QString lastRequestedAudioId READ lastRequestedAudioId NOTIFY changed)
public:
    explicit ListeningPlayGrants(QObject *parent = nullptr);
    ~ListeningPlayGrants() override;

    [[nodiscard]] QCoro::Task<ListeningAudioPlay> requestPlay(QString audioId, bool forceRefresh) override;

    [[nodiscard]] const std::optional<ListeningAudioPlay> &grant() const { return m_grant; }
    [[nodiscard]] QVariant grantValue() const;
    [[nodiscard]] bool noPlaysLeft() const { return m_noPlaysLeft; }
    [[nodiscard]] const QString &lastRequestedAudioId() const { return m_lastRequestedAudioId; }

    // Forgets the grant and the refusal (a new exercise session).
    Q_INVOKABLE void reset();
    // Drops the grant alone (its token expired), keeping what was refused.
    void clearGrant();

    // Without a service the app container's listeningServiceProvider is asked at each request.
    void setService(std::shared_ptr<ListeningService> service) { m_service = std::move(service); }
    // Must outlive this object.
    void setClock(const Clock &clock) { m_clock = &clock; }

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<ListeningService> m_service;
    const Clock *m_clock = &systemClock();
    std::optional<ListeningAudioPlay> m_grant;
    QString m_lastRequestedAudioId;
    bool m_noPlaysLeft = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The audio the page fetches during the countdown of timed mode: pending until its work ends,
// then a playable source or nothing. Awaiting it after the end answers at once.
class ListeningSourcePrefetch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A listening prefetch is started by the exercise page.")
    Q_PROPERTY(bool pending READ pending NOTIFY settled)
public:
    using QObject::QObject;
    ~ListeningSourcePrefetch() override;

    // Runs `work`; its failure counts as nothing. Call once.
    void start(QCoro::Task<std::optional<ListeningPlayableSource>> work);

    [[nodiscard]] bool pending() const { return m_pending; }
    [[nodiscard]] const std::optional<ListeningPlayableSource> &result() const { return m_result; }
    // The result, once the work has ended. Nothing when this object goes away first.
    [[nodiscard]] static QCoro::Task<std::optional<ListeningPlayableSource>> wait(ListeningSourcePrefetch *prefetch);

Q_SIGNALS:
    void settled();

private:
    bool m_pending = false;
    std::optional<ListeningPlayableSource> m_result;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vesk
