#pragma once

#include "core/errors/app_error.h"

#include <QString>

#include <optional>

namespace vesk {

// A refusal of the exam-day backend with its business code ("BLOCK_EXPIRED", "NO_PLAYS_LEFT",
// ...; "UNKNOWN" when the error body names none) and the answer's status; or "INVALID_RESPONSE"
// without a status for a success answer that lacks what the exam day needs. Its message key is
// the text the exam day shows for the code (examDayErrorKey).
class ExamApiException : public AppError {
public:
    static inline const QString unknownCode = QStringLiteral("UNKNOWN");
    static inline const QString invalidResponseCode = QStringLiteral("INVALID_RESPONSE");

    ExamApiException(QString code, std::optional<int> status);

    [[nodiscard]] const QString &code() const { return m_code; }
    [[nodiscard]] std::optional<int> status() const { return m_status; }

    [[nodiscard]] bool isAlreadySubmitted() const { return m_code == QLatin1String("BLOCK_ALREADY_SUBMITTED"); }
    [[nodiscard]] bool isResultNotReleased() const { return m_code == QLatin1String("RESULT_NOT_RELEASED"); }
    [[nodiscard]] bool is(const char *code) const { return m_code == QLatin1String(code); }

    // "ExamApiException(CODE, status: 409)", "null" for a missing status.
    [[nodiscard]] QString toString() const;

    [[nodiscard]] static ExamApiException invalidResponse() { return {invalidResponseCode, std::nullopt}; }

private:
    QString m_code;
    std::optional<int> m_status;
};

// The text id the exam day shows for a business code: one of its own for the four codes that
// have one, else the generic text.
[[nodiscard]] QString examDayErrorKey(const QString &code);

} // namespace vesk
