// The exam day's shared texts in German, English and French: the failure messages, the names of
// blocks, states, statuses, outcomes and skills; the countdown and the date form.
#include "core/localization/l10n/app_localizations.h"
#include "core/network/network_exceptions.h"
#include "features/exam_day/utils/exam_api_exception.h"
#include "features/exam_day/utils/exam_day_labels.h"

#include "../../scoped_time_zone.h"

#include "support/shown_text.h"

#include <QtTest>

using namespace vesk;
using namespace std::chrono_literals;

namespace {

QString shown(const TextKey &key)
{
    return test::shownText(key);
}

std::exception_ptr failure(const QString &code)
{
    if (code == QLatin1String("timeout"))
        return std::make_exception_ptr(TimeoutException());
    if (code == QLatin1String("text"))
        return std::make_exception_ptr(std::runtime_error("kaputt"));
    return std::make_exception_ptr(ExamApiException(code, 409));
}

} // namespace

class TestExamDayLabels : public QObject {
    Q_OBJECT

private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    void cleanup() { m_translators.apply(QStringLiteral("de")); }

    void errors_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("fr");
        QTest::newRow("time-out") << "timeout"
                                  << "Netzwerkfehler"
                                  << "Network error"
                                  << "Erreur de réseau";
        QTest::newRow("any other failure") << "text"
                                           << "Netzwerkfehler"
                                           << "Network error"
                                           << "Erreur de réseau";
        QTest::newRow("not open") << "EXAM_NOT_OPEN"
                                  << "Diese Prüfung ist derzeit nicht geöffnet."
                                  << "This exam is not open right now."
                                  << "Cet examen n'est pas ouvert actuellement.";
        QTest::newRow("not a participant") << "NOT_A_PARTICIPANT"
                                           << "Sie sind für diese Prüfung nicht angemeldet."
                                           << "You are not admitted to this exam."
                                           << "Vous n'êtes pas inscrit à cet examen.";
        QTest::newRow("out of order") << "BLOCK_OUT_OF_ORDER"
                                      << "Beenden Sie zuerst den vorherigen Block."
                                      << "Finish the previous block first."
                                      << "Terminez d'abord le bloc précédent.";
        QTest::newRow("cancelled") << "EXAM_CANCELLED"
                                   << "Ihr Zentrum hat diese Prüfung abgesagt."
                                   << "Your center cancelled this sitting."
                                   << "Votre centre a annulé cette session.";
        for (const char *code : {"UNKNOWN", "INVALID_RESPONSE", "BLOCK_EXPIRED"}) {
            QTest::newRow(code) << code << "Etwas ist schiefgelaufen. Bitte erneut versuchen."
                                << "Something went wrong. Please try again."
                                << "Une erreur est survenue. Réessayez.";
        }
    }
    void errors()
    {
        QFETCH(QString, failure);
        compareInThreeLanguages(exam_day_labels::error(::failure(failure)));
    }

    void names_data()
    {
        QTest::addColumn<TextKey>("key");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("fr");
        const auto same = [](const char *tag, const TextKey &key, const char *text) {
            QTest::newRow(tag) << key << QString::fromUtf8(text) << QString::fromUtf8(text) << QString::fromUtf8(text);
        };
        same("block Lesen", exam_day_labels::blockName(ExamBlockId::LesenSprachbausteine), "Lesen & Sprachbausteine");
        same("block Hören", exam_day_labels::blockName(ExamBlockId::Hoeren), "Hören");
        same("block Schreiben", exam_day_labels::blockName(ExamBlockId::Schreiben), "Schreiben");
        QTest::newRow("not started") << exam_day_labels::blockState(ExamBlockState::NotStarted) << "Nicht begonnen"
                                     << "Not started"
                                     << "Pas commencé";
        QTest::newRow("running") << exam_day_labels::blockState(ExamBlockState::Running) << "Läuft"
                                 << "In progress"
                                 << "En cours";
        QTest::newRow("expired") << exam_day_labels::blockState(ExamBlockState::Expired) << "Zeit abgelaufen"
                                 << "Time is up"
                                 << "Temps écoulé";
        QTest::newRow("submitted") << exam_day_labels::blockState(ExamBlockState::Submitted) << "Abgegeben"
                                   << "Submitted"
                                   << "Rendu";
        QTest::newRow("draft") << exam_day_labels::sessionStatus(ExamSessionStatus::Draft) << "Geplant"
                               << "Scheduled"
                               << "Planifié";
        QTest::newRow("scheduled") << exam_day_labels::sessionStatus(ExamSessionStatus::Scheduled) << "Geplant"
                                   << "Scheduled"
                                   << "Planifié";
        QTest::newRow("open") << exam_day_labels::sessionStatus(ExamSessionStatus::Open) << "Geöffnet"
                              << "Open"
                              << "Ouvert";
        QTest::newRow("closed") << exam_day_labels::sessionStatus(ExamSessionStatus::Closed) << "Beendet"
                                << "Closed"
                                << "Terminé";
        QTest::newRow("cancelled") << exam_day_labels::sessionStatus(ExamSessionStatus::Cancelled) << "Abgesagt"
                                   << "Cancelled"
                                   << "Annulé";
        QTest::newRow("passed") << exam_day_labels::outcome(ExamOutcome::Passed) << "Bestanden"
                                << "Passed"
                                << "Réussi";
        QTest::newRow("failed") << exam_day_labels::outcome(ExamOutcome::Failed) << "Nicht bestanden"
                                << "Not passed"
                                << "Non réussi";
        QTest::newRow("incomplete") << exam_day_labels::outcome(ExamOutcome::Incomplete) << "Bewertung ausstehend"
                                    << "Pending marks"
                                    << "Notes en attente";
        QTest::newRow("LESEN") << exam_day_labels::skillName(QStringLiteral("LESEN")) << "Lesen"
                               << "Read"
                               << "Lire";
        QTest::newRow("SPRACHBAUSTEINE") << exam_day_labels::skillName(QStringLiteral("SPRACHBAUSTEINE"))
                                         << "Sprachbausteine"
                                         << "Grammar in context"
                                         << "Grammaire en contexte";
        QTest::newRow("HOEREN") << exam_day_labels::skillName(QStringLiteral("HOEREN")) << "Hören"
                                << "Listen"
                                << "Écouter";
        QTest::newRow("SCHREIBEN") << exam_day_labels::skillName(QStringLiteral("SCHREIBEN")) << "Schreiben"
                                   << "Write"
                                   << "Écrire";
        QTest::newRow("SPRECHEN") << exam_day_labels::skillName(QStringLiteral("SPRECHEN")) << "Sprechen"
                                  << "Speak"
                                  << "Parler";
        same("skill in lower case", exam_day_labels::skillName(QStringLiteral("lesen")), "lesen");
        same("skill with more", exam_day_labels::skillName(QStringLiteral("LESEN_1")), "LESEN_1");
    }
    void names()
    {
        QFETCH(TextKey, key);
        compareInThreeLanguages(key);
    }

    void countdown_data()
    {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("59 s") << qint64(59000) << "00:59";
        QTest::newRow("61 min 5 s") << qint64((61 * 60 + 5) * 1000) << "1:01:05";
        QTest::newRow("10 h") << qint64(10 * 3600 * 1000) << "10:00:00";
        QTest::newRow("999 ms") << qint64(999) << "00:00";
        QTest::newRow("negative") << qint64(-5000) << "00:00";
    }
    void countdown()
    {
        QFETCH(qint64, milliseconds);
        QTEST(exam_day_labels::countdown(std::chrono::milliseconds(milliseconds)), "text");
    }

    // In local time, in each language's order.
    void dateTime()
    {
        const test::ScopedTimeZone zone(test::berlin);
        const QDateTime instant(QDate(2026, 12, 15), QTime(8, 30), Qt::UTC);
        QCOMPARE(exam_day_labels::dateTime(QLocale(QLocale::German), instant), QStringLiteral("15. Dez. 2026 09:30"));
        QCOMPARE(exam_day_labels::dateTime(QLocale(QLocale::English), instant), QStringLiteral("Dec 15, 2026 09:30"));
        QCOMPARE(exam_day_labels::dateTime(QLocale(QLocale::French), instant), QStringLiteral("15 déc. 2026 09:30"));
        const QDateTime summer(QDate(2026, 7, 1), QTime(22, 15), Qt::UTC);
        QCOMPARE(exam_day_labels::dateTime(QLocale(QLocale::German), summer), QStringLiteral("2. Juli 2026 00:15"));
    }

private:
    void compareInThreeLanguages(const TextKey &key)
    {
        for (const char *language : {"de", "en", "fr"}) {
            m_translators.apply(QString::fromLatin1(language));
            const QString expected = *static_cast<const QString *>(QTest::qData(language, qMetaTypeId<QString>()));
            QCOMPARE(shown(key), expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestExamDayLabels)
#include "tst_exam_day_labels.moc"
