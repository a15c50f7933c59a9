#include "features/writing/data/mock/writing_mock_data.h"

#include "core/constants/app_assets.h"

namespace vesk {

namespace {

ExerciseAttempt attempt(const char *id, const char *date, int score, int durationSeconds, const char *feedback)
{
    ExerciseAttempt result;
    result.id = QString::fromUtf8(id);
    result.date = QString::fromUtf8(date);
    result.score = score;
    result.durationSeconds = durationSeconds;
    result.feedback = QString::fromUtf8(feedback);
    return result;
}

} // namespace

QList<ExerciseType> WritingMockData::exerciseTypes()
{
    ExerciseType type;
    type.id = QStringLiteral("1");
    type.title = QStringLiteral("E-Mail");
    type.subtitle = QStringLiteral("Schreiben Sie eine E-Mail nach der Aufgabenstellung.");
    type.prompt = QStringLiteral("Lesen Sie die Aufgabe unten. Schreiben Sie eine E-Mail mit etwa 30 Wörtern. Nutzen "
                                 "Sie das Formular rechts (oder den nächsten Bildschirm) für Ihren Text.");
    type.imagePath = AppAssets::moduleTeilImageMt1(QStringLiteral("schreiben"), 1)
                         .value_or(QStringLiteral("assets/images/modules/schreiben_mt1_teil1.jpg"));
    type.progress = 0;
    type.part = 1;
    type.durationMinutes = 15;
    type.playsAllowed = 0;
    return {type};
}

QList<ExerciseAttempt> WritingMockData::attemptsFor(const QString &teilId)
{
    if (teilId == u"1") {
        return {attempt("s1", "2025-03-01T14:30:00Z", 85, 320, "Gute Struktur. Achten Sie auf die Anrede."),
            attempt("s2", "2025-02-28T10:00:00Z", 72, 280, "Inhaltlich gut. Mehr Konnektoren verwenden."),
            attempt("s3", "2025-02-25T16:45:00Z", 90, 295, "Sehr gut. Nur kleine Rechtschreibfehler."),
            attempt("s4", "2025-02-20T09:15:00Z", 65, 410, "Üben Sie die Wortstellung und die Zeitformen."),
            attempt("s5", "2025-02-15T11:00:00Z", 78, 360, "Gute Ideen. Formulierung noch verbessern.")};
    }
    if (teilId == u"2") {
        return {attempt("s6", "2025-03-02T15:00:00Z", 88, 380, "Klarer Aufbau. Gute Länge."),
            attempt("s7", "2025-02-26T14:20:00Z", 70, 420, "Thema getroffen. Mehr Varianten im Wortschatz."),
            attempt("s8", "2025-02-22T10:30:00Z", 92, 340, "Ausgezeichnet. Nur wenige Korrekturen nötig."),
            attempt("s9", "2025-02-18T09:00:00Z", 58, 500, "Weiter üben: Länge und Register.")};
    }
    return {};
}

} // namespace vesk
