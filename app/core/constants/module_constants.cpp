#include "core/constants/module_constants.h"

namespace vesk {

namespace {

QString contentLanguage(const QString &languageCode)
{
    QString code = languageCode;
    code.removeIf([](QChar c) { return c.isSpace(); });
    code = code.toLower();
    if (code == QLatin1String("de") || code == QLatin1String("en"))
        return code;
    return QStringLiteral("fr");
}

} // namespace

QString ReadingExerciseConstants::prefsKeyExercisePayload(int modelTest)
{
    return QStringLiteral("vesk_reading_exercise_payload_v1_%1").arg(modelTest);
}

QString SprachbausteineExerciseConstants::prefsKeyExercisePayload(int modelTest)
{
    return QStringLiteral("vesk_sprachbausteine_exercise_payload_v1_%1").arg(modelTest);
}

QString WritingExerciseConstants::prefsKeyForTeil(const QString &teilId, int modelTest)
{
    return QStringLiteral("vesk_writing_exercise_payload_v1_%1_").arg(modelTest) + teilId;
}

QString GrammarDailyConstants::grammarLangForLocale(const QString &languageCode)
{
    return contentLanguage(languageCode);
}

int GrammarDailyConstants::qcmTimedMinutesForLevel(const QString &levelId)
{
    if (levelId == QLatin1String("2"))
        return 7;
    if (levelId == QLatin1String("3"))
        return 10;
    return 5;
}

QString VocabConstants::langForLocale(const QString &languageCode)
{
    return contentLanguage(languageCode);
}

} // namespace vesk
