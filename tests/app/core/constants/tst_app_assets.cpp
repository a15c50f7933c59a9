#include "core/constants/app_assets.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <optional>

using namespace vesk;

using MaybePath = std::optional<QString>;
Q_DECLARE_METATYPE(MaybePath)

namespace {

const QString modules = QStringLiteral("assets/images/modules/");

MaybePath path(const char *relative)
{
    return QString::fromLatin1(relative);
}

// Pictures other parts of the app name directly, beside those AppAssets lists.
QStringList otherPictures()
{
    return {AppAssets::examinerIdleAnimation, AppAssets::examinerStill, QStringLiteral("assets/images/logo.png"),
        QStringLiteral("assets/images/kolvani_logo.png")};
}

QStringList sounds()
{
    return {QStringLiteral("assets/sounds/success.wav"), QStringLiteral("assets/sounds/failure.wav"),
        QStringLiteral("assets/sounds/complete.wav")};
}

} // namespace

class TestAppAssets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void teilImages_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("teil");
        QTest::addColumn<MaybePath>("mt1");
        QTest::addColumn<MaybePath>("mt2");
        QTest::newRow("horen 1") << "horen" << 1 << path("assets/images/modules/horen_mt1_teil1.jpg")
                                 << path("assets/images/modules/horen_mt2_teil1.jpg");
        QTest::newRow("horen 3") << "horen" << 3 << path("assets/images/modules/horen_mt1_teil3.jpg")
                                 << path("assets/images/modules/horen_mt2_teil3.jpg");
        QTest::newRow("horen 4") << "horen" << 4 << MaybePath() << MaybePath();
        QTest::newRow("lesen 2") << "lesen" << 2 << path("assets/images/modules/lesen_mt1_teil2.jpg")
                                 << path("assets/images/modules/lesen_mt2_teil2.jpg");
        QTest::newRow("schreiben 1") << "schreiben" << 1 << path("assets/images/modules/schreiben_mt1_teil1.jpg")
                                     << path("assets/images/modules/schreiben_mt2_teil1.jpg");
        QTest::newRow("schreiben 2") << "schreiben" << 2 << MaybePath() << MaybePath();
        QTest::newRow("sprechen 3") << "sprechen" << 3 << path("assets/images/modules/sprechen_mt1_teil3.jpg")
                                    << path("assets/images/modules/sprechen_mt2_teil3.jpg");
        QTest::newRow("sprachbausteine 2")
            << "sprachbausteine" << 2 << path("assets/images/modules/sprachbausteine_mt1_teil2.jpg")
            << path("assets/images/modules/sprachbausteine_mt2_teil2.jpg");
        QTest::newRow("sprachbausteine 3") << "sprachbausteine" << 3 << MaybePath() << MaybePath();
        QTest::newRow("teil 0") << "lesen" << 0 << MaybePath() << MaybePath();
        QTest::newRow("negative teil") << "lesen" << -1 << MaybePath() << MaybePath();
        QTest::newRow("unknown module") << "enrich" << 1 << MaybePath() << MaybePath();
        QTest::newRow("hoeren is a tip key only") << "hoeren" << 1 << MaybePath() << MaybePath();
        QTest::newRow("exam alias not taken here") << "sprechen_teile" << 1 << MaybePath() << MaybePath();
        QTest::newRow("keys are exact") << "Lesen" << 1 << MaybePath() << MaybePath();
    }
    void teilImages()
    {
        QFETCH(QString, key);
        QFETCH(int, teil);
        QFETCH(MaybePath, mt1);
        QFETCH(MaybePath, mt2);
        QCOMPARE(AppAssets::moduleTeilImageMt1(key, teil), mt1);
        QCOMPARE(AppAssets::moduleTeilImageMt2(key, teil), mt2);
    }

    void examTeilImage_data()
    {
        QTest::addColumn<int>("modelTest");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("teil");
        QTest::addColumn<MaybePath>("expected");
        QTest::newRow("speaking alias, test 2")
            << 2 << "sprechen_teile" << 3 << path("assets/images/modules/sprechen_mt2_teil3.jpg");
        QTest::newRow("speaking alias, test 3") << 3 << "sprechen_teile" << 3 << MaybePath();
        QTest::newRow("speaking alias, test 1")
            << 1 << "sprechen_teile" << 1 << path("assets/images/modules/sprechen_mt1_teil1.jpg");
        QTest::newRow("plain key, test 2") << 2 << "lesen" << 1 << path("assets/images/modules/lesen_mt2_teil1.jpg");
        QTest::newRow("test 0 reads as 1") << 0 << "horen" << 2 << path("assets/images/modules/horen_mt1_teil2.jpg");
        QTest::newRow("negative test reads as 1")
            << -4 << "sprachbausteine" << 1 << path("assets/images/modules/sprachbausteine_mt1_teil1.jpg");
        QTest::newRow("test 2 without that Teil") << 2 << "schreiben" << 2 << MaybePath();
        QTest::newRow("test 99") << 99 << "lesen" << 1 << MaybePath();
    }
    void examTeilImage()
    {
        QFETCH(int, modelTest);
        QFETCH(QString, key);
        QFETCH(int, teil);
        QFETCH(MaybePath, expected);
        QCOMPARE(AppAssets::examTeilImage(modelTest, key, teil), expected);
    }

    void moduleImage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("horen") << "horen"
                               << "assets/images/modules/horen_mt1_teil1.jpg";
        QTest::newRow("lesen") << "lesen"
                               << "assets/images/modules/lesen_mt1_teil1.jpg";
        QTest::newRow("schreiben") << "schreiben"
                                   << "assets/images/modules/schreiben_mt1_teil1.jpg";
        QTest::newRow("sprechen") << "sprechen"
                                  << "assets/images/modules/sprechen_mt1_teil1.jpg";
        QTest::newRow("sprachbausteine") << "sprachbausteine"
                                         << "assets/images/modules/sprachbausteine_mt1_teil1.jpg";
        QTest::newRow("other key") << "grammar"
                                   << "assets/images/modules/grammar.jpg";
        QTest::newRow("tip key") << "hoeren"
                                 << "assets/images/modules/hoeren.jpg";
    }
    void moduleImage()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(AppAssets::moduleImage(key), expected);
    }

    void prepTipImage_data()
    {
        QTest::addColumn<QString>("skill");
        QTest::addColumn<int>("teil");
        QTest::addColumn<MaybePath>("expected");
        QTest::newRow("lesen 3") << "lesen" << 3 << path("assets/images/prep_tips/prep_tip_lesen_teil3.jpg");
        QTest::newRow("lesen 4") << "lesen" << 4 << MaybePath();
        QTest::newRow("hoeren 1") << "hoeren" << 1 << path("assets/images/prep_tips/prep_tip_hoeren_teil1.jpg");
        QTest::newRow("horen is not a tip key") << "horen" << 1 << MaybePath();
        QTest::newRow("sprachbausteine 2")
            << "sprachbausteine" << 2 << path("assets/images/prep_tips/prep_tip_sprachbausteine_teil2.jpg");
        QTest::newRow("sprachbausteine 3") << "sprachbausteine" << 3 << MaybePath();
        QTest::newRow("schreiben 1") << "schreiben" << 1
                                     << path("assets/images/prep_tips/prep_tip_schreiben_teil1.jpg");
        QTest::newRow("schreiben 2") << "schreiben" << 2 << MaybePath();
        QTest::newRow("sprechen 3") << "sprechen" << 3 << path("assets/images/prep_tips/prep_tip_sprechen_teil3.jpg");
        QTest::newRow("teil 0") << "sprechen" << 0 << MaybePath();
        QTest::newRow("unknown skill") << "grammar" << 1 << MaybePath();
    }
    void prepTipImage()
    {
        QFETCH(QString, skill);
        QFETCH(int, teil);
        QFETCH(MaybePath, expected);
        QCOMPARE(AppAssets::prepTipImage(skill, teil), expected);
    }

    void topicImage_data()
    {
        QTest::addColumn<QString>("topicId");
        QTest::addColumn<QString>("expected");
        const QString seven = modules + "sprechen_sivra_topic_b1_t2_007.jpg";
        QTest::newRow("plain") << "b1-t2-007" << seven;
        QTest::newRow("trailing blank") << "b1-t2-007 " << seven;
        QTest::newRow("blanks and tab around") << "  b1-t2-007\t" << seven;
        QTest::newRow("already underscores") << "b1_t2_007" << seven;
        QTest::newRow("inner blank kept") << "b1 t2" << modules + "sprechen_sivra_topic_b1 t2.jpg";
        QTest::newRow("other id") << "travel" << modules + "sprechen_sivra_topic_travel.jpg";
    }
    void topicImage()
    {
        QFETCH(QString, topicId);
        QFETCH(QString, expected);
        QCOMPARE(AppAssets::sprechenSivraTopicImage(topicId), expected);
    }

    void topicList()
    {
        const QStringList &topics = AppAssets::sprechenSivraTopicImages();
        QCOMPARE(topics.size(), 60);
        QCOMPARE(topics.first(), modules + "sprechen_sivra_topic_b1_t2_001.jpg");
        QCOMPARE(topics.at(9), modules + "sprechen_sivra_topic_b1_t2_010.jpg");
        QCOMPARE(topics.last(), modules + "sprechen_sivra_topic_b1_t2_060.jpg");
        for (int i = 0; i < topics.size(); ++i)
            QCOMPARE(topics.at(i),
                AppAssets::sprechenSivraTopicImage(QStringLiteral("b1-t2-%1").arg(i + 1, 3, 10, QLatin1Char('0'))));
    }

    void prepTipList()
    {
        const QString tips = QStringLiteral("assets/images/prep_tips/prep_tip_");
        const QStringList expected{tips + "lesen_teil1.jpg", tips + "lesen_teil2.jpg", tips + "lesen_teil3.jpg",
            tips + "hoeren_teil1.jpg", tips + "hoeren_teil2.jpg", tips + "hoeren_teil3.jpg",
            tips + "sprachbausteine_teil1.jpg", tips + "sprachbausteine_teil2.jpg", tips + "schreiben_teil1.jpg",
            tips + "sprechen_teil1.jpg", tips + "sprechen_teil2.jpg", tips + "sprechen_teil3.jpg"};
        QCOMPARE(AppAssets::prepTipImages(), expected);
    }

    void bundledList()
    {
        const QStringList &all = AppAssets::bundledModuleImages();
        QCOMPARE(all.size(), 12 + 12 + 5 + 5 + 6 + 4 + 60 + 12);

        QStringList teile;
        for (const char *key : {"horen", "lesen", "schreiben", "sprechen", "sprachbausteine"}) {
            for (int teil = 1; teil <= 3; ++teil) {
                if (const auto picture = AppAssets::moduleTeilImageMt1(QString::fromLatin1(key), teil))
                    teile.append(*picture);
            }
        }
        QCOMPARE(teile.first(), modules + "horen_mt1_teil1.jpg");
        QCOMPARE(teile.at(6), modules + "schreiben_mt1_teil1.jpg");
        QCOMPARE(teile.last(), modules + "sprachbausteine_mt1_teil2.jpg");
        QCOMPARE(all.mid(0, 12), teile);
        QCOMPARE(all.mid(12, 12), teile.replaceInStrings("_mt1_", "_mt2_"));

        const QStringList rest{modules + "horen_mt1_teil1.jpg", modules + "lesen_mt1_teil1.jpg",
            modules + "schreiben_mt1_teil1.jpg", modules + "sprechen_mt1_teil1.jpg",
            modules + "sprachbausteine_mt1_teil1.jpg", modules + "sprechen_hub_create.jpg",
            modules + "sprechen_hub_join.jpg", modules + "sprechen_hub_sivra.jpg",
            modules + "sprechen_sivra_mode_random.jpg", modules + "sprechen_sivra_mode_choose.jpg",
            "assets/images/ueben/ueben_schreiben.jpg", "assets/images/ueben/ueben_hoeren.jpg",
            "assets/images/ueben/ueben_lesen.jpg", "assets/images/ueben/ueben_sprachbausteine.jpg",
            "assets/images/ueben/ueben_sprechen.jpg", "assets/images/ueben/ueben_enrich.jpg",
            "assets/images/enrich/enrich_card_grammatik.jpg", "assets/images/enrich/enrich_card_wortschatz.jpg",
            "assets/images/enrich/grammar_daily_heute.jpg", "assets/images/enrich/grammar_daily_qcm.jpg"};
        QCOMPARE(all.mid(24, rest.size()), rest);
        QCOMPARE(all.mid(44, 60), AppAssets::sprechenSivraTopicImages());
        QCOMPARE(all.mid(104), AppAssets::prepTipImages());

        // Only the five covers repeat.
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), all.size() - 5);
    }

    void randomExaminer()
    {
        const QSet<QString> allowed{QStringLiteral("assets/images/examiners/sivra_idle.gif"),
            QStringLiteral("assets/images/examiners/examiner_01.jpg")};
        QHash<QString, int> seen;
        for (int i = 0; i < 400; ++i) {
            const QString drawn = AppAssets::randomExaminerPath();
            QVERIFY2(allowed.contains(drawn), qPrintable(drawn));
            ++seen[drawn];
        }
        // Equal chance: each side lands far from 0 and 400 (fails by chance with p < 1e-9).
        for (const QString &picture : allowed)
            QVERIFY2(seen.value(picture) > 130, qPrintable(picture));
    }

    void everyPictureIsBundled_data()
    {
        QTest::addColumn<QString>("picture");
        QStringList all = AppAssets::bundledModuleImages() + otherPictures();
        all.removeDuplicates();
        for (const QString &picture : all)
            QTest::newRow(qPrintable(picture)) << picture;
    }
    void everyPictureIsBundled()
    {
        QFETCH(QString, picture);
        const QString resource = QStringLiteral(":/") + picture;
        QVERIFY2(QFile::exists(resource), qPrintable(resource));
        QImageReader reader(resource);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QVERIFY(image.width() >= 128 && image.height() >= 128);
        // Decoded into a real picture, not a blank: a grid of samples finds several colours.
        QSet<QRgb> colours;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                colours.insert(image.pixel(x * image.width() / 16, y * image.height() / 16));
        }
        QVERIFY2(colours.size() >= 8, qPrintable(QString::number(colours.size())));
    }

    void examinerAnimationMoves()
    {
        QImageReader reader(QStringLiteral(":/") + AppAssets::examinerIdleAnimation);
        QVERIFY(reader.supportsAnimation());
        QVERIFY(reader.imageCount() > 1);
        const QImage first = reader.read();
        QImage differs;
        while (reader.canRead()) {
            const QImage frame = reader.read();
            QVERIFY2(!frame.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(frame.size(), first.size());
            if (frame != first)
                differs = frame;
        }
        QVERIFY(!differs.isNull());
    }

    void soundsAreMonoPcm_data()
    {
        QTest::addColumn<QString>("sound");
        for (const QString &sound : sounds())
            QTest::newRow(qPrintable(sound)) << sound;
    }
    void soundsAreMonoPcm()
    {
        QFETCH(QString, sound);
        QFile file(QStringLiteral(":/") + sound);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray wav = file.readAll();
        QVERIFY(wav.size() > 44);
        const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        QCOMPARE(u32(4), quint32(wav.size() - 8));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(u32(16), 16u);
        QCOMPARE(u16(20), quint16(1)); // PCM
        QCOMPARE(u16(22), quint16(1)); // mono
        const quint32 rate = u32(24);
        QVERIFY(rate >= 8000 && rate <= 48000);
        QCOMPARE(u32(28), rate * 2);
        QCOMPARE(u16(32), quint16(2));
        QCOMPARE(u16(34), quint16(16));
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        const quint32 dataBytes = u32(40);
        QCOMPARE(qsizetype(dataBytes), wav.size() - 44);

        // A short cue, audible, without a click at either end.
        const double seconds = double(dataBytes) / 2 / rate;
        QVERIFY2(seconds > 0.1 && seconds < 1.5, qPrintable(QString::number(seconds)));
        int peak = 0;
        for (quint32 i = 0; i < dataBytes / 2; ++i)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * i))));
        QVERIFY(peak > 8000);
        QVERIFY(std::abs(int(qFromLittleEndian<qint16>(wav.constData() + 44))) < 500);
        QVERIFY(std::abs(int(qFromLittleEndian<qint16>(wav.constData() + wav.size() - 2))) < 500);
    }
};

QTEST_GUILESS_MAIN(TestAppAssets)
#include "tst_app_assets.moc"
