/*
 * Runs the examiner page from topic choice through a live call and back. Topics arrive through a
 * provider subscription and become cards; a start runs as a detached coroutine on the shared live
 * controller and leaves either a session or an error key, and the visible view is derived from
 * those two. The coroutines can outlive the page, so after each wait they check a guarded pointer
 * before touching members. The destructor stops whatever the controller still holds.
 */
#include "features/speaking/presentation/speaking_sivra_live_page_controller.h"

#include "core/constants/app_assets.h"
#include "core/network/network_error_l10n.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/speaking/domain/speaking_exception.h"
#include "features/speaking/domain/speaking_live_errors.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/speaking/presentation/speaking_sivra_topic_flow_state.h"
#include "features/speaking/utils/speaking_sivra_topics.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

namespace vesk {

namespace {

const QString examinerPageWork = QStringLiteral("examiner page");
constexpr int examinerStartTeil = 2;
constexpr double examinerPictureMinimum = 220;

// Leaving the page ends what the shared controller holds; nobody waits for it.
QCoro::Task<> stopExaminerController(std::shared_ptr<SpeakingSivraLiveController> controller)
{
    // The by-value shared pointer lives in the coroutine frame, so the controller stays alive
    // until the stop has finished.
    co_await controller->stop();
}

} // namespace

SpeakingSivraLivePageController::SpeakingSivraLivePageController(QObject *parent)
    : QObject(parent)
{
}

SpeakingSivraLivePageController::~SpeakingSivraLivePageController()
{
    // The tick callback captures this page, and the stop below can emit signals at once, so timer
    // and connections go before it.
    m_ticker.cancel();
    QObject::disconnect(m_threadConnection);
    QObject::disconnect(m_stateConnection);
    if (m_controller)
        runDetached(stopExaminerController(m_controller), examinerPageWork, m_controller);
}

ProviderContainer *SpeakingSivraLivePageController::container() const
{
    return m_container ? m_container : appContainer();
}

void SpeakingSivraLivePageController::componentComplete()
{
    // Without a container nothing is subscribed and the topics stay in their initial loading
    // state, in which introStart does nothing.
    ProviderContainer *owner = container();
    if (!owner)
        return;
    m_controller = owner->read(speakingSivraLiveControllerProvider);
    if (m_controller) {
        m_threadConnection = connect(m_controller.get(), &SpeakingSivraLiveController::threadMessagesChanged, this,
            &SpeakingSivraLivePageController::threadChanged);
        m_stateConnection = connect(m_controller.get(), &SpeakingSivraLiveController::stateChanged, this,
            &SpeakingSivraLivePageController::changed);
    }
    m_topicsSubscription.emplace(owner->listen(speakingSivraTopicsProvider,
        [this](const auto &, const AsyncValue<QList<SivraTopic>> &next) { takeTopics(next); }));
    // The subscription reports later changes; this read takes the value that is already there.
    takeTopics(owner->read(speakingSivraTopicsProvider));
}

void SpeakingSivraLivePageController::takeTopics(const AsyncValue<QList<SivraTopic>> &value)
{
    // A reload that still has its old value does not count as loading, so the cards stay. An error
    // does count as failed even beside an old value, and then the cards are emptied.
    m_topicsLoading = value.isLoading() && !value.hasValue();
    m_topicsFailed = !m_topicsLoading && value.hasError();
    m_topicCards = !m_topicsLoading && !m_topicsFailed && value.hasValue() ? speakingSivraTopicCards(*value.value())
                                                                           : QVariantList();
    Q_EMIT changed();
}

int SpeakingSivraLivePageController::view() const
{
    // The order matters: a session wins over any error key. Errors that are neither a refusal nor
    // a lost connection stay in the setup, which shows them through setupErrorText.
    if (m_session)
        return Call;
    if (m_errorKey && speakingSivraRefusalKeys().contains(*m_errorKey))
        return Refusal;
    if (m_errorKey == speakingSivraErrorKeys::noConnection)
        return NoConnection;
    return Setup;
}

QString SpeakingSivraLivePageController::setupErrorText() const
{
    // A key without a text of its own falls through to the topic list's state.
    const auto text = m_errorKey ? speakingSivraErrorText(*m_errorKey) : std::nullopt;
    if (text)
        return text->id;
    // A list that failed to load says so; the start still works without a topic.
    return m_topicsFailed ? QStringLiteral("errorGeneric") : QString();
}

QString SpeakingSivraLivePageController::refusalText() const
{
    const auto text = m_errorKey ? speakingSivraErrorText(*m_errorKey) : std::nullopt;
    return text ? text->id : speakingSivraErrorKeys::requestFailed;
}

bool SpeakingSivraLivePageController::topicStartShown() const
{
    return m_setupPhase == TopicChoice && m_topicStep == SpeakingSivraTopicFlowState::Pick
        && !selectedTopicId().isEmpty() && !m_starting;
}

QString SpeakingSivraLivePageController::examinerImage() const
{
    return AppAssets::examinerIdleAnimation;
}

bool SpeakingSivraLivePageController::live() const
{
    // Asked of the controller each time, so it can differ from the Call view, which depends only
    // on the stored session.
    return m_controller && m_controller->isLive();
}

QString SpeakingSivraLivePageController::elapsedLabel() const
{
    return elapsedLabelFor(m_startedAt, clock().nowUtc());
}

QString SpeakingSivraLivePageController::sessionTopicTitle() const
{
    return m_session ? m_session->topicTitle.value_or(QString()) : QString();
}

QString SpeakingSivraLivePageController::sessionTopicDescription() const
{
    return m_session ? m_session->topicDescription.value_or(QString()) : QString();
}

QVariantList SpeakingSivraLivePageController::threadMessages() const
{
    QVariantList messages;
    if (!m_controller)
        return messages;
    for (const SpeakingSivraThreadMessage &message : m_controller->threadMessages()) {
        messages.append(QVariantMap{{QStringLiteral("id"), message.id},
            {QStringLiteral("fromExaminer"), message.fromExaminer}, {QStringLiteral("text"), message.text}});
    }
    return messages;
}

QString SpeakingSivraLivePageController::elapsedLabelFor(
    const std::optional<QDateTime> &startedAt, const QDateTime &now)
{
    if (!startedAt)
        return QStringLiteral("00:00");
    // A clock set back gives a negative difference, which is raised to 0. For 3725 seconds the
    // minutes are 62 % 60 = 2 and the seconds 5, so the label is "02:05".
    const qint64 seconds = std::max<qint64>(0, startedAt->secsTo(now));
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

double SpeakingSivraLivePageController::examinerPictureHeight(double available)
{
    // At or below the minimum the picture takes all there is, and a negative height becomes 0.
    // This also keeps the clamp's lower bound from exceeding its upper one. For example 200 gives
    // 200, 300 gives 216 raised to 220, and 500 gives 360.
    if (available <= examinerPictureMinimum)
        return std::max(0.0, available);
    return std::clamp(available * 0.72, examinerPictureMinimum, available);
}

void SpeakingSivraLivePageController::setErrorKey(std::optional<QString> key)
{
    // Stored before view() is asked, because view() reads this key.
    m_errorKey = std::move(key);
    // A gate replaces the setup: it comes back from its introduction.
    if (view() != Setup)
        resetSetup();
}

void SpeakingSivraLivePageController::resetSetup()
{
    m_setupPhase = Intro;
    m_topicStep = SpeakingSivraTopicFlowState::Mode;
}

void SpeakingSivraLivePageController::introStart()
{
    if (m_topicsLoading || m_starting)
        return;
    // A failed load also leaves no cards, so the introduction then starts a call directly.
    if (m_topicCards.isEmpty()) {
        startFromSetup();
        return;
    }
    m_setupPhase = TopicChoice;
    m_topicStep = SpeakingSivraTopicFlowState::Mode;
    Q_EMIT changed();
}

void SpeakingSivraLivePageController::backToIntro()
{
    if (m_starting)
        return;
    resetSetup();
    Q_EMIT changed();
}

void SpeakingSivraLivePageController::setTopicStep(int step)
{
    // An unchanged step emits nothing, which keeps a step echoed back by the view from looping.
    if (step == m_topicStep)
        return;
    m_topicStep = step;
    Q_EMIT changed();
}

void SpeakingSivraLivePageController::selectTopic(const QString &topicId)
{
    if (m_topicCards.isEmpty() || selectedTopicId() == topicId)
        return;
    m_selectedTopicId = topicId;
    Q_EMIT changed();
}

void SpeakingSivraLivePageController::startWithTopic(const QString &topicId)
{
    if (m_topicCards.isEmpty())
        return;
    m_selectedTopicId = topicId;
    start(topicId);
}

void SpeakingSivraLivePageController::startFromSetup()
{
    // An id of blanks only counts as no topic.
    const QString topic = selectedTopicId().trimmed();
    start(topic.isEmpty() ? std::nullopt : std::optional(topic));
}

void SpeakingSivraLivePageController::start(std::optional<QString> topicId)
{
    // Start controls are disabled while one runs; this keeps a second from overlapping anyway.
    if (m_starting)
        return;
    // Set before the coroutine is launched, because it runs at once up to its first suspension;
    // runStart clears the flag when it is done.
    m_starting = true;
    setErrorKey(std::nullopt);
    Q_EMIT changed();
    runDetached(runStart(std::move(topicId)), examinerPageWork);
}

QCoro::Task<> SpeakingSivraLivePageController::runStart(std::optional<QString> topicId)
{
    // Turns null if the page is destroyed during the wait. The topic id, the controller and both
    // results are held in the coroutine frame, so they stay valid even then.
    QPointer<SpeakingSivraLivePageController> self(this);
    ProviderContainer *owner = container();
    std::shared_ptr<SpeakingSivraLiveController> controller
        = owner ? owner->read(speakingSivraLiveControllerProvider) : m_controller;
    m_controller = controller;
    std::optional<QString> failure;
    std::optional<SpeakingLiveSession> session;
    try {
        // Exactly one of Teil and topic is passed: a topic id goes without a Teil, and no topic
        // means the default Teil.
        if (topicId && !topicId->isEmpty())
            session = co_await controller->start(std::nullopt, topicId);
        else
            session = co_await controller->start(examinerStartTeil, std::nullopt);
    } catch (const SpeakingException &error) {
        // The handlers write only to a local, since the page may already be gone here; the key
        // reaches the members after the check below.
        failure = error.messageKey();
    } catch (const SpeakingSivraLiveStateError &error) {
        failure = error.messageKey();
    } catch (const std::exception &error) {
        qDebug().noquote() << "Sivra Live start error:" << error.what();
        failure
            = isNoInternetError(error) ? speakingSivraErrorKeys::noConnection : speakingSivraErrorKeys::requestFailed;
    }
    if (!self) {
        // The page went while the start ran: nothing shows the call, so it must not go on
        // holding the microphone and a session on the server.
        if (session)
            co_await controller->stop();
        co_return;
    }
    if (failure) {
        setErrorKey(failure);
    } else {
        // The error key was cleared when the start began, so storing the session is enough to
        // switch to the Call view. The setup is rewound now, so ending the call later shows the
        // introduction.
        m_session = std::move(session);
        m_startedAt = clock().nowUtc();
        resetSetup();
        startTicker();
        startLocalCamera();
    }
    m_starting = false;
    Q_EMIT changed();
    Q_EMIT elapsedChanged();
}

void SpeakingSivraLivePageController::startTicker()
{
    // The ticker only announces that the label changed. The label is worked out from the start
    // time, so late or lost ticks add no drift.
    m_ticker.cancel();
    m_ticker = timers().periodic(std::chrono::seconds(1), [this] { Q_EMIT elapsedChanged(); });
}

void SpeakingSivraLivePageController::startLocalCamera()
{
    // The host registers no camera: the list of cameras is empty, so the call shows the panel's
    // placeholder and nothing is opened.
    m_cameraReady = false;
}

void SpeakingSivraLivePageController::retryAfterRefusal()
{
    setErrorKey(std::nullopt);
    Q_EMIT changed();
}

void SpeakingSivraLivePageController::retryAfterNoConnection()
{
    setErrorKey(std::nullopt);
    // The reloaded topics come in through the subscription made in componentComplete, not from
    // this call.
    if (ProviderContainer *owner = container())
        owner->invalidate(speakingSivraTopicsProvider);
    Q_EMIT changed();
}

QCoro::Task<> SpeakingSivraLivePageController::end()
{
    QPointer<SpeakingSivraLivePageController> self(this);
    // Ticks stop at once, but the session is cleared only after the stop has finished, so the Call
    // view stays up until then.
    m_ticker.cancel();
    ProviderContainer *owner = container();
    std::shared_ptr<SpeakingSivraLiveController> controller
        = owner ? owner->read(speakingSivraLiveControllerProvider) : m_controller;
    if (controller)
        co_await controller->stop();
    if (!self)
        co_return;
    m_session.reset();
    m_startedAt.reset();
    // Forgotten so that the next start does not silently reuse this call's topic.
    m_selectedTopicId.reset();
    m_cameraReady = false;
    Q_EMIT changed();
    Q_EMIT elapsedChanged();
}

void SpeakingSivraLivePageController::endSessionStayOnSivra()
{
    runDetached(runEndStayOnSivra(), examinerPageWork);
}

QCoro::Task<> SpeakingSivraLivePageController::runEndStayOnSivra()
{
    QPointer<SpeakingSivraLivePageController> self(this);
    co_await end();
    // end() also returns normally when the page was destroyed during its wait, so the pointer is
    // checked again before navigating.
    if (self)
        goToRoute(QStringLiteral("speakingSivraLive"));
}

void SpeakingSivraLivePageController::leave()
{
    // Does not end a running call itself; that happens when the page is destroyed.
    goToRoute(QStringLiteral("speakingPeer"));
}

void SpeakingSivraLivePageController::goToPeerHub()
{
    goToRoute(QStringLiteral("speakingPeer"));
}

void SpeakingSivraLivePageController::goToRoute(const QString &name)
{
    if (Router *router = rootNavigator().router())
        router->goNamed(name);
}

} // namespace vesk
