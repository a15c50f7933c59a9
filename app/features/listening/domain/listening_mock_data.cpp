#include "features/listening/domain/listening_mock_data.h"

#include "core/constants/app_assets.h"

namespace vesk {

namespace {

ExerciseType sampleTeil(
    const QString &id, const QString &subtitle, const QString &prompt, int progress, int part, int minutes)
{
    ExerciseType type;
    type.id = id;
    type.title = QStringLiteral("Teil ") + id;
    type.subtitle = subtitle;
    type.prompt = prompt;
    type.imagePath = AppAssets::moduleTeilImageMt1(QStringLiteral("horen"), part)
                         .value_or(QStringLiteral("assets/images/modules/horen_mt1_teil1.jpg"));
    type.progress = progress;
    type.part = part;
    type.durationMinutes = minutes;
    type.playsAllowed = 0;
    return type;
}

ListeningQuestion question(
    const QString &id, const QString &prompt, const QString &a, const QString &b, const QString &c)
{
    return {id, prompt, {{QStringLiteral("a"), a}, {QStringLiteral("b"), b}, {QStringLiteral("c"), c}}};
}

ExerciseAttempt attempt(const QString &id, const QString &date, int score, const QString &feedback, int seconds)
{
    ExerciseAttempt result;
    result.id = id;
    result.date = date;
    result.score = score;
    result.feedback = feedback;
    result.durationSeconds = seconds;
    return result;
}

} // namespace

QList<ExerciseType> ListeningMockData::exerciseTypes()
{
    return {
        sampleTeil(QStringLiteral("1"), QStringLiteral("Kurze Alltagsgespräche"),
            QStringLiteral("Hören Sie kurze Gespräche im Alltag. Beantworten Sie die Fragen zu den Texten."), 0, 1, 12),
        sampleTeil(QStringLiteral("2"), QStringLiteral("Öffentliche Durchsagen"),
            QStringLiteral("Hören Sie Durchsagen am Bahnhof, Flughafen oder in der Stadt."), 40, 2, 15),
        sampleTeil(QStringLiteral("3"), QStringLiteral("Radio- und Interviewausschnitte"),
            QStringLiteral("Hören Sie längere Texte: Nachrichten, Interviews oder Reportagen."), 100, 3, 20),
    };
}

ListeningExercisePayload ListeningMockData::exercisePayloadFor(const QString &teilId)
{
    ListeningExercisePayload payload;
    payload.contentRevision = QStringLiteral("mock-horen-teil-") + teilId + QStringLiteral("-v1");
    payload.audioId = QStringLiteral("mock-audio-") + teilId;
    payload.durationMinutes = 0;
    payload.playsAllowed = 1;
    if (teilId == QLatin1String("2")) {
        payload.questions = {
            question(QStringLiteral("q21"), QStringLiteral("Wohin fährt der Zug laut Durchsage?"),
                QStringLiteral("Nach Berlin"), QStringLiteral("Nach München"), QStringLiteral("Nach Hamburg")),
            question(QStringLiteral("q22"), QStringLiteral("Auf welchem Gleis fährt der Zug ab?"),
                QStringLiteral("Gleis 3"), QStringLiteral("Gleis 5"), QStringLiteral("Gleis 7")),
        };
    } else if (teilId == QLatin1String("3")) {
        payload.questions = {
            question(QStringLiteral("q31"), QStringLiteral("Worüber berichtet der Beitrag zuerst?"),
                QStringLiteral("Über das Wetter"), QStringLiteral("Über Politik"), QStringLiteral("Über Sport")),
        };
    } else {
        payload.questions = {
            question(QStringLiteral("q11"), QStringLiteral("Was möchte die Frau kaufen?"),
                QStringLiteral("Ein Geschenk für ihre Schwester"), QStringLiteral("Zeitschriften"),
                QStringLiteral("Karten für ein Konzert")),
            question(QStringLiteral("q12"), QStringLiteral("Wo sprechen die Personen?"), QStringLiteral("Im Café"),
                QStringLiteral("Im Büro"), QStringLiteral("Im Geschäft")),
        };
    }
    return payload;
}

QList<ExerciseAttempt> ListeningMockData::attemptsFor(const QString &teilId)
{
    if (teilId == QLatin1String("1")) {
        return {attempt(QStringLiteral("lh1"), QStringLiteral("2025-03-01T14:30:00Z"), 82,
                    QStringLiteral("Gute Antworten zu den Kurzdialogen."), 600),
            attempt(QStringLiteral("lh2"), QStringLiteral("2025-02-26T10:00:00Z"), 68,
                QStringLiteral("Achten Sie auf Details in der Frage."), 640)};
    }
    if (teilId == QLatin1String("2")) {
        return {attempt(QStringLiteral("lh3"), QStringLiteral("2025-03-02T09:15:00Z"), 90,
            QStringLiteral("Sehr gut bei Durchsagen."), 720)};
    }
    if (teilId == QLatin1String("3")) {
        return {attempt(QStringLiteral("lh4"), QStringLiteral("2025-02-20T16:45:00Z"), 75,
                    QStringLiteral("Längere Texte weiter üben."), 960),
            attempt(QStringLiteral("lh5"), QStringLiteral("2025-02-18T11:00:00Z"), 61,
                QStringLiteral("Notizen beim Hören machen."), 980)};
    }
    return {};
}

} // namespace vesk
