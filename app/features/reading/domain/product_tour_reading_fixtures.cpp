/*
 * Builds the fixed sample that stands in for a loaded payload while the product tour runs. The
 * cards are derived from that sample by the same mapper a loaded payload goes through, so a change
 * to the sample reaches both the exercise and its cards.
 */
#include "features/reading/domain/product_tour_reading_fixtures.h"

#include "features/reading/utils/reading_exercise_types_mapper.h"

namespace vesk::ProductTourModuleFixtures {

ReadingExercisePayload readingExercise()
{
    ReadingTeil1 teil1;
    teil1.label = QStringLiteral("Teil 1");
    teil1.instruction = QStringLiteral("Ordnen Sie die Überschriften den Texten zu.");
    // The values follow the field order id, von, an, body, content; the content can stay empty
    // because the body has text to display.
    teil1.texts = {ReadingTextItem{QStringLiteral("1"), QString(), QString(),
        QStringLiteral("Liebe Grüße, wir besuchen euch nächste Woche am Samstag."), QString()}};
    teil1.titles = {ReadingTitleItem{QStringLiteral("A"), QStringLiteral("Einladung")},
        ReadingTitleItem{QStringLiteral("B"), QStringLiteral("Wetter")}};
    // Text "1" goes with title "A", and "B" is left over as the wrong choice. The ids must repeat
    // those given above.
    teil1.correctMatches = {{QStringLiteral("1"), QStringLiteral("A")}};

    ReadingTeil2 teil2;
    teil2.label = QStringLiteral("Teil 2");
    teil2.instruction = QStringLiteral("Lesen Sie die E-Mail und beantworten Sie die Fragen.");
    teil2.content = QStringLiteral("Guten Tag, vielen Dank für Ihre Nachricht.");
    // The pane shows the sender, recipient and date lines whatever they hold: the sample fills them,
    // so that the tour's e-mail reads like one.
    teil2.sender = QStringLiteral("info@sprachschule.de");
    teil2.receiver = QStringLiteral("m.schulz@beispiel.de");
    teil2.date = QStringLiteral("12.03.2026");
    teil2.subject = QStringLiteral("Ihre Anmeldung");
    // The last value is the correct option id and has to name one of the options listed before it.
    teil2.questions = {ReadingMcqQuestion{QStringLiteral("q1"), QStringLiteral("Worum geht es in der E-Mail?"),
        {ReadingMcqOption{QStringLiteral("a"), QStringLiteral("Um eine Bestätigung")},
            ReadingMcqOption{QStringLiteral("b"), QStringLiteral("Um eine Rechnung")}},
        QStringLiteral("a")}};

    // Has no items, yet is still built because classic takes one record of each kind.
    ReadingTeil3 teil3;
    teil3.label = QStringLiteral("Teil 3");
    teil3.instruction = QStringLiteral("Lesen Sie die Anzeigen und wählen Sie die richtige Antwort.");

    return ReadingExercisePayload::classic(teil1, teil2, teil3);
}

ReadingExerciseTypesResult readingExerciseTypes()
{
    return exerciseTypesFromPayload(readingExercise());
}

} // namespace vesk::ProductTourModuleFixtures
