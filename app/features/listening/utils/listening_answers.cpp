/*
 * Normalises listening answers, counts and grades them, and derives the texts and keys that depend
 * on the result. Comparison and counting both go through normalizeListeningAnswer, so the accepted
 * spellings of plus and minus are defined in one place. The functions keep no state and signal
 * missing input by a zero, a remark id or an empty optional.
 */
#include "features/listening/utils/listening_answers.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace vesk {

QString normalizeListeningAnswer(const QString &answer)
{
    const QString trimmed = answer.trimmed();
    const QString lower = trimmed.toLower();
    // The whole text must match, so "r" is a plus but "rb" stays an option id. The lower-case copy
    // serves only these tests.
    for (const char *plus : {"plus", "+", "true", "richtig", "r"}) {
        if (lower == QLatin1String(plus))
            return QStringLiteral("+");
    }
    for (const char *minus : {"minus", "-", "false", "falsch", "f"}) {
        if (lower == QLatin1String(minus))
            return QStringLiteral("-");
    }
    return trimmed;
}

// "Richtig" matches "+", but "b" does not match "B", because option ids keep their case.
bool isListeningAnswerCorrect(const QString &answer, const QString &expected)
{
    return normalizeListeningAnswer(answer) == normalizeListeningAnswer(expected);
}

int listeningCorrectCount(const QMap<QString, QString> &answerKey, const QMap<QString, std::optional<QString>> &answers)
{
    int correct = 0;
    // Walks the key, not the answers. With the key 1 "+", 2 "b", 3 "-" and the answers 1 "true", 2
    // "c", 9 "-", the count is 1.
    for (auto it = answerKey.cbegin(); it != answerKey.cend(); ++it) {
        const auto answer = answers.value(it.key());
        if (answer && isListeningAnswerCorrect(*answer, it.value()))
            ++correct;
    }
    return correct;
}

// Wraps each answer as present and leaves the counting to the other overload, so both follow the
// same rule.
int listeningCorrectCount(const QMap<QString, QString> &answerKey, const QMap<QString, QString> &answers)
{
    QMap<QString, std::optional<QString>> given;
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        given.insert(it.key(), it.value());
    return listeningCorrectCount(answerKey, given);
}

int listeningScorePercent(int correct, int total)
{
    if (total <= 0)
        return 0;
    // Calculated in double, so neither integer division nor the multiplication loses anything: 2
    // of 3 gives 66.67 and then 67, 1 of 8 gives 12.5 and then 13. The clamp turns 5 of 4 into
    // 100.
    const double percent = static_cast<double>(correct) * 100.0 / total;
    return std::clamp(static_cast<int>(std::round(percent)), 0, 100);
}

QMap<QString, QString> listeningAnswersForApi(const QMap<QString, QString> &answers)
{
    // Normalising again changes nothing, since "+" and "-" map to themselves.
    QMap<QString, QString> normalized;
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        normalized.insert(it.key(), normalizeListeningAnswer(it.value()));
    return normalized;
}

QList<ListeningAnswerOption> defaultListeningPlusMinusOptions(const QString &minusLabel, const QString &plusLabel)
{
    // The ids are the signs that normalizeListeningAnswer returns, so a chosen option compares
    // directly with a normalised key.
    return {{QStringLiteral("+"), plusLabel}, {QStringLiteral("-"), minusLabel}};
}

QString listeningSyntheticScoreRemark(int correct, int total)
{
    if (total < 1)
        return QString::fromLatin1(QT_TRID_NOOP("listeningRemarkNothingToGrade"));
    if (correct < 1)
        return QString::fromLatin1(QT_TRID_NOOP("listeningRemarkNoCorrectAnswer"));
    const double ratio = static_cast<double>(correct) / total;
    // Limits are tested in rising order and belong to the next band: 1 of 3 is low, 3 of 4 is
    // exactly 0.75 and very good, 4 of 4 gets full marks.
    if (ratio < 0.35)
        return QString::fromLatin1(QT_TRID_NOOP("listeningRemarkLow"));
    if (ratio < 0.55)
        return QString::fromLatin1(QT_TRID_NOOP("listeningRemarkProgress"));
    if (ratio < 0.75)
        return QString::fromLatin1(QT_TRID_NOOP("listeningRemarkSolid"));
    if (ratio < 1.0)
        return QString::fromLatin1(QT_TRID_NOOP("listeningRemarkVeryGood"));
    return QString::fromLatin1(QT_TRID_NOOP("listeningRemarkFullMarks"));
}

std::optional<QString> listeningTeilPromptFor(const ListeningExerciseTypesResult &types, const QString &teilId)
{
    // The first match decides: if its prompt is blank, a later entry with the same id is not
    // tried.
    const auto found = std::find_if(
        types.types.cbegin(), types.types.cend(), [&](const ExerciseType &type) { return type.id == teilId; });
    if (found == types.types.cend())
        return std::nullopt;
    const QString prompt = found->prompt.trimmed();
    if (prompt.isEmpty())
        return std::nullopt;
    return prompt;
}

QString listeningExerciseLoadedBodyKey(const QString &audioId, const QString &contentRevision, bool live)
{
    return audioId + QLatin1Char('-') + contentRevision + QLatin1Char('-')
        + (live ? QStringLiteral("live") : QStringLiteral("tour"));
}

} // namespace vesk
