#include "features/exam_day/domain/entities/exam_result.h"

#include "features/exam_day/domain/entities/exam_json_values.h"
#include "shared/models/model_text.h"
#include "shared/utils/json_values.h"

#include <QJsonArray>

namespace vesk {

ExamOutcome parseExamOutcome(const QJsonValue &value)
{
    const QString text = exam_json::text(value);
    if (text == QLatin1String("PASSED"))
        return ExamOutcome::Passed;
    if (text == QLatin1String("FAILED"))
        return ExamOutcome::Failed;
    return ExamOutcome::Incomplete;
}

QString examOutcomeWireName(ExamOutcome outcome)
{
    switch (outcome) {
    case ExamOutcome::Passed:
        return QStringLiteral("PASSED");
    case ExamOutcome::Failed:
        return QStringLiteral("FAILED");
    case ExamOutcome::Incomplete:
        break;
    }
    return QStringLiteral("INCOMPLETE");
}

ExamHalfResult ExamHalfResult::fromJson(const QJsonObject &json)
{
    return ExamHalfResult{
        .points = exam_json::number(json.value(QStringLiteral("points"))).value_or(0),
        .maxPoints = exam_json::number(json.value(QStringLiteral("maxPoints"))).value_or(0),
        .percent = exam_json::number(json.value(QStringLiteral("percent"))).value_or(0),
        .passed = exam_json::flag(json.value(QStringLiteral("passed"))),
    };
}

QJsonObject ExamHalfResult::toJson() const
{
    return QJsonObject{
        {QStringLiteral("points"), points},
        {QStringLiteral("maxPoints"), maxPoints},
        {QStringLiteral("percent"), percent},
        {QStringLiteral("passed"), passed},
    };
}

ExamSectionResult ExamSectionResult::fromJson(const QJsonObject &json)
{
    return ExamSectionResult{
        .skill = exam_json::text(json.value(QStringLiteral("skill"))),
        .teil = exam_json::integer(json.value(QStringLiteral("teil"))),
        .points = exam_json::number(json.value(QStringLiteral("points"))),
        .maxPoints = exam_json::number(json.value(QStringLiteral("maxPoints"))).value_or(0),
        .percent = exam_json::number(json.value(QStringLiteral("percent"))),
    };
}

QJsonObject ExamSectionResult::toJson() const
{
    QJsonObject json{
        {QStringLiteral("skill"), skill},
        {QStringLiteral("teil"), teil},
        {QStringLiteral("maxPoints"), maxPoints},
    };
    if (points)
        json.insert(QStringLiteral("points"), *points);
    if (percent)
        json.insert(QStringLiteral("percent"), *percent);
    return json;
}

QVariant ExamSectionResult::qmlPoints() const
{
    return model_text::variant(points);
}
QVariant ExamSectionResult::qmlPercent() const
{
    return model_text::variant(percent);
}

ExamResult ExamResult::fromJson(const QJsonObject &json)
{
    ExamResult result;
    result.attemptId = exam_json::text(json.value(QStringLiteral("attemptId")));
    result.releasedAt = exam_json::date(json.value(QStringLiteral("releasedAt")));
    for (const auto &section : json.value(QStringLiteral("sections")).toArray()) {
        if (section.isObject())
            result.sections.append(ExamSectionResult::fromJson(section.toObject()));
    }
    result.written = ExamHalfResult::fromJson(exam_json::object(json.value(QStringLiteral("written"))));
    result.oral = ExamHalfResult::fromJson(exam_json::object(json.value(QStringLiteral("oral"))));
    result.outcome = parseExamOutcome(json.value(QStringLiteral("outcome")));
    for (const auto &item : json.value(QStringLiteral("awaiting")).toArray())
        result.awaiting.append(exam_json::text(item));
    return result;
}

QJsonObject ExamResult::toJson() const
{
    QJsonObject json{
        {QStringLiteral("attemptId"), attemptId},
        {QStringLiteral("sections"), json::arrayOf(sections)},
        {QStringLiteral("written"), written.toJson()},
        {QStringLiteral("oral"), oral.toJson()},
        {QStringLiteral("outcome"), examOutcomeWireName(outcome)},
        {QStringLiteral("awaiting"), json::stringArray(awaiting)},
    };
    if (releasedAt)
        json.insert(QStringLiteral("releasedAt"), exam_json::dateText(*releasedAt));
    return json;
}

QVariant ExamResult::qmlReleasedAt() const
{
    return model_text::variant(releasedAt);
}
QVariantList ExamResult::qmlSections() const
{
    return json::variantList(sections);
}

QJsonObject ExamResultQuery::toJson() const
{
    if (!isReleased())
        return QJsonObject{{QStringLiteral("status"), QStringLiteral("awaitingRelease")}};
    return QJsonObject{
        {QStringLiteral("status"), QStringLiteral("released")}, {QStringLiteral("result"), result().toJson()}};
}

std::optional<ExamResultQuery> ExamResultQuery::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    const QJsonValue status = object.value(QStringLiteral("status"));
    if (status == QJsonValue(QStringLiteral("awaitingRelease")))
        return awaitingRelease();
    const QJsonValue result = object.value(QStringLiteral("result"));
    if (status == QJsonValue(QStringLiteral("released")) && result.isObject())
        return released(ExamResult::fromJson(result.toObject()));
    return std::nullopt;
}

} // namespace vesk
