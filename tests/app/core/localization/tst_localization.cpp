#include "core/localization/l10n/app_localizations.h"
#include "support/source_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

using namespace vesk;

namespace vesk {
char *toString(const TextKey &key)
{
    return QTest::toString(QStringLiteral("%1(%2)").arg(key.id, key.arguments.join(QLatin1Char('|'))));
}
} // namespace vesk

namespace {
struct TsFile {
    QMap<QString, QString> texts; // id -> translation
    QStringList problems;
};

TsFile readTs(const QString &path)
{
    TsFile result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problems << QStringLiteral("cannot open %1").arg(path);
        return result;
    }
    QXmlStreamReader xml(&file);
    QString id;
    bool translated = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("message")) {
            id = xml.attributes().value(QLatin1String("id")).toString();
            translated = false;
            if (id.isEmpty())
                result.problems << QStringLiteral("a message without id in %1").arg(path);
        } else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
            const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString text = xml.readElementText();
            translated = true;
            if (unfinished || text.trimmed().isEmpty())
                result.problems << QStringLiteral("%1 has no finished text in %2").arg(id, path);
            if (result.texts.contains(id))
                result.problems << QStringLiteral("%1 appears twice in %2").arg(id, path);
            result.texts.insert(id, text);
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message") && !translated) {
            // A message whose text went (a merge keeps the id and drops the rest) shows its id.
            result.problems << QStringLiteral("%1 has no text in %2").arg(id, path);
        }
    }
    if (xml.hasError())
        result.problems << QStringLiteral("%1: %2").arg(path, xml.errorString());
    return result;
}

// The ids the code and the QML ask for, each with a file that asks: through qsTrId, qtTrId or
// QT_TRID_NOOP, and as the literal a TextKey is made from.
QMap<QString, QString> idsShownByTheCode()
{
    static const QRegularExpression use(
        QStringLiteral("(?:qsTrId|qtTrId|QT_TRID_NOOP|TextKey)\\(\\s*(?:(?:QStringLiteral|QString::fromLatin1|"
                       "QLatin1String)\\(\\s*)?\"([^\"]+)\""));
    QMap<QString, QString> ids;
    QDirIterator files((vesk::test::sourceRoot() + QStringLiteral("/app")), {"*.cpp", "*.h", "*.qml", "*.js"},
        QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString content = QString::fromUtf8(file.readAll());
        auto matches = use.globalMatch(content);
        while (matches.hasNext())
            ids.insert(matches.next().captured(1), files.fileName());
    }
    return ids;
}

QString tsPath(const QString &language)
{
    return (vesk::test::sourceRoot() + QStringLiteral("/app/translations/kolvani_%1.ts")).arg(language);
}
} // namespace

class TestLocalization : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void languageResolution_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("German") << "de"
                                << "de";
        QTest::newRow("English") << "en"
                                 << "en";
        QTest::newRow("French") << "fr"
                                << "fr";
        QTest::newRow("Spanish shows German") << "es"
                                              << "de";
        QTest::newRow("nothing shows German") << ""
                                              << "de";
        QTest::newRow("deprecated Hebrew code") << "iw"
                                                << "de";
        QTest::newRow("garbage") << "../../etc"
                                 << "de";
    }
    void languageResolution()
    {
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QCOMPARE(AppLocalizations::resolveLanguage(code), shown);
    }

    void lookupRefusesUnsupportedLocales()
    {
        QCOMPARE(AppLocalizations::lookup(QLocale(QLocale::French)), QStringLiteral("fr"));
        QVERIFY(AppLocalizations::isSupported(QLocale(QLocale::English, QLocale::UnitedKingdom)));
        try {
            (void)AppLocalizations::lookup(QLocale(QLocale::Spanish, QLocale::Spain));
            QFAIL("an unsupported locale was accepted");
        } catch (const UnsupportedLocaleError &error) {
            QVERIFY2(QString::fromStdString(error.what()).contains(QStringLiteral("es_ES")), error.what());
        }
    }

    // The shared texts' keys, and their words in the language applied (German underneath).
    void textsFollowTheAppliedLanguage()
    {
        const auto shown = [](const TextKey &key) {
            QString text = qtTrId(qPrintable(key.id));
            for (const auto &argument : key.arguments)
                text = text.arg(argument);
            return text;
        };
        QCOMPARE(AppLocalizations::hoerenPart(3), TextKey(QStringLiteral("hoerenPart"), {QStringLiteral("3")}));
        QCOMPARE(AppLocalizations::message(), TextKey(QStringLiteral("message")));

        LanguageTranslators translators;
        QCOMPARE(translators.apply(QStringLiteral("fr")), QStringLiteral("fr"));
        QCOMPARE(shown(AppLocalizations::hoerenPart(3)), QStringLiteral("Partie 3"));
        QCOMPARE(shown(AppLocalizations::message()), QStringLiteral("Message"));

        translators.apply(QStringLiteral("en"));
        QCOMPARE(shown(AppLocalizations::lesenPart(2)), QStringLiteral("Part 2"));

        translators.apply(QStringLiteral("de"));
        QCOMPARE(shown(AppLocalizations::sprachbausteinePart(2)), QStringLiteral("Teil 2"));
        QCOMPARE(shown(AppLocalizations::message()), QStringLiteral("Nachricht"));

        QCOMPARE(translators.apply(QStringLiteral("es")), QStringLiteral("de"));
        QCOMPARE(shown(AppLocalizations::schreibenPart(1)), QStringLiteral("Teil 1"));
        QCOMPARE(shown(AppLocalizations::sprechenPart(4)), QStringLiteral("Teil 4"));
    }

    // Every id has a finished text in all three languages, and the three files hold the same ids.
    void everyIdHasThreeTexts()
    {
        const TsFile german = readTs(tsPath(QStringLiteral("de")));
        QVERIFY2(german.problems.isEmpty(), qPrintable(german.problems.join('\n')));
        QVERIFY(!german.texts.isEmpty());
        for (const auto &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
            const TsFile other = readTs(tsPath(language));
            QVERIFY2(other.problems.isEmpty(), qPrintable(other.problems.join('\n')));
            QStringList missing;
            for (auto it = german.texts.keyBegin(); it != german.texts.keyEnd(); ++it) {
                if (!other.texts.contains(*it))
                    missing << *it;
            }
            for (auto it = other.texts.keyBegin(); it != other.texts.keyEnd(); ++it) {
                if (!german.texts.contains(*it))
                    missing << *it + QStringLiteral(" (no German)");
            }
            QVERIFY2(missing.isEmpty(), qPrintable(language + QStringLiteral(" lacks: ") + missing.join(", ")));
        }
    }

    // Every message of each file has words, and so has every id the code shows: an id without them
    // shows itself to the learner.
    void everyShownIdHasWords_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"de", "en", "fr"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void everyShownIdHasWords()
    {
        QFETCH(QString, language);
        const TsFile texts = readTs(tsPath(language));
        QVERIFY2(texts.problems.isEmpty(), qPrintable(texts.problems.join('\n')));
        const QMap<QString, QString> shown = idsShownByTheCode();
        // Both ways of naming an id are found: the scan would otherwise pass on nothing.
        QVERIFY(shown.contains(QStringLiteral("examsResultCorrectionUnavailable")));
        QVERIFY(shown.contains(QStringLiteral("listeningConfigCorrectionUnavailable")));
        QStringList wordless;
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            if (texts.texts.value(it.key()).trimmed().isEmpty())
                wordless << QStringLiteral("%1 (%2)").arg(it.key(), it.value());
        }
        QVERIFY2(wordless.isEmpty(), qPrintable(QStringLiteral("ids without words: ") + wordless.join(", ")));
    }
};

QTEST_GUILESS_MAIN(TestLocalization)
#include "tst_localization.moc"
