#pragma once

#include "features/exam_day/domain/entities/exam_session_summary.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace vesk {

// The three timed blocks of an exam attempt; Sprechen has a page of its own and no block.
enum class ExamBlockId { LesenSprachbausteine, Hoeren, Schreiben };
enum class ExamBlockState { NotStarted, Running, Expired, Submitted };

// "LESEN_SPRACHBAUSTEINE", "HOEREN", "SCHREIBEN": the name in paths, routes and stored keys.
[[nodiscard]] QString examBlockWireId(ExamBlockId block);
// Exactly one of the three wire ids (case counts), else nothing.
[[nodiscard]] std::optional<ExamBlockId> tryParseExamBlockId(const QJsonValue &value);
// The text of the value, then "RUNNING" / "EXPIRED" / "SUBMITTED"; anything else is not started.
[[nodiscard]] ExamBlockState parseExamBlockState(const QJsonValue &value);

// A block's answers: question key ("HOEREN_1", "LESEN_2", "SPRACHBAUSTEINE_1", "SCHREIBEN_1") to
// its fields. The app writes texts; values the server sent stay as they are and go back unchanged.
using ExamAnswers = QMap<QString, QJsonObject>;

namespace exam_answers {
// An object's entries by key; a value that is no object becomes an empty one. Anything but an
// object is an empty map.
[[nodiscard]] ExamAnswers fromJson(const QJsonValue &value);
[[nodiscard]] QJsonObject toJson(const ExamAnswers &answers);
} // namespace exam_answers

// One block of an attempt, as the attempt lists it.
struct ExamBlockView {
    ExamBlockId block = ExamBlockId::LesenSprachbausteine;
    int position = 0;
    int minutes = 0;
    ExamBlockState state = ExamBlockState::NotStarted;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> deadlineAt;
    int remainingSeconds = 0;

    // Nothing when "block" names none of the three blocks.
    [[nodiscard]] static std::optional<ExamBlockView> fromJson(const QJsonObject &json);

    bool operator==(const ExamBlockView &) const = default;
};

// The learner's attempt of a session, its blocks sorted by position.
struct ExamAttempt {
    QString attemptId;
    QString sessionId;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> submittedAt;
    std::optional<QDateTime> serverNow;
    QList<ExamBlockView> blocks;
    ExamGradingTier gradingTier = ExamGradingTier::Manual;

    // The first block not yet submitted, in position order.
    [[nodiscard]] std::optional<ExamBlockView> nextBlock() const;
    [[nodiscard]] std::optional<ExamBlockView> blockById(ExamBlockId block) const;

    // Total. "id", else "attemptId"; blocks that are no objects or name no known block are dropped.
    [[nodiscard]] static ExamAttempt fromJson(const QJsonObject &json);

    bool operator==(const ExamAttempt &) const = default;
};

// The answer to a block's start.
struct ExamBlockTimer {
    ExamBlockId block = ExamBlockId::LesenSprachbausteine;
    QDateTime deadlineAt;
    QDateTime serverNow;
    std::optional<QDateTime> startedAt;
    int remainingSeconds = 0;

    // Nothing without a known "block", a readable "deadlineAt" and a readable "serverNow".
    [[nodiscard]] static std::optional<ExamBlockTimer> fromJson(const QJsonObject &json);

    bool operator==(const ExamBlockTimer &) const = default;
};

struct ExamListeningQuestion {
    QString id;
    QString prompt;
    bool operator==(const ExamListeningQuestion &) const = default;
};

// One recording of the Hören block with its questions.
struct ExamListeningTeil {
    QString audioId;
    QList<ExamListeningQuestion> questions;
    int playsAllowed = 1; // for display; the server counts the plays
    QString imagePath;

    [[nodiscard]] static ExamListeningTeil fromJson(const QJsonObject &json);

    bool operator==(const ExamListeningTeil &) const = default;
};

// The paper of one block, with the answers the server holds and its clock.
struct ExamBlockContent {
    ExamBlockId block = ExamBlockId::LesenSprachbausteine;
    QJsonObject sections; // "LESEN", "SPRACHBAUSTEINE", "HOEREN", "SCHREIBEN"
    ExamAnswers savedAnswers;
    QDateTime deadlineAt;
    QDateTime serverNow;
    int remainingSeconds = 0;

    // The Teile of "HOEREN" in paper order; empty when it is no list.
    [[nodiscard]] QList<ExamListeningTeil> listeningTeile() const;

    // Nothing without a known "block", a readable "deadlineAt" and a readable "serverNow".
    [[nodiscard]] static std::optional<ExamBlockContent> fromJson(const QJsonObject &json);

    bool operator==(const ExamBlockContent &) const = default;
};

// One play granted by the server.
struct ExamAudioPlay {
    QString audioId;
    QString url;
    int playsRemaining = 0;
    std::optional<QDateTime> expiresAt;

    [[nodiscard]] static ExamAudioPlay fromJson(const QJsonObject &json);

    bool operator==(const ExamAudioPlay &) const = default;
};

struct ExamSectionScore {
    QString skill;
    QString teil;
    std::optional<int> score;
    bool pending = false;

    [[nodiscard]] static ExamSectionScore fromJson(const QJsonObject &json);

    bool operator==(const ExamSectionScore &) const = default;
};

// The answer to a block's submission. `late`: the server had closed the block and graded the
// answers saved in time.
struct ExamBlockSubmitResult {
    ExamBlockId block = ExamBlockId::LesenSprachbausteine;
    QList<ExamSectionScore> sections;
    std::optional<QDateTime> submittedAt;
    bool late = false;

    // Nothing without a known "block".
    [[nodiscard]] static std::optional<ExamBlockSubmitResult> fromJson(const QJsonObject &json);

    bool operator==(const ExamBlockSubmitResult &) const = default;
};

} // namespace vesk
