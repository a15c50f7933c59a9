#include "features/exam_day/domain/entities/exam_block.h"

#include "shared/utils/json_values.h"

#include <algorithm>

namespace vesk {

namespace {

std::optional<QDateTime> dateOf(const QJsonObject &json, const char *key)
{
    return json::looseDate(json.value(QLatin1String(key)));
}

int intOf(const QJsonObject &json, const char *key, int fallback = 0)
{
    return json::looseInt(json.value(QLatin1String(key))).value_or(fallback);
}

} // namespace

QString examBlockWireId(ExamBlockId block)
{
    switch (block) {
    case ExamBlockId::LesenSprachbausteine:
        return QStringLiteral("LESEN_SPRACHBAUSTEINE");
    case ExamBlockId::Hoeren:
        return QStringLiteral("HOEREN");
    case ExamBlockId::Schreiben:
        break;
    }
    return QStringLiteral("SCHREIBEN");
}

std::optional<ExamBlockId> tryParseExamBlockId(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    for (auto block : {ExamBlockId::LesenSprachbausteine, ExamBlockId::Hoeren, ExamBlockId::Schreiben}) {
        if (value.toString() == examBlockWireId(block))
            return block;
    }
    return std::nullopt;
}

ExamBlockState parseExamBlockState(const QJsonValue &value)
{
    const QString text = json::looseText(value);
    if (text == QLatin1String("RUNNING"))
        return ExamBlockState::Running;
    if (text == QLatin1String("EXPIRED"))
        return ExamBlockState::Expired;
    if (text == QLatin1String("SUBMITTED"))
        return ExamBlockState::Submitted;
    return ExamBlockState::NotStarted;
}

ExamAnswers exam_answers::fromJson(const QJsonValue &value)
{
    ExamAnswers answers;
    const QJsonObject object = value.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        answers.insert(it.key(), it.value().toObject());
    return answers;
}

QJsonObject exam_answers::toJson(const ExamAnswers &answers)
{
    QJsonObject object;
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

std::optional<ExamBlockView> ExamBlockView::fromJson(const QJsonObject &json)
{
    const auto block = tryParseExamBlockId(json.value(QStringLiteral("block")));
    if (!block)
        return std::nullopt;
    return ExamBlockView{
        .block = *block,
        .position = intOf(json, "position"),
        .minutes = intOf(json, "minutes"),
        .state = parseExamBlockState(json.value(QStringLiteral("state"))),
        .startedAt = dateOf(json, "startedAt"),
        .deadlineAt = dateOf(json, "deadlineAt"),
        .remainingSeconds = intOf(json, "remainingSeconds"),
    };
}

std::optional<ExamBlockView> ExamAttempt::nextBlock() const
{
    for (const auto &view : blocks) {
        if (view.state != ExamBlockState::Submitted)
            return view;
    }
    return std::nullopt;
}

std::optional<ExamBlockView> ExamAttempt::blockById(ExamBlockId block) const
{
    for (const auto &view : blocks) {
        if (view.block == block)
            return view;
    }
    return std::nullopt;
}

ExamAttempt ExamAttempt::fromJson(const QJsonObject &json)
{
    ExamAttempt attempt;
    attempt.attemptId = json::looseText(
        json::firstPresent(json, {QStringLiteral("id"), QStringLiteral("attemptId")}).value_or(QJsonValue()));
    attempt.sessionId = json::looseText(json.value(QStringLiteral("sessionId")));
    attempt.startedAt = dateOf(json, "startedAt");
    attempt.submittedAt = dateOf(json, "submittedAt");
    attempt.serverNow = dateOf(json, "serverNow");
    for (const auto &item : json::looseObjects(json.value(QStringLiteral("blocks")))) {
        if (auto view = ExamBlockView::fromJson(item))
            attempt.blocks.append(*view);
    }
    // Stable: blocks at the same position keep the server's order.
    std::stable_sort(attempt.blocks.begin(), attempt.blocks.end(),
        [](const ExamBlockView &a, const ExamBlockView &b) { return a.position < b.position; });
    attempt.gradingTier = parseExamGradingTier(json.value(QStringLiteral("gradingTier")));
    return attempt;
}

std::optional<ExamBlockTimer> ExamBlockTimer::fromJson(const QJsonObject &json)
{
    const auto block = tryParseExamBlockId(json.value(QStringLiteral("block")));
    const auto deadlineAt = dateOf(json, "deadlineAt");
    const auto serverNow = dateOf(json, "serverNow");
    if (!block || !deadlineAt || !serverNow)
        return std::nullopt;
    return ExamBlockTimer{*block, *deadlineAt, *serverNow, dateOf(json, "startedAt"), intOf(json, "remainingSeconds")};
}

ExamListeningTeil ExamListeningTeil::fromJson(const QJsonObject &json)
{
    ExamListeningTeil teil;
    teil.audioId = json::looseText(json.value(QStringLiteral("audioId")));
    for (const auto &question : json::looseObjects(json.value(QStringLiteral("questions")))) {
        teil.questions.append({json::looseText(question.value(QStringLiteral("id"))),
            json::looseText(question.value(QStringLiteral("prompt")))});
    }
    teil.playsAllowed = intOf(json, "playsAllowed", 1);
    teil.imagePath = json::looseText(json.value(QStringLiteral("imagePath")));
    return teil;
}

QList<ExamListeningTeil> ExamBlockContent::listeningTeile() const
{
    QList<ExamListeningTeil> teile;
    for (const auto &item : json::looseObjects(sections.value(QStringLiteral("HOEREN"))))
        teile.append(ExamListeningTeil::fromJson(item));
    return teile;
}

std::optional<ExamBlockContent> ExamBlockContent::fromJson(const QJsonObject &json)
{
    const auto block = tryParseExamBlockId(json.value(QStringLiteral("block")));
    const auto deadlineAt = dateOf(json, "deadlineAt");
    const auto serverNow = dateOf(json, "serverNow");
    if (!block || !deadlineAt || !serverNow)
        return std::nullopt;
    return ExamBlockContent{
        .block = *block,
        .sections = json::looseObject(json.value(QStringLiteral("sections"))),
        .savedAnswers = exam_answers::fromJson(json.value(QStringLiteral("savedAnswers"))),
        .deadlineAt = *deadlineAt,
        .serverNow = *serverNow,
        .remainingSeconds = intOf(json, "remainingSeconds"),
    };
}

ExamAudioPlay ExamAudioPlay::fromJson(const QJsonObject &json)
{
    return ExamAudioPlay{
        .audioId = json::looseText(json.value(QStringLiteral("audioId"))),
        .url = json::looseText(json.value(QStringLiteral("url"))),
        .playsRemaining = intOf(json, "playsRemaining"),
        .expiresAt = dateOf(json, "expiresAt"),
    };
}

ExamSectionScore ExamSectionScore::fromJson(const QJsonObject &json)
{
    return ExamSectionScore{
        .skill = json::looseText(json.value(QStringLiteral("skill"))),
        .teil = json::looseText(json.value(QStringLiteral("teil"))),
        .score = json::truncatedInt(json.value(QStringLiteral("score"))),
        .pending = json::isTrue(json.value(QStringLiteral("pending"))),
    };
}

std::optional<ExamBlockSubmitResult> ExamBlockSubmitResult::fromJson(const QJsonObject &json)
{
    const auto block = tryParseExamBlockId(json.value(QStringLiteral("block")));
    if (!block)
        return std::nullopt;
    ExamBlockSubmitResult result;
    result.block = *block;
    for (const auto &section : json::looseObjects(json.value(QStringLiteral("sections"))))
        result.sections.append(ExamSectionScore::fromJson(section));
    result.submittedAt = dateOf(json, "submittedAt");
    result.late = json::isTrue(json.value(QStringLiteral("late")));
    return result;
}

} // namespace vesk
