/*
 * Copies the correction rows, in order, into maps for QML, whose string keys must match the names
 * read there, since the compiler cannot check them.
 */
#include "features/reading/domain/entities/reading_result_args.h"

namespace vesk {

QVariantList ReadingResultArgs::qmlCorrections() const
{
    QVariantList list;
    for (const auto &row : corrections) {
        list.append(QVariantMap{{QStringLiteral("prompt"), row.prompt},
            {QStringLiteral("userAnswerLabel"), row.userAnswerLabel},
            {QStringLiteral("expectedAnswerLabel"), row.expectedAnswerLabel},
            {QStringLiteral("isCorrect"), row.isCorrect}});
    }
    return list;
}

} // namespace vesk
