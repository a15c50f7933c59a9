#include "features/listening/domain/entities/listening_result_args.h"

namespace vesk {

QVariantList ListeningResultArgs::qmlQuestions() const
{
    QVariantList list;
    for (const auto &question : questions)
        list.append(QVariant::fromValue(question));
    return list;
}

} // namespace vesk
