/*
 * Builds the asset paths of the bundled pictures from module keys, model test and Teil numbers.
 * Two tables say how many Teile have a picture, and both the single lookups and the full lists go
 * through them, so a count changed there changes both. No path is checked against the files, so
 * the tables must match the pictures shipped. The full lists are built at the first call and kept
 * for the life of the process.
 */
#include "core/constants/app_assets.h"

#include <QRandomGenerator>

#include <array>
#include <utility>

namespace vesk {

namespace {

constexpr QLatin1String modulesFolder("assets/images/modules/");

// Module keys in their display order, with the number of Teile that have a picture.
constexpr std::array<std::pair<const char *, int>, 5> teilPictures{{
    {"horen", 3},
    {"lesen", 3},
    {"schreiben", 1},
    {"sprechen", 3},
    {"sprachbausteine", 2},
}};

// Preparation-tip skills in their precaching order.
constexpr std::array<std::pair<const char *, int>, 5> prepTipPictures{{
    {"lesen", 3},
    {"hoeren", 3},
    {"sprachbausteine", 2},
    {"schreiben", 1},
    {"sprechen", 3},
}};

// Compares keys exactly and gives 0 for an unknown one, which puts each Teil number out of range
// for the callers. The tables differ in one key: "horen" for modules, "hoeren" for tips.
template <std::size_t N> int picturesFor(const std::array<std::pair<const char *, int>, N> &table, const QString &key)
{
    for (const auto &[name, count] : table) {
        if (key == QLatin1String(name))
            return count;
    }
    return 0;
}

std::optional<QString> teilImage(const QString &moduleKey, int modelTest, int teil)
{
    if (teil <= 0 || teil > picturesFor(teilPictures, moduleKey))
        return std::nullopt;
    // For "lesen", model test 2 and Teil 3 this gives "assets/images/modules/lesen_mt2_teil3.jpg";
    // Teil 4 is refused above, as the table holds 3.
    return modulesFolder + moduleKey + QStringLiteral("_mt%1_teil%2.jpg").arg(modelTest).arg(teil);
}

QStringList teilImagesOf(int modelTest)
{
    QStringList paths;
    for (const auto &[name, count] : teilPictures) {
        // teil stays within the table's own count, so teilImage returns a path each time and the
        // dereference holds.
        for (int teil = 1; teil <= count; ++teil)
            paths.append(*teilImage(QLatin1String(name), modelTest, teil));
    }
    return paths;
}

} // namespace

std::optional<QString> AppAssets::moduleTeilImageMt1(const QString &moduleKey, int teil)
{
    return teilImage(moduleKey, 1, teil);
}

std::optional<QString> AppAssets::moduleTeilImageMt2(const QString &moduleKey, int teil)
{
    return teilImage(moduleKey, 2, teil);
}

std::optional<QString> AppAssets::examTeilImage(int modelTest, const QString &moduleKey, int teil)
{
    const QString key = moduleKey == QLatin1String("sprechen_teile") ? QStringLiteral("sprechen") : moduleKey;
    // 0 and negative numbers take model test 1's pictures too; 3 and above have none.
    if (modelTest <= 1)
        return moduleTeilImageMt1(key, teil);
    if (modelTest == 2)
        return moduleTeilImageMt2(key, teil);
    return std::nullopt;
}

QString AppAssets::moduleImage(const QString &moduleKey)
{
    // The cover is the first Teil's picture of model test 1. A key outside the table falls back to
    // its plain name: "sprechen_teile" gives "sprechen_teile.jpg" here, as only examTeilImage maps
    // it to "sprechen".
    if (const auto cover = moduleTeilImageMt1(moduleKey, 1))
        return *cover;
    return modulesFolder + moduleKey + QStringLiteral(".jpg");
}

std::optional<QString> AppAssets::prepTipImage(const QString &skill, int teil)
{
    if (teil <= 0 || teil > picturesFor(prepTipPictures, skill))
        return std::nullopt;
    return QStringLiteral("assets/images/prep_tips/prep_tip_") + skill + QStringLiteral("_teil%1.jpg").arg(teil);
}

QString AppAssets::sprechenSivraTopicImage(const QString &topicId)
{
    QString id = topicId.trimmed();
    id.replace(QLatin1Char('-'), QLatin1Char('_'));
    return modulesFolder + QStringLiteral("sprechen_sivra_topic_") + id + QStringLiteral(".jpg");
}

const QStringList &AppAssets::sprechenSivraTopicImages()
{
    static const QStringList paths = [] {
        QStringList list;
        // Number 7 is padded to "b1-t2-007", and its dashes become underscores in
        // "sprechen_sivra_topic_b1_t2_007.jpg".
        for (int number = 1; number <= 60; ++number)
            list.append(sprechenSivraTopicImage(QStringLiteral("b1-t2-%1").arg(number, 3, 10, QLatin1Char('0'))));
        return list;
    }();
    return paths;
}

const QStringList &AppAssets::prepTipImages()
{
    static const QStringList paths = [] {
        QStringList list;
        for (const auto &[skill, count] : prepTipPictures) {
            for (int teil = 1; teil <= count; ++teil)
                list.append(*prepTipImage(QLatin1String(skill), teil));
        }
        return list;
    }();
    return paths;
}

const QStringList &AppAssets::bundledModuleImages()
{
    static const QStringList paths = [] {
        QStringList list = teilImagesOf(1);
        list += teilImagesOf(2);
        // Each module in the table has a Teil 1, so its cover is already in the list from model
        // test 1; these five paths occur twice.
        for (const auto &[name, count] : teilPictures)
            list.append(moduleImage(QLatin1String(name)));
        list
            += {sprechenHubCreate, sprechenHubJoin, sprechenHubSivra, sprechenSivraModeRandom, sprechenSivraModeChoose};
        list += {
            QStringLiteral("assets/images/ueben/ueben_schreiben.jpg"),
            QStringLiteral("assets/images/ueben/ueben_hoeren.jpg"),
            QStringLiteral("assets/images/ueben/ueben_lesen.jpg"),
            QStringLiteral("assets/images/ueben/ueben_sprachbausteine.jpg"),
            QStringLiteral("assets/images/ueben/ueben_sprechen.jpg"),
            QStringLiteral("assets/images/ueben/ueben_enrich.jpg"),
        };
        list += {
            QStringLiteral("assets/images/enrich/enrich_card_grammatik.jpg"),
            QStringLiteral("assets/images/enrich/enrich_card_wortschatz.jpg"),
            QStringLiteral("assets/images/enrich/grammar_daily_heute.jpg"),
            QStringLiteral("assets/images/enrich/grammar_daily_qcm.jpg"),
        };
        list += sprechenSivraTopicImages();
        list += prepTipImages();
        return list;
    }();
    return paths;
}

QString AppAssets::randomExaminerPath()
{
    // Seeded once from the system's generator and kept between calls; bounded(2) gives 0 or 1, so
    // both pictures have an even chance.
    static QRandomGenerator generator(QRandomGenerator::system()->generate());
    return generator.bounded(2) == 0 ? examinerIdleAnimation : examinerStill;
}

} // namespace vesk
