#pragma once

#include "core/localization/text_key.h"

#include <QString>

namespace vesk::test {

// What a learner reads for a key in the language whose translators are installed: the text of
// its id with the arguments put in, or a plain text as it is.
inline QString shownText(const TextKey &key)
{
    if (key.id.isEmpty())
        return key.arguments.value(0);
    QString text = qtTrId(key.id.toUtf8().constData());
    for (const QString &argument : key.arguments)
        text = text.arg(argument);
    return text;
}

} // namespace vesk::test
