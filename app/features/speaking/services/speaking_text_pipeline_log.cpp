/*
 * Defines the logging category for speech diagnostics, which stays silent at debug level by
 * default, and shortens learner texts for its lines.
 */
#include "features/speaking/services/speaking_text_pipeline_log.h"

namespace vesk {

Q_LOGGING_CATEGORY(speakingSpeechLog, "vesk.speaking.speech", QtInfoMsg)

QString SpeakingTextPipelineLog::preview(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("(vide)");
    if (trimmed.size() > 120)
        return trimmed.left(120) + QStringLiteral("…");
    return trimmed;
}

} // namespace vesk
