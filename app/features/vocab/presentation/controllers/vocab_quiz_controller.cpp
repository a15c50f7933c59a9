/*
 * Drives a vocabulary quiz from pack to result. offerWeek builds the questions, answer records one
 * choice for the shown question, and next moves on or, after the last question, runs finish, which
 * stores the attempt and hands its figures to showResult. The result page's reply then leads to
 * startNewRound or to the vocabulary home. An empty m_questions means no round is built, an empty
 * m_selected means the shown question is still open, and m_saving holds next back while an attempt
 * is being stored.
 */
#include "features/vocab/presentation/controllers/vocab_quiz_controller.h"

#include "core/constants/module_constants.h"
#include "core/localization/locale_provider.h"
#include "core/providers/feedback_sound_provider.h"
#include "core/providers/provider_container.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/feedback_sound_service.h"
#include "core/utils/run_detached.h"
#include "features/vocab/domain/vocab_providers.h"
#include "features/vocab/presentation/widgets/vocab_style.h"
#include "features/vocab/utils/vocab_quiz_labels.h"

#include <QDebug>
#include <QPointer>

#include <cmath>

namespace vesk {

namespace {

// The ids answerText treats as translatable. They have to match those vocabCaseLabel returns: an
// id absent here would be shown to the learner as plain text.
const QStringList caseLabelIds{QStringLiteral("vocabCaseAkk"), QStringLiteral("vocabCaseDat"),
    QStringLiteral("vocabCaseGen"), QStringLiteral("vocabCaseWechsel")};

// The name the page receives under "kind". There is no default branch, so a compiler that checks
// enum switches can point out a kind that was added without a name.
QString kindId(VocabQuestionKind kind)
{
    switch (kind) {
    case VocabQuestionKind::MeaningOfWord:
        return QStringLiteral("meaningOfWord");
    case VocabQuestionKind::WordOfMeaning:
        return QStringLiteral("wordOfMeaning");
    case VocabQuestionKind::Article:
        return QStringLiteral("article");
    case VocabQuestionKind::Plural:
        return QStringLiteral("plural");
    case VocabQuestionKind::Auxiliary:
        return QStringLiteral("auxiliary");
    case VocabQuestionKind::Partizip:
        return QStringLiteral("partizip");
    case VocabQuestionKind::GovernedCase:
        return QStringLiteral("governedCase");
    case VocabQuestionKind::Comparative:
        return QStringLiteral("comparative");
    case VocabQuestionKind::Cloze:
        break;
    }
    return QStringLiteral("cloze");
}

// The case options carry the label's text id, so that the page shows them in the language of
// the moment; a case the app has no label for stays as it came.
QString caseLabelKey(const QString &caseId)
{
    // A plain label holds its text in the first argument rather than in the id, so that is where
    // an unknown case is read back from.
    const TextKey label = vocabCaseLabel(caseId);
    return label.isPlain() ? label.arguments.value(0) : label.id;
}

} // namespace

// The clock of the first round starts here, not when the pack arrives, so waiting for the pack
// counts towards the duration. Later rounds start theirs in startNewRound.
VocabQuizController::VocabQuizController(QObject *parent)
    : QObject(parent)
    , m_startedAt(QDateTime::currentDateTimeUtc())
{
}

ProviderContainer *VocabQuizController::container() const
{
    return m_container ? m_container : appContainer();
}

void VocabQuizController::setPos(const QString &pos)
{
    if (pos == m_pos)
        return;
    m_pos = pos;
    Q_EMIT changed();
}

QVariantList VocabQuizController::results() const
{
    QVariantList list;
    for (bool result : m_results)
        list << result;
    return list;
}

QVariantMap VocabQuizController::question() const
{
    // Before a round is built, and for a round without questions, the page gets an empty map.
    if (!m_questions || m_index >= m_questions->size())
        return {};
    const VocabQuestion &q = m_questions->at(m_index);
    QVariantList options;
    for (const QString &option : q.options)
        options << QVariant::fromValue(answerText(option));
    return {
        {QStringLiteral("entryId"), q.entry.id},
        {QStringLiteral("entry"), QVariant::fromValue(q.entry)},
        {QStringLiteral("kind"), kindId(q.kind)},
        {QStringLiteral("askLabel"), QVariant::fromValue(vocabQuestionAskLabel(q.kind))},
        {QStringLiteral("prompt"), q.prompt},
        {QStringLiteral("cloze"), q.clozeSentence.value_or(q.prompt)},
        {QStringLiteral("options"), options},
        {QStringLiteral("correctIndex"), q.correctIndex},
        {QStringLiteral("correctAnswer"), QVariant::fromValue(answerText(q.correctAnswer()))},
    };
}

TextKey VocabQuizController::answerText(const QString &answer)
{
    return caseLabelIds.contains(answer) ? TextKey(answer) : TextKey::plain(answer);
}

int VocabQuizController::scoreOf(int correct, int total)
{
    // Keeps an empty round from dividing by zero. Otherwise 2 of 3 gives 66.67 and so 67, and 1 of
    // 8 gives 12.5 and so 13.
    if (total <= 0)
        return 0;
    return static_cast<int>(std::lround(static_cast<double>(correct) * 100.0 / total));
}

void VocabQuizController::offerPack(const QVariant &week)
{
    if (week.canConvert<VocabOfTheWeek>())
        offerWeek(week.value<VocabOfTheWeek>());
}

void VocabQuizController::offerWeek(const VocabOfTheWeek &week)
{
    if (m_questions)
        return;
    // No pos means no restriction, which is passed as nullopt rather than as a part of speech.
    const std::optional<VocabPos> pos = m_pos.isEmpty() ? std::nullopt : std::optional(vocabPosFromId(m_pos));
    // The meanings in the gloss language the word list shows.
    ProviderContainer *owner = container();
    const QString lang = VocabConstants::langForLocale(owner ? owner->read(localeProvider) : QStringLiteral("de"));
    // caseLabelKey goes in so that case options are stored as label ids; answerText later
    // recognises them by those ids.
    m_questions = VocabService::buildQuiz(week, m_askedIds, lang, caseLabelKey, pos);
    Q_EMIT changed();
}

void VocabQuizController::answer(int position)
{
    // m_selected is the lock on the question: it is set below and cleared only by next or
    // startNewRound, so a second tap cannot count twice.
    if (!m_questions || m_index >= m_questions->size() || m_selected)
        return;
    const VocabQuestion &q = m_questions->at(m_index);
    const bool right = position == q.correctIndex;
    ProviderContainer *owner = container();
    if (owner) {
        // The sound is optional: a throw from it must not stop the answer from being recorded
        // below.
        try {
            owner->read(feedbackSoundServiceProvider)->answer(right);
        } catch (...) {
            qWarning().noquote() << "vocabulary quiz: no feedback sounds";
        }
        // The round goes on whatever becomes of the mark: a change the backend cannot take
        // stays pending.
        if (!right)
            runDetached(owner->notifier(vocabProgressControllerProvider).mark(q.entry.id, VocabStatus::Learning),
                QStringLiteral("vocabulary quiz mark"));
    }
    // Right answers are listed too, told apart by the last field. A position outside the options
    // counts as wrong and leaves the chosen text empty.
    m_corrections.append({vocabQuestionSummary(q), q.options.value(position), q.correctAnswer(), right});
    m_selected = position;
    m_results.append(right);
    if (right) {
        ++m_correctCount;
        ++m_streak;
    } else {
        m_streak = 0;
    }
    Q_EMIT changed();
}

void VocabQuizController::next()
{
    if (!m_questions || !m_selected || m_saving)
        return;
    // With 10 questions, indexes 0 to 8 step forward and index 9 falls through to finish. The
    // index then stays on the last question.
    if (m_index + 1 < m_questions->size()) {
        ++m_index;
        m_selected.reset();
        Q_EMIT changed();
        return;
    }
    runDetached(finish(), QStringLiteral("vocabulary quiz round"));
}

QCoro::Task<void> VocabQuizController::finish()
{
    if (!m_questions || m_questions->isEmpty())
        co_return;
    ProviderContainer *owner = container();
    if (!owner)
        co_return;
    // The controller may be destroyed while the save is awaited. What is needed for the result is
    // therefore gathered in args, a local of the coroutine, and self tells afterwards whether
    // members may still be touched.
    const QPointer<VocabQuizController> self(this);
    VocabQuizResultArgs args;
    args.totalQuestions = static_cast<int>(m_questions->size());
    args.correctCount = m_correctCount;
    args.scorePercent = scoreOf(m_correctCount, args.totalQuestions);
    args.durationSeconds = static_cast<int>(m_startedAt.secsTo(QDateTime::currentDateTimeUtc()));
    // 59 gets the retry remark and 60 the great one; showResult uses the same limit for its sound.
    args.remark = args.scorePercent < 60 ? QStringLiteral(QT_TRID_NOOP("vocabQuizRemarkRetry"))
                                         : QStringLiteral(QT_TRID_NOOP("vocabQuizRemarkGreat"));
    args.corrections = m_corrections;
    // Set before the await, so that pressing the button again during the save does not store a
    // second attempt.
    m_saving = true;
    Q_EMIT changed();
    // This shared pointer keeps the service alive across the await, even if its provider is
    // rebuilt meanwhile.
    const auto service = owner->read(vocabServiceProvider);
    bool saved = false;
    try {
        (void)co_await service->saveQuizAttempt(args.durationSeconds, args.remark, args.scorePercent);
        saved = true;
    } catch (const std::exception &error) {
        qWarning().noquote() << "vocabulary quiz: the attempt was not saved:" << error.what();
    }
    // Comes before the check of self: the stored attempt must show in the list even when the quiz
    // page has gone.
    if (saved)
        owner->invalidate(vocabQuizAttemptsProvider);
    if (!self)
        co_return;
    m_saving = false;
    Q_EMIT changed();
    if (saved)
        showResult(args);
}

void VocabQuizController::showResult(const VocabQuizResultArgs &args)
{
    if (ProviderContainer *owner = container(); owner && args.scorePercent >= 60) {
        try {
            owner->read(feedbackSoundServiceProvider)->sessionFinished(args.scorePercent);
        } catch (...) {
            qWarning().noquote() << "vocabulary quiz: no feedback sounds";
        }
    }
    Router *router = rootNavigator().router();
    if (!router)
        return;
    const QPointer<VocabQuizController> self(this);
    // The callback runs once the result page has answered, by which time the router or this
    // controller may no longer exist.
    const QPointer<Router> guardedRouter(router);
    router->pushNamed(QStringLiteral("vocabQuizResult"), {}, {}, QVariant::fromValue(args),
        [self, guardedRouter](const QVariant &result) {
            if (!self)
                return;
            // The type is checked as well because toBool is also true for many strings and
            // numbers; only a real true starts another round.
            if (result.typeId() == QMetaType::Bool && result.toBool())
                self->startNewRound();
            else if (guardedRouter)
                guardedRouter->goNamed(QStringLiteral("vocabHome"));
        });
}

void VocabQuizController::startNewRound()
{
    // The ids have to be collected before m_questions is reset below. They add up over the rounds
    // of this page.
    if (m_questions) {
        for (const VocabQuestion &q : *m_questions)
            m_askedIds.insert(q.entry.id);
    }
    ++m_round;
    m_startedAt = QDateTime::currentDateTimeUtc();
    m_corrections.clear();
    m_results.clear();
    m_index = 0;
    m_correctCount = 0;
    m_streak = 0;
    m_selected.reset();
    // Without this reset offerWeek would ignore the next pack and the old round would stay.
    m_questions.reset();
    Q_EMIT changed();
}

} // namespace vesk
