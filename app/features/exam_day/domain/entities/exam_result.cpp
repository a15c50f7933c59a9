#include "features/exam_day/domain/entities/exam_result.h"

#include "shared/models/model_text.h"
#include "shared/utils/iso_date_time.h"
#include "shared/utils/json_values.h"

#include <QJsonArray>

namespace vesk {

ExamOutcome parseExamOutcome(const QJsonValue &value)
{
    const QString text = json::looseText(value);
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
        .points = json::looseNumber(json.value(QStringLiteral("points"))).value_or(0),
        .maxPoints = json::looseNumber(json.value(QStringLiteral("maxPoints"))).value_or(0),
        .percent = json::looseNumber(json.value(QStringLiteral("percent"))).value_or(0),
        .passed = json::isTrue(json.value(QStringLiteral("passed"))),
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
        .skill = json::looseText(json.value(QStringLiteral("skill"))),
        .teil = json::looseInt(json.value(QStringLiteral("teil"))).value_or(0),
        .points = json::looseNumber(json.value(QStringLiteral("points"))),
        .maxPoints = json::looseNumber(json.value(QStringLiteral("maxPoints"))).value_or(0),
        .percent = json::looseNumber(json.value(QStringLiteral("percent"))),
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
    result.attemptId = json::looseText(json.value(QStringLiteral("attemptId")));
    result.releasedAt = json::looseDate(json.value(QStringLiteral("releasedAt")));
    for (const auto &section : json::looseObjects(json.value(QStringLiteral("sections"))))
        result.sections.append(ExamSectionResult::fromJson(section));
    result.written = ExamHalfResult::fromJson(json::looseObject(json.value(QStringLiteral("written"))));
    result.oral = ExamHalfResult::fromJson(json::looseObject(json.value(QStringLiteral("oral"))));
    result.outcome = parseExamOutcome(json.value(QStringLiteral("outcome")));
    for (const auto &item : json.value(QStringLiteral("awaiting")).toArray())
        result.awaiting.append(json::looseText(item));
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
        json.insert(QStringLiteral("releasedAt"), toUtcIsoString(*releasedAt));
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
