#include "features/sprachbausteine/presentation/luckentext_body_state.h"

#include "features/sprachbausteine/domain/entities/luckentext_body.h"

#include <algorithm>

namespace vesk {

namespace {

QVariantMap word(const QString &text)
{
    return {{QStringLiteral("kind"), QStringLiteral("word")}, {QStringLiteral("text"), text}};
}

// Words keep their following blank, so the flow of words reads as the text did.
void appendText(QVariantList &tokens, const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            tokens.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("break")},
                {QStringLiteral("blank"), lines.at(i - 1).isEmpty()}});
        }
        QString current;
        for (const QChar c : lines.at(i)) {
            current.append(c);
            if (c == QLatin1Char(' ')) {
                tokens.append(word(current));
                current.clear();
            }
        }
        if (!current.isEmpty())
            tokens.append(word(current));
    }
}

QVariantMap gapToken(const QString &gapId, const LuckentextTeil &teil, const QVariantMap &answers)
{
    QVariantMap token{{QStringLiteral("kind"), QStringLiteral("gap")}, {QStringLiteral("gapId"), gapId}};
    const auto found = std::find_if(
        teil.gaps.cbegin(), teil.gaps.cend(), [&gapId](const LuckentextGap &g) { return g.id == gapId; });
    const QList<LuckentextChoice> choices
        = found == teil.gaps.cend() ? QList<LuckentextChoice>() : luckentextChoicesFor(*found, teil);
    token.insert(QStringLiteral("shown"), !choices.isEmpty());
    if (choices.isEmpty())
        return token;

    const QString selected = answers.value(gapId).toString();
    QVariantList choiceList;
    int currentIndex = -1;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        choiceList.append(
            QVariantMap{{QStringLiteral("id"), choices.at(i).id}, {QStringLiteral("content"), choices.at(i).content}});
        if (currentIndex < 0 && !selected.isEmpty() && choices.at(i).id == selected)
            currentIndex = static_cast<int>(i);
    }
    token.insert(QStringLiteral("choices"), choiceList);
    token.insert(QStringLiteral("currentIndex"), currentIndex);
    token.insert(QStringLiteral("isCorrect"), isLuckentextGapCorrect(*found, selected));
    token.insert(QStringLiteral("selectedText"),
        luckentextSelectedAnswerText(selected, choices, teil.wordBank).value_or(QString()));
    token.insert(QStringLiteral("correctText"), luckentextCorrectAnswerText(*found, choices, teil.wordBank));
    return token;
}

} // namespace

QVariantList LuckentextBodyState::tokensFor(const LuckentextTeil &teil, const QVariantMap &answers)
{
    QVariantList tokens;
    const auto pieces = parseLuckentextBody(teil.body);
    for (const auto &piece : pieces) {
        if (piece.kind == LuckentextBodyPieceKind::text)
            appendText(tokens, piece.text);
        else
            tokens.append(gapToken(piece.gapId, teil, answers));
    }
    return tokens;
}

void LuckentextBodyState::setTeil(const LuckentextTeil &teil)
{
    if (teil == m_teil)
        return;
    m_teil = teil;
    Q_EMIT teilChanged();
    rebuild();
}

void LuckentextBodyState::setSelectedAnswers(const QVariantMap &answers)
{
    if (answers == m_selectedAnswers)
        return;
    m_selectedAnswers = answers;
    Q_EMIT selectedAnswersChanged();
    rebuild();
}

void LuckentextBodyState::rebuild()
{
    QVariantList tokens = tokensFor(m_teil, m_selectedAnswers);
    if (tokens == m_tokens)
        return;
    m_tokens = std::move(tokens);
    Q_EMIT tokensChanged();
}

} // namespace vesk
