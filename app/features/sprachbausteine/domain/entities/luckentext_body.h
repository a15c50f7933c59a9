#pragma once

#include "features/sprachbausteine/domain/entities/luckentext_teil.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <optional>

namespace vesk {

// "-n-": a hyphen-minus, ASCII digits (the gap id as written, leading zeros kept), a hyphen-minus.
inline const QString kLuckentextGapPlaceholderPattern = QStringLiteral("-([0-9]+)-");

enum class LuckentextBodyPieceKind { text, gap };

struct LuckentextBodyPiece {
    QString text; // text pieces only
    LuckentextBodyPieceKind kind = LuckentextBodyPieceKind::text;
    QString gapId; // gap pieces only

    bool operator==(const LuckentextBodyPiece &) const = default;
};

// The body cut at its placeholders, left to right; two placeholders never share a hyphen, and
// empty text pieces are left out.
[[nodiscard]] QList<LuckentextBodyPiece> parseLuckentextBody(const QString &body);

// The gap's own options, or the word bank when it has none.
[[nodiscard]] QList<LuckentextChoice> luckentextChoicesFor(const LuckentextGap &gap, const LuckentextTeil &teil);

// True only for a non-empty selected id equal to the gap's correctAnswerId.
[[nodiscard]] bool isLuckentextGapCorrect(const LuckentextGap &gap, const QString &selectedId);
// The content of the selected choice (the choices first, then the word bank); nothing for an
// empty id or one that neither has.
[[nodiscard]] std::optional<QString> luckentextSelectedAnswerText(
    const QString &selectedId, const QList<LuckentextChoice> &choices, const QList<LuckentextWordBankItem> &wordBank);
// The content of the gap's correct answer, "" when none is found.
[[nodiscard]] QString luckentextCorrectAnswerText(
    const LuckentextGap &gap, const QList<LuckentextChoice> &choices, const QList<LuckentextWordBankItem> &wordBank);

} // namespace vesk
