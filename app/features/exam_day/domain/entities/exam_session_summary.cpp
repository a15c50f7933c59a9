#include "features/exam_day/domain/entities/exam_session_summary.h"

#include "shared/models/model_text.h"
#include "shared/utils/iso_date_time.h"
#include "shared/utils/json_values.h"

namespace vesk {

ExamSessionStatus parseExamSessionStatus(const QJsonValue &value)
{
    const QString text = json::looseText(value);
    if (text == QLatin1String("DRAFT"))
        return ExamSessionStatus::Draft;
    if (text == QLatin1String("SCHEDULED"))
        return ExamSessionStatus::Scheduled;
    if (text == QLatin1String("OPEN"))
        return ExamSessionStatus::Open;
    if (text == QLatin1String("CANCELLED"))
        return ExamSessionStatus::Cancelled;
    return ExamSessionStatus::Closed;
}

QString examSessionStatusWireName(ExamSessionStatus status)
{
    switch (status) {
    case ExamSessionStatus::Draft:
        return QStringLiteral("DRAFT");
    case ExamSessionStatus::Scheduled:
        return QStringLiteral("SCHEDULED");
    case ExamSessionStatus::Open:
        return QStringLiteral("OPEN");
    case ExamSessionStatus::Cancelled:
        return QStringLiteral("CANCELLED");
    case ExamSessionStatus::Closed:
        break;
    }
    return QStringLiteral("CLOSED");
}

ExamGradingTier parseExamGradingTier(const QJsonValue &value)
{
    return value.isString() && value.toString() == QLatin1String("AI") ? ExamGradingTier::Ai : ExamGradingTier::Manual;
}

QString examGradingTierWireName(ExamGradingTier tier)
{
    return tier == ExamGradingTier::Ai ? QStringLiteral("AI") : QStringLiteral("MANUAL");
}

ExamSessionSummary ExamSessionSummary::fromJson(const QJsonObject &json)
{
    ExamSessionSummary session;
    session.sessionId = json::looseText(
        json::firstPresent(json, {QStringLiteral("sessionId"), QStringLiteral("id")}).value_or(QJsonValue()));
    session.name = json::looseText(json.value(QStringLiteral("name")));
    session.level = json::looseText(json.value(QStringLiteral("level")));
    session.status = parseExamSessionStatus(json.value(QStringLiteral("status")));
    session.opensAt = json::looseDate(json.value(QStringLiteral("opensAt")));
    session.closesAt = json::looseDate(json.value(QStringLiteral("closesAt")));
    if (const QJsonValue attemptId = json.value(QStringLiteral("attemptId"));
        attemptId.isString() && !attemptId.toString().isEmpty())
        session.attemptId = attemptId.toString();
    session.submittedAt = json::looseDate(json.value(QStringLiteral("submittedAt")));
    session.gradingTier = parseExamGradingTier(json.value(QStringLiteral("gradingTier")));
    return session;
}

QJsonObject ExamSessionSummary::toJson() const
{
    QJsonObject json{
        {QStringLiteral("sessionId"), sessionId},
        {QStringLiteral("name"), name},
        {QStringLiteral("level"), level},
        {QStringLiteral("status"), examSessionStatusWireName(status)},
        {QStringLiteral("gradingTier"), examGradingTierWireName(gradingTier)},
    };
    if (opensAt)
        json.insert(QStringLiteral("opensAt"), toUtcIsoString(*opensAt));
    if (closesAt)
        json.insert(QStringLiteral("closesAt"), toUtcIsoString(*closesAt));
    if (hasAttempt())
        json.insert(QStringLiteral("attemptId"), *attemptId);
    if (submittedAt)
        json.insert(QStringLiteral("submittedAt"), toUtcIsoString(*submittedAt));
    return json;
}

QVariant ExamSessionSummary::qmlOpensAt() const
{
    return model_text::variant(opensAt);
}
QVariant ExamSessionSummary::qmlClosesAt() const
{
    return model_text::variant(closesAt);
}
QVariant ExamSessionSummary::qmlSubmittedAt() const
{
    return model_text::variant(submittedAt);
}
QVariant ExamSessionSummary::qmlAttemptId() const
{
    return model_text::variant(attemptId);
}

} // namespace vesk
