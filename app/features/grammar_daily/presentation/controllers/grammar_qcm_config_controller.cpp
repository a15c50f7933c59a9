/*
 * Loads one QCM level's configuration card and handles the page's moves to the exercise, a past
 * result or the level list. Each load passes through retry(), which raises a generation number and
 * starts load(); that calls loadGrammarQcmConfig and turns its bundle into a phase and a card.
 * Setting the level before the component is complete only stores it, and the first load comes with
 * componentComplete(). After the wait a load must check that the controller still exists and that
 * its generation is still the newest before it touches any member.
 */
#include "features/grammar_daily/presentation/controllers/grammar_qcm_config_controller.h"

#include "core/constants/module_constants.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "core/utils/with_timeout.h"
#include "features/grammar_daily/domain/providers/grammar_daily_provider.h"
#include "features/grammar_daily/presentation/controllers/grammar_qcm_levels_controller.h"
#include "features/grammar_daily/services/grammar_daily_service.h"
#include "features/grammar_daily/utils/grammar_qcm_level_unlock.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace vesk {

namespace {

using namespace std::chrono_literals;

// Takes the first record whose id or difficulty matches, so a service that names its levels
// differently still gives the right one. A failure or timeout is logged and falls through to the
// record built below, so the card can be shown without the level list. The service is held by
// value, which keeps it alive across the wait.
QCoro::Task<GrammarPracticeLevel> levelRecord(std::shared_ptr<GrammarDailyService> service, QString level)
{
    const QString difficulty = qcmDifficultyForLevel(level);
    try {
        const auto levels = co_await withTimeout(service->getPracticeLevels(), 8s);
        for (const auto &candidate : levels) {
            if (candidate.id == level || candidate.difficulty == difficulty)
                co_return candidate;
        }
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar QCM: the levels could not be had:" << error.what();
    }
    co_return GrammarPracticeLevel{level, difficulty, GrammarDailyConstants::qcmTimedMinutesForLevel(level)};
}

// A failure counts as 0 cards. The caller then clamps the place to 0 and keeps the difficulty line
// as subtitle, and the page still opens.
QCoro::Task<int> cardCount(std::shared_ptr<GrammarDailyService> service, QString level)
{
    try {
        const auto cards = co_await withTimeout(service->getPlayableQcmExercises(std::move(level)), 20s);
        co_return int(cards.size());
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar QCM: the level's cards could not be had:" << error.what();
        co_return 0;
    }
}

} // namespace

QCoro::Task<GrammarQcmConfigBundle> loadGrammarQcmConfig(
    std::shared_ptr<GrammarDailyService> service, QString level, std::function<QString(const QString &)> translate)
{
    // Checked before anything is fetched: a locked level costs no request and answers without
    // waiting.
    if (!service->isQcmLevelUnlocked(level))
        co_return GrammarQcmConfigBundle{std::nullopt, 0, 0, true};
    const GrammarPracticeLevel record = co_await levelRecord(service, level);
    const int total = co_await cardCount(service, level);
    // The stored place may lie past the end when the pool has shrunk: a place of 12 with 10 cards
    // becomes 10, which counts as finished and not as a resume.
    const int nextIndex = std::clamp(service->qcmNextIndex(level), 0, total);
    const int progress = service->qcmProgressPercent(level, total);
    ExerciseType type = grammarQcmLevelType(translate, record.id, record.difficulty, record.durationMinutes, progress);
    // Places count from 0 and the line shown counts from 1: place 4 of 20 reads as card 5 of 20.
    // Place 0 (not begun) and place 20 (at the end) keep the difficulty line.
    if (nextIndex > 0 && nextIndex < total) {
        const int k = std::clamp(nextIndex + 1, 1, total);
        type.subtitle = translate(QString::fromLatin1(QT_TRID_NOOP("grammarQcmResume"))).arg(k).arg(total);
    }
    co_return GrammarQcmConfigBundle{type, nextIndex, total, false};
}

GrammarQcmConfigController::GrammarQcmConfigController(QObject *parent)
    : QObject(parent)
{
}

// While QML is still creating the page this only stores the value, so the default level "1" is not
// loaded first and then thrown away. Once the page is complete, a new level loads at once.
void GrammarQcmConfigController::setLevel(const QString &level)
{
    if (m_level == level)
        return;
    m_level = level;
    Q_EMIT levelChanged();
    if (m_completed)
        retry();
}

QVariantList GrammarQcmConfigController::types() const
{
    return m_type ? QVariantList{QVariant::fromValue(*m_type)} : QVariantList();
}

void GrammarQcmConfigController::componentComplete()
{
    m_completed = true;
    retry();
}

// The phase is set before load() starts, because a task runs at once up to its first wait: a
// locked level may already have set its own phase by the time the call returns. A retry during a
// load makes the older one stale, so with generations 1 and 2 running only 2 is applied.
void GrammarQcmConfigController::retry()
{
    m_phase = QStringLiteral("loading");
    Q_EMIT changed();
    runDetached(load(++m_generation), loadTaskName);
}

QCoro::Task<void> GrammarQcmConfigController::load(int generation)
{
    const QPointer<GrammarQcmConfigController> self(this);
    ProviderContainer *providers = appContainer();
    if (!providers)
        co_return;
    std::optional<GrammarQcmConfigBundle> bundle;
    try {
        // m_level is copied into the call, so a level set during the wait does not change the load
        // under way.
        bundle = co_await loadGrammarQcmConfig(providers->read(grammarDailyServiceProvider), m_level,
            [](const QString &id) { return qtTrId(qPrintable(id)); });
    } catch (const std::exception &error) {
        qWarning().noquote() << "Grammar QCM: the configuration could not be loaded:" << error.what();
    }
    // The page may have closed, or a newer load begun, during the wait. This must stay ahead of
    // every use of a member.
    if (!self || self->m_generation != generation)
        co_return;
    if (bundle && bundle->isLocked) {
        m_phase = QStringLiteral("locked");
        m_type.reset();
        Q_EMIT changed();
        // Loading again on a level that is still locked sets the phase but does not repeat the
        // notice or the move.
        if (!m_redirected) {
            m_redirected = true;
            // After the frame: the notice and the move never land inside the page's creation.
            QTimer::singleShot(0, this, [] {
                GrammarQcmLevelsController::showLockedNotice();
                if (auto *router = rootNavigator().router())
                    router->goNamed(QStringLiteral("grammarQcmLevels"));
            });
        }
        co_return;
    }
    // A failed load clears the card of an earlier one, so "error" never shows with old data.
    m_type = bundle ? bundle->type : std::nullopt;
    m_phase = bundle ? QStringLiteral("data") : QStringLiteral("error");
    Q_EMIT changed();
}

void GrammarQcmConfigController::back()
{
    if (auto *router = rootNavigator().router())
        router->goNamed(QStringLiteral("grammarQcmLevels"));
}

void GrammarQcmConfigController::start(bool examMode)
{
    auto *router = rootNavigator().router();
    if (!router)
        return;
    // The callback runs when the exercise comes back, and this page may be gone by then. The
    // reload picks up the place and progress that the exercise stored in the meantime.
    const QPointer<GrammarQcmConfigController> self(this);
    router->pushNamed(QStringLiteral("grammarQcmExercise"), {},
        {{QStringLiteral("level"), m_level},
            {QStringLiteral("timed"), examMode ? QStringLiteral("true") : QStringLiteral("false")}},
        {}, [self](const QVariant &) {
            if (self)
                self->retry();
        });
}

void GrammarQcmConfigController::openAttempt(const QString &attemptId)
{
    if (auto *router = rootNavigator().router())
        router->goNamed(QStringLiteral("grammarDailyResult"), {},
            {{QStringLiteral("attemptId"), attemptId}, {QStringLiteral("level"), m_level}});
}

} // namespace vesk
