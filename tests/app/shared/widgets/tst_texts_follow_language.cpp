// Texts whose keys come from C++ (a validator's error, a provider's network error, the module
// configuration page's attempt rows) change with the language on a page already shown, as
// texts written in QML do.

#include "core/localization/l10n/app_localizations.h"
#include "core/network/network_exceptions.h"
#include "core/providers/providers.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "shared/models/exercise_attempt.h"

#include "support/page_harness.h"

#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// Fails each time it is run, so the page always has a provider error to show. The page finds it by
// the name given here, which must match the ProviderWatch in the QML below.
const FutureProvider<QVariantList> failingTypesProvider{"textstest.types", [](Ref &) -> QCoro::Task<QVariantList> {
                                                            throw TimeoutException();
                                                            // Never reached, but it makes the lambda a
                                                            // coroutine: the exception then ends up in the task
                                                            // instead of being thrown at the caller.
                                                            co_return {};
                                                        }};

// Holds the three sources side by side. The field validates itself on creation, so its error shows
// without input. Attempts "p" and "s" are alike in score and feedback, so only the offline queue
// can tell them apart.
const QByteArray page = R"(import QtQuick
import Vesk
Item {
    VkTextField {
        objectName: "email"
        width: 400
        validator: function(text) { return VkFormValidators.email(text); }
        Component.onCompleted: validate()
    }
    ProviderWatch { id: types; provider: "textstest.types" }
    VkAsyncStateBody {
        y: 120
        width: 400
        height: 60
        loading: types.loading
        hasError: types.hasError
        errorKey: types.errorKey
        errorArguments: types.errorArguments
        value: types.value
        errorComponent: Text { objectName: "loadError"; property string error; text: error }
    }
    VkModuleConfigPage {
        y: 200
        width: 1000
        height: 900
        typeId: "1"
        types: [{ id: "1", title: "Anzeigen", subtitle: "", part: 1, progress: 0, imagePath: "" }]
        attempts: [{ id: "p", score: 0, feedback: "pending", date: "2025-03-01T14:30:00Z" },
                   { id: "a", score: 70, feedback: "Gut gemacht", date: null },
                   { id: "s", score: 0, feedback: "pending", date: null }]
    }
}
)";

// A missing object yields a text naming it, so a comparison fails instead of dereferencing null.
QString textOf(const PageHarness &harness, const QString &objectName)
{
    const auto *item = harness.findObject(objectName);
    return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(objectName);
}

QString rowText(const PageHarness &harness, int row, const char *name)
{
    auto *tile = harness.findItem(QStringLiteral("vkAttemptTile_%1").arg(row));
    auto *text = tile ? tile->findChild<QObject *>(QLatin1String(name)) : nullptr;
    return text ? text->property("text").toString() : QStringLiteral("<no %1 in row %2>").arg(name).arg(row);
}

} // namespace

class TestTextsFollowLanguage : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    // QTest calls this after each test function, also after a failed one, so German is in force
    // again for whatever runs next.
    void cleanup() { m_translators.apply(QStringLiteral("de")); }

    void aShownPageChangesItsTexts()
    {
        // Declared before the harness and therefore destroyed after it, so the container outlives
        // the page that reads from it.
        ProviderContainer container;
        setAppContainer(&container);
        m_translators.apply(QStringLiteral("de"));
        PageHarness harness;
        // "p" still waits in the offline queue; "s" is pending on the server, which has it.
        OfflineSubmitQueueItem queued;
        // Must equal the id of the first attempt in the QML; this match turns its row into
        // "waiting to be sent".
        queued.attemptId = QStringLiteral("p");
        queued.module = QStringLiteral("reading");
        queued.endpoint = QStringLiteral("/api/reading/submit");
        queued.queuedAtIso = QStringLiteral("2025-03-01T14:30:00.000Z");
        container.read(offlineSubmitQueueProvider)->enqueue(queued);
        QVERIFY2(harness.loadInline(page), qPrintable(harness.errors()));
        QVERIFY(harness.waitForItem(QStringLiteral("vkAttemptTile_1")));
        // The provider fails asynchronously, so the text is polled for. This also makes sure the
        // error is on screen before the language first changes.
        QTRY_COMPARE(textOf(harness, QStringLiteral("loadError")),
            QStringLiteral("Zeitüberschreitung. Prüfen Sie Ihre Verbindung."));

        struct Texts {
            const char *language;
            QString fieldError;
            QString loadError;
            QString pending;
            QString unknownDate;
            QString sent;
        };
        // The page starts in German, so beginning with English makes each step a real change, and
        // the last one checks the way back.
        const Texts languages[] = {
            {"en", "This field is required", "Request timed out. Check your connection.", "Waiting to be sent",
                "Unknown date", "Answer submitted"},
            {"fr", "Ce champ est obligatoire", "Délai dépassé. Vérifiez votre connexion.", "En attente d'envoi",
                "Date inconnue", "Réponse envoyée"},
            {"de", "Dieses Feld ist erforderlich", "Zeitüberschreitung. Prüfen Sie Ihre Verbindung.",
                "Wartet auf Versand", "Unbekanntes Datum", "Antwort gesendet"},
        };
        for (const auto &texts : languages) {
            // The engine is handed over this time because a page is now showing; the call before
            // the harness existed had none to pass.
            m_translators.apply(QString::fromLatin1(texts.language), &harness.engine());
            const QByteArray language(texts.language);
            // Compared without waiting: the texts must have changed by the time apply returns.
            QVERIFY2(textOf(harness, QStringLiteral("emailError")) == texts.fieldError, language);
            QVERIFY2(textOf(harness, QStringLiteral("loadError")) == texts.loadError, language);
            QVERIFY2(rowText(harness, 0, "vkAttemptTitle") == texts.pending, language);
            QVERIFY2(rowText(harness, 2, "vkAttemptTitle") == texts.sent, language);
            // The second attempt has no date, so its place is taken by a translated text.
            QVERIFY2(rowText(harness, 1, "vkAttemptDate") == texts.unknownDate, language);
            // The server's words and the dates stay as they are.
            QCOMPARE(rowText(harness, 1, "vkAttemptTitle"), QStringLiteral("Gut gemacht"));
            // Only the day is compared, since the time after it depends on the machine's zone.
            QVERIFY(rowText(harness, 0, "vkAttemptDate").startsWith(QStringLiteral("01/03/2025")));
        }
        setAppContainer(nullptr);
    }
};

QTEST_MAIN(TestTextsFollowLanguage)
#include "tst_texts_follow_language.moc"
