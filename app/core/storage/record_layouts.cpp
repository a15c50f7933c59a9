#include "core/storage/record_layouts.h"

namespace vesk::record_layouts {

const QStringList &exerciseAttemptKeys()
{
    static const QStringList keys{QStringLiteral("id"), QStringLiteral("date"), QStringLiteral("dateLabel"),
        QStringLiteral("score"), QStringLiteral("feedback"), QStringLiteral("durationSeconds")};
    return keys;
}

const ordered_json::Layout &exerciseAttempt()
{
    static const ordered_json::Layout layout{exerciseAttemptKeys()};
    return layout;
}

const ordered_json::Layout &exerciseType()
{
    static const ordered_json::Layout layout{{QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("subtitle"),
        QStringLiteral("prompt"), QStringLiteral("imagePath"), QStringLiteral("progress"), QStringLiteral("part"),
        QStringLiteral("durationMinutes"), QStringLiteral("playsAllowed")}};
    return layout;
}

const ordered_json::Layout &correctionRow()
{
    static const ordered_json::Layout layout{{QStringLiteral("prompt"), QStringLiteral("userAnswerLabel"),
        QStringLiteral("expectedAnswerLabel"), QStringLiteral("isCorrect")}};
    return layout;
}

} // namespace vesk::record_layouts
