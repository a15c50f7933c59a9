#pragma once

#include <QLoggingCategory>
#include <QString>

namespace vesk {

// The speech services' developer diagnostics. They carry what the learner said and what was
// spoken, so they are debug messages of a category that is off unless a developer turns it on
// (QT_LOGGING_RULES="vesk.speaking.speech.debug=true"); nothing of it is shown or stored.
Q_DECLARE_LOGGING_CATEGORY(speakingSpeechLog)

namespace SpeakingTextPipelineLog {

// A text shortened for a diagnostic line: trimmed, "(vide)" when empty, the first 120
// characters and "…" when longer.
[[nodiscard]] QString preview(const QString &text);

} // namespace SpeakingTextPipelineLog

} // namespace vesk
