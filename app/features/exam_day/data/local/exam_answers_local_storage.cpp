#include "features/exam_day/data/local/exam_answers_local_storage.h"

#include "vesk/platform/preferences.h"

namespace vesk {

ExamAnswersLocalStorage::ExamAnswersLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

QString ExamAnswersLocalStorage::keyFor(const QString &attemptId, const QString &blockWireId)
{
    return QStringLiteral("exam_day_answers_") + attemptId + QLatin1Char('_') + blockWireId;
}

std::optional<ExamAnswers> ExamAnswersLocalStorage::read(const QString &attemptId, const QString &blockWireId) const
{
    const auto value = store_json::decode(m_preferences.get().getString(keyFor(attemptId, blockWireId)));
    if (!value || !value->isObject())
        return std::nullopt;
    return exam_answers::fromJson(*value);
}

void ExamAnswersLocalStorage::write(const QString &attemptId, const QString &blockWireId, const ExamAnswers &answers)
{
    m_preferences.get().setString(keyFor(attemptId, blockWireId), store_json::encode(exam_answers::toJson(answers)));
}

void ExamAnswersLocalStorage::clear(const QString &attemptId, const QString &blockWireId)
{
    m_preferences.get().remove(keyFor(attemptId, blockWireId));
}

} // namespace vesk
