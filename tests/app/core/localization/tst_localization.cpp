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
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("message")) {
            id = xml.attributes().value(QLatin1String("id")).toString();
            if (id.isEmpty())
                result.problems << QStringLiteral("a message without id in %1").arg(path);
        } else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
            const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString text = xml.readElementText();
            if (unfinished || text.isEmpty())
                result.problems << QStringLiteral("%1 has no finished text in %2").arg(id, path);
            if (result.texts.contains(id))
                result.problems << QStringLiteral("%1 appears twice in %2").arg(id, path);
            result.texts.insert(id, text);
        }
    }
    if (xml.hasError())
        result.problems << QStringLiteral("%1: %2").arg(path, xml.errorString());
    return result;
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

    // Every id the code asks for exists; an unknown id would show the id itself.
    void everyIdUsedInTheCodeExists()
    {
        const TsFile german = readTs(tsPath(QStringLiteral("de")));
        static const QRegularExpression use(QStringLiteral("(?:qsTrId|qtTrId|QT_TRID_NOOP)\\(\\s*\"([^\"]+)\""));
        QStringList unknown;
        QDirIterator files((vesk::test::sourceRoot() + QStringLiteral("/app")), {"*.cpp", "*.h", "*.qml", "*.js"},
            QDir::Files, QDirIterator::Subdirectories);
        int uses = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString content = QString::fromUtf8(file.readAll());
            auto matches = use.globalMatch(content);
            while (matches.hasNext()) {
                ++uses;
                const QString id = matches.next().captured(1);
                if (!german.texts.contains(id))
                    unknown << QStringLiteral("%1 (%2)").arg(id, files.fileName());
            }
        }
        QVERIFY(uses > 0);
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("ids without texts: ") + unknown.join(", ")));
    }
};

QTEST_GUILESS_MAIN(TestLocalization)
#include "tst_localization.moc"
