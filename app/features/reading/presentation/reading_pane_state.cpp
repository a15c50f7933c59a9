/*
 * Turns a Teil, the answers, the waiting picks and the review flag into maps that the panes can
 * show as they are. Each setter ignores an equal value; otherwise it stores the new one, emits its
 * own signal and rebuilds all cards. In Teil 1 and 3 an answer leads from an item to its target,
 * as correctMatches does: a source card looks up its single link, while an answer card gathers the
 * items that point to it. Teil 2 has no source cards, only the e-mail and one answer card per
 * question.
 */
#include "features/reading/presentation/reading_pane_state.h"

#include "features/reading/utils/reading_labels.h"

#include <QVariantList>

namespace vesk {

namespace {

// The two overloads let addVerdict serve both Teile: the type of the target list decides which
// lookup gives the letter.
QString letterOf(const QList<ReadingTitleItem> &titles, const QString &id)
{
    return readingLesenTeil1TitleIdToLetter(titles, id);
}

QString letterOf(const QList<ReadingAnnouncementItem> &announcements, const QString &id)
{
    return readingLesenTeil3AnnouncementIdToLetter(announcements, id);
}

// The item ids the answers link to `targetId`, in the answers' order, and whether one of them
// is linked wrongly (its correct match is another target, or none).
struct Links {
    QStringList ids;
    bool anyWrong = false;
};

// Several items may point to one target, and a single bad link marks the whole target. With
// answers 1 → b and 3 → b and the correct matches 1 → b and 3 → d, target b gets the ids 1 and 3
// and anyWrong is true.
Links linksTo(const ReadingAnswerMap &answers, const QString &targetId, const QMap<QString, QString> &correctMatches)
{
    Links links;
    for (const auto &[itemId, chosenId] : answers.entries()) {
        if (chosenId != targetId)
            continue;
        links.ids.append(itemId);
        const auto expected = correctMatches.constFind(itemId);
        if (expected == correctMatches.cend() || *expected != targetId)
            links.anyWrong = true;
    }
    return links;
}

// The review line or the "selected" letter of a text or situation.
template <typename Targets>
void addVerdict(QVariantMap &card, const QString &itemId, const ReadingAnswerMap &answers,
    const QMap<QString, QString> &correctMatches, const Targets &targets, bool review)
{
    // An unanswered item becomes the empty string, which the tests below treat as "nothing
    // chosen".
    const QString chosen = answers.find(itemId).value_or(QString());
    const auto expected = correctMatches.constFind(itemId);
    // Guards every later use of *expected, which must not be read at the end of the map. An item
    // whose match is absent or empty gets no review line and keeps its selected letter even in
    // review.
    const bool hasExpected = expected != correctMatches.cend() && !expected->isEmpty();
    const bool showReview = review && hasExpected;
    card.insert(QStringLiteral("showReview"), showReview);
    // An unanswered item is never correct. With b chosen and d expected, review gives
    // reviewCorrect false, the letters of both b and d, and an empty selectedLetter.
    card.insert(QStringLiteral("reviewCorrect"), showReview && !chosen.isEmpty() && chosen == *expected);
    card.insert(QStringLiteral("chosenLabel"), chosen.isEmpty() ? QString() : letterOf(targets, chosen));
    // Filled in outside review as well, so a view has to look at showReview before showing it.
    card.insert(QStringLiteral("expectedLabel"), hasExpected ? letterOf(targets, *expected) : QString());
    card.insert(
        QStringLiteral("selectedLetter"), !showReview && !chosen.isEmpty() ? letterOf(targets, chosen) : QString());
}

// The symbol on an answer card. "Wrong" comes from the links, so in review a target that nothing
// was linked to gets "check".
QString statusOf(bool review, bool wrong)
{
    if (!review)
        return QStringLiteral("chevron");
    return wrong ? QStringLiteral("cancel") : QStringLiteral("check");
}

} // namespace

QVariant ReadingPaneState::teilValue() const
{
    // An unset Teil becomes an invalid QVariant, which is undefined in QML, and not a wrapped
    // monostate.
    return std::visit(
        [](const auto &teil) -> QVariant {
            if constexpr (std::is_same_v<std::decay_t<decltype(teil)>, std::monostate>)
                return QVariant();
            else
                return QVariant::fromValue(teil);
        },
        m_teil);
}

// Compares exact metatypes, without conversion. Anything else, such as the invalid value the
// controller gives without a slot, clears the Teil and so empties the panes.
void ReadingPaneState::setTeilValue(const QVariant &teil)
{
    if (teil.metaType() == QMetaType::fromType<ReadingTeil1>())
        setTeil(teil.value<ReadingTeil1>());
    else if (teil.metaType() == QMetaType::fromType<ReadingTeil2>())
        setTeil(teil.value<ReadingTeil2>());
    else if (teil.metaType() == QMetaType::fromType<ReadingTeil3>())
        setTeil(teil.value<ReadingTeil3>());
    else
        setTeil(std::monostate());
}

void ReadingPaneState::setTeil(Teil teil)
{
    if (teil == m_teil)
        return;
    m_teil = std::move(teil);
    // Emitted before the cards are rebuilt, as in the other setters: a handler of this signal
    // still sees the old cards, and the new ones are ready with cardsChanged.
    Q_EMIT teilChanged();
    rebuild();
}

// Accepts the answer map itself, a list of [item, target] pairs, or a plain map. Only the first
// two carry the learner's order: the pairs ["2", "a"], ["1", "c"] are inserted with 2 first, while
// a QVariantMap is sorted by key and gives 1 first. That order shows in the linked ids on the
// answer cards.
ReadingAnswerMap ReadingPaneState::answersFrom(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<ReadingAnswerMap>())
        return value.value<ReadingAnswerMap>();
    ReadingAnswerMap answers;
    if (value.metaType() == QMetaType::fromType<QVariantList>()) {
        for (const auto &pair : value.toList()) {
            const QVariantList entry = pair.toList();
            // An entry that is not a pair is skipped and the others still count.
            if (entry.size() == 2)
                answers.insert(entry.at(0).toString(), entry.at(1).toString());
        }
        return answers;
    }
    const QVariantMap map = value.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        answers.insert(it.key(), it.value().toString());
    return answers;
}

void ReadingPaneState::setAnswersValue(const QVariant &answers)
{
    setAnswers(answersFrom(answers));
}

void ReadingPaneState::setAnswers(const ReadingAnswerMap &answers)
{
    if (answers == m_answers)
        return;
    m_answers = answers;
    Q_EMIT answersChanged();
    rebuild();
}

void ReadingPaneState::setSelectedSourceId(const QString &id)
{
    if (id == m_selectedSourceId)
        return;
    m_selectedSourceId = id;
    Q_EMIT inputsChanged();
    rebuild();
}

void ReadingPaneState::setSelectedAnswerId(const QString &id)
{
    if (id == m_selectedAnswerId)
        return;
    m_selectedAnswerId = id;
    Q_EMIT inputsChanged();
    rebuild();
}

void ReadingPaneState::setReview(bool review)
{
    if (review == m_review)
        return;
    m_review = review;
    Q_EMIT inputsChanged();
    rebuild();
}

// Clears everything first, so that nothing of another kind of Teil stays behind; only Teil 2 fills
// the e-mail. With no Teil set the lists stay empty, and the signal still goes out so that the
// panes empty too.
void ReadingPaneState::rebuild()
{
    m_sourceCards.clear();
    m_answerCards.clear();
    m_email.clear();
    if (const auto *teil1 = std::get_if<ReadingTeil1>(&m_teil))
        buildTeil1(*teil1);
    else if (const auto *teil2 = std::get_if<ReadingTeil2>(&m_teil))
        buildTeil2(*teil2);
    else if (const auto *teil3 = std::get_if<ReadingTeil3>(&m_teil))
        buildTeil3(*teil3);
    Q_EMIT cardsChanged();
}

void ReadingPaneState::buildTeil1(const ReadingTeil1 &teil)
{
    for (const auto &text : teil.texts) {
        // Text "1" gets the title "1.". A von or an of nothing but spaces becomes empty, and the
        // highlight of a waiting pick is dropped in review.
        QVariantMap card{
            {QStringLiteral("id"), text.id},
            {QStringLiteral("title"), text.id + QLatin1Char('.')},
            {QStringLiteral("von"), text.von.trimmed().isEmpty() ? QString() : text.von},
            {QStringLiteral("an"), text.an.trimmed().isEmpty() ? QString() : text.an},
            {QStringLiteral("body"), text.displayBody()},
            {QStringLiteral("selected"), !m_review && !m_selectedSourceId.isEmpty() && text.id == m_selectedSourceId},
        };
        addVerdict(card, text.id, m_answers, teil.correctMatches, teil.titles, m_review);
        m_sourceCards.append(card);
    }
    for (const auto &title : teil.titles) {
        const Links links = linksTo(m_answers, title.id, teil.correctMatches);
        // Stays false while the learner is answering, so a wrong link does not show before the
        // check.
        const bool wrong = m_review && links.anyWrong;
        m_answerCards.append(QVariantMap{
            {QStringLiteral("id"), title.id},
            {QStringLiteral("title"),
                readingLesenTeil1TitleRowLabel(teil.titles, title) + QStringLiteral(". ") + title.content},
            {QStringLiteral("linkedIds"), links.ids.join(QStringLiteral(", "))},
            {QStringLiteral("wrong"), wrong},
            {QStringLiteral("status"), statusOf(m_review, wrong)},
            {QStringLiteral("selected"), !m_review && !m_selectedAnswerId.isEmpty() && title.id == m_selectedAnswerId},
        });
    }
}

void ReadingPaneState::buildTeil2(const ReadingTeil2 &teil)
{
    m_email = {
        {QStringLiteral("subject"), teil.subject},
        {QStringLiteral("sender"), teil.sender},
        {QStringLiteral("receiver"), teil.receiver},
        {QStringLiteral("date"), teil.date},
        {QStringLiteral("body"), teil.displayEmailBody()},
    };
    int position = 0;
    for (const auto &question : teil.questions) {
        // The heading counts the questions in list order from 1, whatever their ids are.
        ++position;
        const QString chosen = m_answers.find(question.id).value_or(QString());
        QVariantList options;
        for (qsizetype i = 0; i < question.options.size(); ++i) {
            const ReadingMcqOption &option = question.options.at(i);
            QString role = QStringLiteral("plain");
            // The correct option is tested first, so a right choice is "correct" and never
            // "wrong". With b chosen and c correct, b is "wrong", c is "correct" and the rest are
            // "plain"; an unanswered question still shows its correct option.
            if (m_review && option.id == question.correctOptionId)
                role = QStringLiteral("correct");
            else if (m_review && !chosen.isEmpty() && option.id == chosen)
                role = QStringLiteral("wrong");
            // The letter comes from the option's place in the list, not from its id. The choice
            // stays checked in review, beside its role.
            options.append(QVariantMap{
                {QStringLiteral("id"), option.id},
                {QStringLiteral("label"), readingLesenLetterLabel(i) + QStringLiteral(". ") + option.content},
                {QStringLiteral("checked"), !chosen.isEmpty() && option.id == chosen},
                {QStringLiteral("role"), role},
            });
        }
        m_answerCards.append(QVariantMap{
            {QStringLiteral("id"), question.id},
            {QStringLiteral("heading"), QString::number(position) + QStringLiteral(". ") + question.content},
            {QStringLiteral("chosenId"), chosen},
            {QStringLiteral("options"), options},
        });
    }
}

// Works as Teil 1 does, with situations as the items and announcements as the targets.
void ReadingPaneState::buildTeil3(const ReadingTeil3 &teil)
{
    for (const auto &situation : teil.situations) {
        QVariantMap card{
            {QStringLiteral("id"), situation.id},
            {QStringLiteral("title"), situation.id + QStringLiteral(". ") + situation.content},
            {QStringLiteral("selected"),
                !m_review && !m_selectedSourceId.isEmpty() && situation.id == m_selectedSourceId},
        };
        addVerdict(card, situation.id, m_answers, teil.correctMatches, teil.announcements, m_review);
        m_sourceCards.append(card);
    }
    for (const auto &announcement : teil.announcements) {
        // Situations 2 and 5 both linked to one announcement appear on its card as "2, 5", in the
        // order of the answers.
        const Links links = linksTo(m_answers, announcement.id, teil.correctMatches);
        const bool wrong = m_review && links.anyWrong;
        m_answerCards.append(QVariantMap{
            {QStringLiteral("id"), announcement.id},
            {QStringLiteral("title"),
                readingLesenTeil3AnnouncementRowLabel(teil.announcements, announcement) + QStringLiteral(". ")
                    + announcement.title},
            {QStringLiteral("content"), announcement.content},
            {QStringLiteral("linkedIds"), links.ids.join(QStringLiteral(", "))},
            {QStringLiteral("wrong"), wrong},
            {QStringLiteral("status"), statusOf(m_review, wrong)},
            {QStringLiteral("selected"),
                !m_review && !m_selectedAnswerId.isEmpty() && announcement.id == m_selectedAnswerId},
        });
    }
}

std::optional<ReadingExerciseInstructionHeader> readingInstructionHeader(
    const QString &instruction, const QString &label, const QString &cautionNote)
{
    const QString text = readingLesenDisplayInstruction(instruction, label);
    // Either part alone is enough for a header. A caution note of nothing but spaces counts as
    // absent in this test, but is otherwise passed on as it was given.
    if (text.isEmpty() && cautionNote.trimmed().isEmpty())
        return std::nullopt;
    return ReadingExerciseInstructionHeader{text, cautionNote};
}

// The form for QML: a map with both texts, or an invalid value when there is nothing to show.
QVariant ReadingPaneRules::instructionHeader(
    const QString &instruction, const QString &label, const QString &cautionNote)
{
    const auto header = readingInstructionHeader(instruction, label, cautionNote);
    if (!header)
        return {};
    return QVariantMap{
        {QStringLiteral("instruction"), header->instruction}, {QStringLiteral("cautionNote"), header->cautionNote}};
}

// Anything that is neither clearly right nor clearly wrong is "missing": no choice made, whatever
// isCorrect says, or a wrong choice whose expected label is empty.
QString ReadingPaneRules::reviewLineCase(bool isCorrect, const QString &chosenLabel, const QString &expectedLabel)
{
    if (isCorrect && !chosenLabel.isEmpty())
        return QStringLiteral("correct");
    if (!isCorrect && !chosenLabel.isEmpty() && !expectedLabel.isEmpty())
        return QStringLiteral("wrong");
    return QStringLiteral("missing");
}

} // namespace vesk
