#include "features/listening/utils/listening_exercise_rules.h"

#include "features/product_tour/utils/product_tour_steps.h"

#include <algorithm>

namespace vesk::ListeningExerciseRules {

ExamRules examRulesFor(const ListeningExercisePayload &payload, const std::optional<ExerciseType> &row)
{
    ExamRules rules;
    if (payload.durationMinutes >= 1)
        rules.minutes = payload.durationMinutes;
    else if (row && row->durationMinutes >= 1)
        rules.minutes = row->durationMinutes;
    if (payload.playsAllowed >= 1)
        rules.playsAllowed = payload.playsAllowed;
    else if (row && row->playsAllowed >= 1)
        rules.playsAllowed = row->playsAllowed;
    return rules;
}

std::optional<ExerciseType> teilRowFor(const ListeningExerciseTypesResult &types, const QString &teilId)
{
    for (const ExerciseType &type : types.types) {
        if (type.id == teilId)
            return type;
    }
    return std::nullopt;
}

int headerTeilNumber(const QString &teilId)
{
    bool ok = false;
    const int number = teilId.trimmed().toInt(&ok);
    return ok ? number : 1;
}

QString formatCountdown(int seconds)
{
    const int shown = std::max(0, seconds);
    return QStringLiteral("%1:%2").arg(shown / 60, 2, 10, QLatin1Char('0')).arg(shown % 60, 2, 10, QLatin1Char('0'));
}

int sessionDurationSeconds(int examMinutes, bool timed, bool examTimerRunning, int remainingSeconds,
    const QDateTime &startedAt, const QDateTime &now)
{
    const int total = (examMinutes < 1 ? 10 : examMinutes) * 60;
    if (timed && examTimerRunning && remainingSeconds >= 0)
        return std::clamp(total - remainingSeconds, 0, total);
    const qint64 elapsed = startedAt.secsTo(now);
    return static_cast<int>(std::clamp<qint64>(elapsed, 0, 86400));
}

bool isTourAtExerciseStop(const ProductTourState &state)
{
    if (!state.isActive || state.stepIndex < 0 || state.stepIndex >= productTourStepCount)
        return false;
    const QList<ProductTourStepInfo> &steps = productTourSteps();
    if (state.stepIndex >= steps.size())
        return false;
    const ProductTourStepInfo &info = steps.at(state.stepIndex);
    return info.step == ProductTourStep::horenExercise && info.routeName == QLatin1String("listeningExercise");
}

QMap<QString, QString> tourAnswers(const ListeningExercisePayload &payload)
{
    QMap<QString, QString> answers;
    for (const ListeningQuestion &question : payload.questions) {
        if (!question.id.isEmpty())
            answers.insert(question.id, QStringLiteral("+"));
    }
    return answers;
}

} // namespace vesk::ListeningExerciseRules
