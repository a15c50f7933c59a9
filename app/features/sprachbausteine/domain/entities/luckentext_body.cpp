#include "features/sprachbausteine/domain/entities/luckentext_body.h"

namespace vesk {

namespace {

std::optional<QString> contentFor(
    const QString &id, const QList<LuckentextChoice> &choices, const QList<LuckentextWordBankItem> &wordBank)
{
    for (const auto &choice : choices) {
        if (choice.id == id)
            return choice.content;
    }
    for (const auto &item : wordBank) {
        if (item.id == id)
            return item.content;
    }
    return std::nullopt;
}

} // namespace

QList<LuckentextBodyPiece> parseLuckentextBody(const QString &body)
{
    static const QRegularExpression placeholder(kLuckentextGapPlaceholderPattern);
    QList<LuckentextBodyPiece> pieces;
    qsizetype position = 0;
    auto matches = placeholder.globalMatch(body);
    while (matches.hasNext()) {
        const auto match = matches.next();
        if (match.capturedStart() > position)
            pieces.append({body.mid(position, match.capturedStart() - position), LuckentextBodyPieceKind::text, {}});
        pieces.append({{}, LuckentextBodyPieceKind::gap, match.captured(1)});
        position = match.capturedEnd();
    }
    if (position < body.size())
        pieces.append({body.mid(position), LuckentextBodyPieceKind::text, {}});
    return pieces;
}

QList<LuckentextChoice> luckentextChoicesFor(const LuckentextGap &gap, const LuckentextTeil &teil)
{
    return gap.options.isEmpty() ? teil.wordBank : gap.options;
}

bool isLuckentextGapCorrect(const LuckentextGap &gap, const QString &selectedId)
{
    return !selectedId.isEmpty() && selectedId == gap.correctAnswerId();
}

std::optional<QString> luckentextSelectedAnswerText(
    const QString &selectedId, const QList<LuckentextChoice> &choices, const QList<LuckentextWordBankItem> &wordBank)
{
    if (selectedId.isEmpty())
        return std::nullopt;
    return contentFor(selectedId, choices, wordBank);
}

QString luckentextCorrectAnswerText(
    const LuckentextGap &gap, const QList<LuckentextChoice> &choices, const QList<LuckentextWordBankItem> &wordBank)
{
    return contentFor(gap.correctAnswerId(), choices, wordBank).value_or(QString());
}

} // namespace vesk
