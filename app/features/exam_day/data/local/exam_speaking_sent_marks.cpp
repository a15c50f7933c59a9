#include "features/exam_day/data/local/exam_speaking_sent_marks.h"

#include "vesk/platform/preferences.h"

#include <QDebug>
#include <QStringList>

#include <exception>

namespace vesk {

ExamSpeakingSentMarks::ExamSpeakingSentMarks(QString attemptId, platform::PreferencesPlugin *preferences)
    : m_attemptId(std::move(attemptId))
    , m_preferences(preferences)
{
}

void ExamSpeakingSentMarks::load()
{
    try {
        const QStringList stored = m_preferences.get().getStringList(key()).value_or(QStringList());
        for (const QString &item : stored) {
            bool ok = false;
            const int teil = item.toInt(&ok, 10);
            if (!ok)
                return;
            if (!m_teile.contains(teil))
                m_teile.append(teil);
        }
    } catch (const std::exception &error) {
        qWarning().noquote() << "Exam speaking: the sent Teile could not be read:" << error.what();
    }
}

void ExamSpeakingSentMarks::mark(int teil)
{
    if (!m_teile.contains(teil))
        m_teile.append(teil);
    QStringList texts;
    for (const int sent : std::as_const(m_teile))
        texts.append(QString::number(sent));
    try {
        m_preferences.get().setStringList(key(), texts);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Exam speaking: the sent Teile could not be stored:" << error.what();
    }
}

std::optional<int> ExamSpeakingSentMarks::firstUnsent() const
{
    for (const int teil : {1, 2, 3}) {
        if (!m_teile.contains(teil))
            return teil;
    }
    return std::nullopt;
}

} // namespace vesk
