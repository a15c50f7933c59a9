/*
 * Loads one attempt's exam result through a query and turns it into plain values and text keys for
 * QML. The query's states pass through takeQuery, which stores them and signals; the getters
 * compute from the stored state at each read. The subscription begins when the component completes
 * and is renewed when the attempt id changes. Retry and refresh fetch nothing themselves: they
 * invalidate the query, and the subscription brings the new state.
 */
#include "features/exam_day/presentation/controllers/exam_day_result_page_controller.h"

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/exam_day/domain/providers/exam_day_providers.h"
#include "features/exam_day/utils/exam_day_labels.h"

#include <cmath>

namespace vesk {

const FutureProviderFamily<ExamResultQuery, QString> examResultQueryProvider{"examResultQuery",
    [](Ref &ref, QString attemptId) -> QCoro::Task<ExamResultQuery> {
        // The id is taken by value because the coroutine still needs it after the call that
        // started it has returned.
        const auto repository = ref.watch(examDayRepositoryProvider);
        co_return co_await repository->getResult(attemptId);
    },
    {}};

QString formatExamPoints(double points)
{
    if (std::isfinite(points) && points == std::trunc(points))
        return QString::number(points, 'f', 0);
    // Rounding comes after the whole-number test, so 12.96 becomes "13.0", not "13".
    // QString::number ignores the locale, hence the point in every language.
    return QString::number(points, 'f', 1);
}

namespace {

// A half without points (none for the half, none for any of its sections) has no verdict yet:
// "not reached" would be a result the centre has not given. Without any section listed, the
// server's verdict stands.
bool halfIsMarked(const ExamResult &result, bool oral)
{
    const ExamHalfResult &half = oral ? result.oral : result.written;
    if (result.sections.isEmpty() || half.points > 0)
        return true;
    // SPRECHEN sections belong to the oral half, all other skills to the written one. A section
    // given 0 points has a value and so counts as marked: a half at 0 of 25 then keeps its
    // verdict, while one whose sections are all without points does not.
    return std::any_of(result.sections.cbegin(), result.sections.cend(), [oral](const ExamSectionResult &section) {
        return (section.skill == QLatin1String("SPRECHEN")) == oral && section.points.has_value();
    });
}

QVariantMap halfOf(const ExamResult &result, bool oral)
{
    const ExamHalfResult &half = oral ? result.oral : result.written;
    // "passed" is handed over even while "marked" is false, so a reader has to look at "marked"
    // first.
    return {{QStringLiteral("points"), formatExamPoints(half.points)},
        {QStringLiteral("maxPoints"), formatExamPoints(half.maxPoints)}, {QStringLiteral("passed"), half.passed},
        {QStringLiteral("marked"), halfIsMarked(result, oral)}};
}

} // namespace

ExamDayResultPageController::ExamDayResultPageController(QObject *parent)
    : QObject(parent)
{
}

ExamDayResultPageController::~ExamDayResultPageController()
{
    release();
}

void ExamDayResultPageController::setAttemptId(const QString &attemptId)
{
    if (m_attemptId == attemptId)
        return;
    // Must run before the id changes: release() invalidates the query of the id still stored in
    // m_attemptId.
    release();
    m_attemptId = attemptId;
    Q_EMIT attemptIdChanged();
    // Before completion the id is only stored; componentComplete() subscribes with whatever id
    // stands then.
    if (m_completed)
        subscribe();
}

void ExamDayResultPageController::componentComplete()
{
    m_completed = true;
    subscribe();
}

void ExamDayResultPageController::subscribe()
{
    ProviderContainer *owner = appContainer();
    if (!owner)
        return;
    const auto provider = examResultQueryProvider(m_attemptId);
    m_subscription.emplace(
        owner->listen(provider, [this](const auto &, const AsyncValue<ExamResultQuery> &next) { takeQuery(next); }));
    // The listener brings later changes; this read takes the state the query has now.
    takeQuery(owner->read(provider));
}

// The page no longer shows this attempt: its query goes, so that the next visit reads afresh.
void ExamDayResultPageController::release()
{
    if (!m_subscription)
        return;
    // The subscription ends before the query is invalidated, so this page does not follow a reload
    // it no longer wants.
    m_subscription.reset();
    if (ProviderContainer *owner = appContainer())
        owner->invalidate(examResultQueryProvider(m_attemptId));
}

void ExamDayResultPageController::takeQuery(const AsyncValue<ExamResultQuery> &value)
{
    m_query = value;
    // A loading state leaves the pull running; a value or an error ends it. The state is stored
    // first, so that handlers of either signal already read the new one.
    if (m_refreshing && !value.isLoading()) {
        m_refreshing = false;
        Q_EMIT refreshingChanged();
    }
    Q_EMIT resultChanged();
}

const ExamResultQuery *ExamDayResultPageController::shown() const
{
    return m_query.hasValue() && !m_query.hasError() ? &*m_query.value() : nullptr;
}

QVariant ExamDayResultPageController::errorKeyValue() const
{
    return hasError() ? QVariant::fromValue(exam_day_labels::error(m_query.error())) : QVariant();
}

QString ExamDayResultPageController::outcome() const
{
    if (!released())
        return {};
    switch (shown()->result().outcome) {
    case ExamOutcome::Passed:
        return QStringLiteral("passed");
    case ExamOutcome::Failed:
        return QStringLiteral("failed");
    case ExamOutcome::Incomplete:
        break;
    }
    return QStringLiteral("incomplete");
}

QVariant ExamDayResultPageController::outcomeLabel() const
{
    return released() ? QVariant::fromValue(exam_day_labels::outcome(shown()->result().outcome)) : QVariant();
}

QVariantMap ExamDayResultPageController::written() const
{
    return released() ? halfOf(shown()->result(), false) : QVariantMap();
}

QVariantMap ExamDayResultPageController::oral() const
{
    return released() ? halfOf(shown()->result(), true) : QVariantMap();
}

QVariantList ExamDayResultPageController::sections() const
{
    QVariantList rows;
    if (!released())
        return rows;
    for (const ExamSectionResult &section : shown()->result().sections) {
        // 12.5 of 25 gives "12.5 / 25" and a marked zero "0 / 25"; only a section without points
        // gets the empty text.
        const QString value = section.points
            ? QStringLiteral("%1 / %2").arg(formatExamPoints(*section.points), formatExamPoints(section.maxPoints))
            : QString();
        rows.append(
            QVariantMap{{QStringLiteral("skill"), QVariant::fromValue(exam_day_labels::skillName(section.skill))},
                {QStringLiteral("teil"), section.teil}, {QStringLiteral("value"), value}});
    }
    return rows;
}

void ExamDayResultPageController::retry()
{
    if (ProviderContainer *owner = appContainer())
        owner->invalidate(examResultQueryProvider(m_attemptId));
}

void ExamDayResultPageController::refresh()
{
    ProviderContainer *owner = appContainer();
    if (!owner)
        return;
    if (!m_refreshing) {
        // Set before the invalidation, so that takeQuery() finds the flag even if the new state
        // arrives during that call. A second pull invalidates again but does not signal again.
        m_refreshing = true;
        Q_EMIT refreshingChanged();
    }
    owner->invalidate(examResultQueryProvider(m_attemptId));
}

void ExamDayResultPageController::leave()
{
    if (Router *router = rootNavigator().router())
        router->pop();
}

} // namespace vesk
