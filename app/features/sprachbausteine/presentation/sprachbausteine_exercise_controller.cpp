#include "features/sprachbausteine/presentation/sprachbausteine_exercise_controller.h"

#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_service.h"
#include "core/network/network_error_l10n.h"
#include "core/router/root_navigator.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/duration_format.h"
#include "core/utils/run_detached.h"
#include "features/exams/utils/exams_module_navigation.h"
#include "features/home/domain/home_providers.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_result_args.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "features/sprachbausteine/utils/sprachbausteine_corrections.h"
#include "features/sprachbausteine/utils/sprachbausteine_exercise_rules.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QPointer>

namespace vesk {

namespace Rules = SprachbausteineExerciseRules;

SprachbausteineExerciseController::SprachbausteineExerciseController(QObject *parent)
    : QObject(parent)
{
}

SprachbausteineExerciseController::~SprachbausteineExerciseController() = default;

ProviderContainer *SprachbausteineExerciseController::container() const
{
    return m_container ? m_container : appContainer();
}

void SprachbausteineExerciseController::componentComplete()
{
    m_startedAt = clock().nowUtc();
    ProviderContainer *owner = container();
    if (!owner)
        return;
    const auto take = [this](const AsyncValue<SprachbausteineExercisePayload> &value) { setPayload(value.value()); };
    m_payloadSubscription.emplace(owner->listen(sprachbausteineExerciseProvider,
        [take](const auto &, const AsyncValue<SprachbausteineExercisePayload> &next) { take(next); }));
    take(owner->read(sprachbausteineExerciseProvider));
}

void SprachbausteineExerciseController::setType(const QString &type)
{
    if (m_type == type)
        return;
    m_type = type;
    Q_EMIT typeChanged();
    Q_EMIT payloadChanged();
}

void SprachbausteineExerciseController::setTimed(bool timed)
{
    if (m_timed == timed)
        return;
    m_timed = timed;
    Q_EMIT timedChanged();
}

QString SprachbausteineExerciseController::title() const
{
    return QStringLiteral("Teil ") + Rules::teilIdFor(m_type);
}

QVariant SprachbausteineExerciseController::teil() const
{
    return m_payload ? QVariant::fromValue(Rules::teilFor(*m_payload, m_type)) : QVariant();
}

QVariantMap SprachbausteineExerciseController::answers() const
{
    QVariantMap shown;
    for (auto it = m_answers.cbegin(); it != m_answers.cend(); ++it)
        shown.insert(it.key(), it.value());
    return shown;
}

QString SprachbausteineExerciseController::countdownText() const
{
    return formatTimerDisplay(m_remainingSeconds < 0 ? Rules::durationSeconds : m_remainingSeconds);
}

void SprachbausteineExerciseController::setPayload(const std::optional<SprachbausteineExercisePayload> &payload)
{
    if (m_payload == payload)
        return;
    m_payload = payload;
    Q_EMIT payloadChanged();
}

bool SprachbausteineExerciseController::tourRunning() const
{
    ProviderContainer *owner = container();
    return owner && owner->read(isProductTourActiveProvider);
}

void SprachbausteineExerciseController::select(const QString &gapId, const QString &choiceId)
{
    if (m_review || gapId.isEmpty())
        return;
    m_answers.insert(gapId, choiceId);
    Q_EMIT answersChanged();
}

void SprachbausteineExerciseController::startCountdown(int seconds)
{
    if (m_countdownStarted || seconds <= 0)
        return;
    m_countdownStarted = true;
    m_remainingSeconds = seconds;
    Q_EMIT remainingSecondsChanged();
    m_timer = timers().periodic(std::chrono::seconds(1), [this] { tick(); });
}

void SprachbausteineExerciseController::tick()
{
    m_remainingSeconds -= 1;
    Q_EMIT remainingSecondsChanged();
    if (m_remainingSeconds < 1) {
        m_timer.cancel();
        // The end of the time checks the answers; saving stays the learner's press.
        if (m_payload)
            validateForReview();
    }
}

void SprachbausteineExerciseController::validateForReview()
{
    if (m_review || m_submitting)
        return;
    m_timer.cancel();
    if (tourRunning() && m_answers.isEmpty() && m_payload) {
        m_answers = Rules::tourAnswers(Rules::teilFor(*m_payload, m_type));
        Q_EMIT answersChanged();
    }
    m_review = true;
    Q_EMIT reviewChanged();
}

void SprachbausteineExerciseController::press()
{
    if (!m_payload)
        return;
    if (m_review)
        runDetached(submit(), QStringLiteral("gap-text submission"));
    else
        validateForReview();
}

void SprachbausteineExerciseController::retry()
{
    if (ProviderContainer *owner = container())
        owner->invalidate(sprachbausteineExerciseProvider);
}

QCoro::Task<void> SprachbausteineExerciseController::submit()
{
    // Nothing is saved during the tour.
    if (tourRunning() || m_submitting || !m_payload)
        co_return;
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    const SprachbausteineExercisePayload payload = *m_payload;
    const QString type = m_type;
    const bool timed = m_timed;
    const LuckentextTeil teil = Rules::teilFor(payload, type);
    const int total = static_cast<int>(teil.gaps.size());
    const int correct = Rules::correctCount(teil, m_answers);
    m_submitting = true;
    Q_EMIT submittingChanged();

    const QPointer<SprachbausteineExerciseController> page(this);
    SprachbausteineSubmitPayload submission;
    try {
        // A press after a failed, queued submission sends that same attempt again.
        submission.id = m_attemptId.forPress(*owner->read(offlineSubmitQueueProvider));
        submission.exerciseTypeId = type;
        submission.teilId = Rules::teilIdFor(type);
        submission.scorePercent = Rules::scorePercent(correct, total);
        submission.remark = qtTrId(qPrintable(Rules::remarkKey(correct, total)));
        submission.testedAt = clock().nowUtc().toUTC().toString(Qt::ISODateWithMs);
        submission.durationSeconds = Rules::sessionDurationSeconds(
            timed, m_countdownStarted, m_remainingSeconds, m_startedAt, clock().nowUtc());
        submission.answers = m_answers;
        submission.corrections
            = buildSprachbausteineCorrections(submission.answers, SprachbausteineCorrectionTexts::current(), teil);
        submission.correctCount = correct;
        submission.totalGaps = total;
        submission.timed = timed;

        submission.modelltestNumber = co_await owner->future(activeTrainingModelltestNumberProvider);
        const QString revision = Rules::contentRevisionFor(payload, type);
        if (!revision.isEmpty())
            submission.contentRevision = revision;
        const auto service = owner->read(sprachbausteineServiceProvider);
        co_await service->submitAttempt(submission);
        if (!page)
            co_return;
        m_attemptId.accepted(submission.id);

        runDetached(
            owner->read(analyticsServiceProvider)
                ->logExerciseCompleted(owner->read(isProductTourForAnalyticsProvider), AnalyticsModule::sprachbausteine,
                    owner->read(analyticsSessionTypeProvider), timed, submission.scorePercent),
            QStringLiteral("exercise_completed"));
        owner->invalidate(sprachbausteineAttemptsProvider(type));
        owner->invalidate(sprachbausteineExerciseTypesProvider);
        owner->invalidate(homeDataProvider);
        openResult(submission, false);
    } catch (...) {
        if (page) {
            // Saved on this device and waiting to be sent: the result shows it as pending.
            if (m_attemptId.isQueued(*owner->read(offlineSubmitQueueProvider))) {
                owner->invalidate(sprachbausteineAttemptsProvider(type));
                openResult(submission, true);
            } else {
                VkSnackBar::showError(networkErrorToL10n(std::current_exception()));
            }
        }
    }
    if (page) {
        m_submitting = false;
        Q_EMIT submittingChanged();
    }
}

void SprachbausteineExerciseController::openResult(const SprachbausteineSubmitPayload &submission, bool pending)
{
    SprachbausteineResultArgs args;
    args.type = m_type;
    args.timed = submission.timed;
    args.scorePercent = submission.scorePercent;
    args.correctCount = submission.correctCount;
    args.totalQuestions = submission.totalGaps;
    args.durationSeconds = submission.durationSeconds;
    args.remark = submission.remark;
    args.pending = pending;
    args.corrections = submission.corrections;
    ExamsModuleNavigation::showSubmittedResult(rootNavigator().router(), QStringLiteral("sprachbausteineResult"),
        m_type, submission.id, QVariant::fromValue(args));
}

} // namespace vesk
