#pragma once

#include <QString>

namespace vesk {

// Preference keys of cached exercise payloads, one per model test. Changing one orphans the
// caches on learners' devices.
struct ReadingExerciseConstants {
    [[nodiscard]] static QString prefsKeyExercisePayload(int modelTest);
};

struct SprachbausteineExerciseConstants {
    [[nodiscard]] static QString prefsKeyExercisePayload(int modelTest);
};

struct WritingExerciseConstants {
    [[nodiscard]] static QString prefsKeyForTeil(const QString &teilId, int modelTest);
};

struct GrammarDailyConstants {
    // Content language for a UI language code: "de" and "en" as they are, anything else "fr".
    [[nodiscard]] static QString grammarLangForLocale(const QString &languageCode);
    // Minutes for a timed QCM of a level: "1" 5, "2" 7, "3" 10, any other level 5.
    [[nodiscard]] static int qcmTimedMinutesForLevel(const QString &levelId);
};

struct VocabConstants {
    [[nodiscard]] static QString langForLocale(const QString &languageCode);
};

} // namespace vesk
