/*
 * Builds the correction rows of one Teil by finding its slot in the payload and letting the
 * variant's type pick the matching rowsOf overload. Each overload first maps answer ids to labels,
 * then walks the items in order and writes one row per item. Verdicts compare ids, while labels
 * serve only for display, so two choices with the same wording are still told apart.
 */
#include "features/reading/utils/reading_corrections.h"

#include <QHash>
#include <QtGlobal>

#include <optional>
#include <variant>

namespace vesk {

namespace {

constexpr qsizetype promptLimit = 80;

using Labels = QHash<QString, QString>;

// A missing, null or empty id shows the no-answer text; an id without a label shows itself.
QString labelOf(const std::optional<QString> &id, const Labels &labels, const ReadingCorrectionTexts &texts)
{
    // Both a learner's skipped answer and an item without an expected answer end up here, so
    // either column can show this text.
    if (!id || id->isEmpty())
        return texts.noAnswer;
    return labels.value(*id, *id);
}

// Trimmed, the fallback when empty, cut after the limit with an ellipsis.
QString shortPrompt(const QString &text, int position, const ReadingCorrectionTexts &texts)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return texts.itemFallback(position);
    // The size counts UTF-16 units after trimming: 80 stay whole, while 81 become the first 80
    // plus the ellipsis.
    if (trimmed.size() > promptLimit)
        return trimmed.left(promptLimit) + QChar(0x2026);
    return trimmed;
}

// An item without an entry gives nullopt rather than an empty string, which matchRow relies on to
// tell "no solution known" from a solution.
std::optional<QString> expectedOf(const QMap<QString, QString> &matches, const QString &itemId)
{
    const auto it = matches.constFind(itemId);
    return it == matches.cend() ? std::nullopt : std::optional<QString>(*it);
}

// The has_value check matters when an item has neither an answer nor an expected entry: two empty
// optionals compare equal, and the row would otherwise count as correct.
ReadingCorrectionItem matchRow(const QString &prompt, const std::optional<QString> &answer,
    const std::optional<QString> &expected, const Labels &labels, const ReadingCorrectionTexts &texts)
{
    return ReadingCorrectionItem{
        .prompt = prompt,
        .userAnswerLabel = labelOf(answer, labels, texts),
        .expectedAnswerLabel = labelOf(expected, labels, texts),
        .isCorrect = expected.has_value() && answer == expected,
    };
}

QList<ReadingCorrectionItem> rowsOf(
    const ReadingTeil1 &teil, const ReadingAnswerMap &answers, const ReadingCorrectionTexts &texts)
{
    Labels labels;
    for (const auto &title : teil.titles)
        labels.insert(title.id, title.content);
    QList<ReadingCorrectionItem> rows;
    int position = 0;
    for (const auto &text : teil.texts) {
        // Counts every text, not just the blank ones, so the fallback number is the place in the
        // Teil: a blank second text gets itemFallback(2).
        ++position;
        rows.append(matchRow(shortPrompt(text.displayBody(), position, texts), answers.find(text.id),
            expectedOf(teil.correctMatches, text.id), labels, texts));
    }
    return rows;
}

QList<ReadingCorrectionItem> rowsOf(
    const ReadingTeil2 &teil, const ReadingAnswerMap &answers, const ReadingCorrectionTexts &texts)
{
    QList<ReadingCorrectionItem> rows;
    int position = 0;
    for (const auto &question : teil.questions) {
        ++position;
        // Built anew for each question, so option ids need to be unique only within their
        // question; with one shared table, a later question's "a" would replace the label of an
        // earlier "a".
        Labels labels;
        for (const auto &option : question.options)
            labels.insert(option.id, option.content);
        const std::optional<QString> answer = answers.find(question.id);
        // An empty id counts as unanswered, in line with labelOf, so it cannot be correct.
        const bool answered = answer && !answer->isEmpty();
        rows.append(ReadingCorrectionItem{
            .prompt = question.content.trimmed().isEmpty() ? texts.itemFallback(position) : question.content,
            .userAnswerLabel = labelOf(answer, labels, texts),
            .expectedAnswerLabel = labelOf(question.correctOptionId, labels, texts),
            .isCorrect = answered && *answer == question.correctOptionId,
        });
    }
    return rows;
}

QList<ReadingCorrectionItem> rowsOf(
    const ReadingTeil3 &teil, const ReadingAnswerMap &answers, const ReadingCorrectionTexts &texts)
{
    Labels labels;
    // An announcement with a blank title is labelled by its id, so its row does not show an empty
    // answer.
    for (const auto &announcement : teil.announcements)
        labels.insert(announcement.id, announcement.title.trimmed().isEmpty() ? announcement.id : announcement.title);
    QList<ReadingCorrectionItem> rows;
    int position = 0;
    for (const auto &situation : teil.situations) {
        ++position;
        rows.append(matchRow(shortPrompt(situation.content, position, texts), answers.find(situation.id),
            expectedOf(teil.correctMatches, situation.id), labels, texts));
    }
    return rows;
}

} // namespace

ReadingCorrectionTexts ReadingCorrectionTexts::current()
{
    // The fallback is looked up each time a row needs it, the no-answer text once, here.
    return {[](int position) { return qtTrId("readingCorrectionItemFallback").arg(position); },
        qtTrId("readingCorrectionNoAnswer")};
}

QList<ReadingCorrectionItem> buildReadingCorrections(const ReadingAnswerMap &answers,
    const ReadingCorrectionTexts &texts, const ReadingExercisePayload &payload, const QString &teilId)
{
    const auto slot = payload.slotById(teilId);
    if (!slot)
        return {};
    return std::visit([&](const auto &teil) { return rowsOf(teil, answers, texts); }, slot->data);
}

} // namespace vesk
