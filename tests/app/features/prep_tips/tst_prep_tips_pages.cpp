// The tips pages over the route table: the cards of the list (a list on phones, grids of 2 and
// 4 columns wider), the empty and failed list, a sheet with only what it holds, and the sheet
// the backend does not have.

#include "core/localization/l10n/app_localizations.h"
#include "core/network/network_exceptions.h"
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "features/prep_tips/domain/prep_tips_providers.h"
#include "features/prep_tips/presentation/prep_tips_page_rules.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include "support/page_harness.h"

#include <QQuickItem>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

using Tips = QList<PrepTipSummary>;
using MaybeRoute = std::optional<QVariantMap>;

std::unique_ptr<Router> makeRouter()
{
    auto config = appRouterConfig(
        *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    config.initialLocation = QStringLiteral("/prep-tips");
    return std::make_unique<Router>(std::move(config));
}

Tips sampleTips()
{
    return {{"hoeren", 1, "Durchsagen verstehen"}, {"hoeren", 2, "Gespräche im Alltag"},
        {"lesen", 2, "E-Mails gezielt lesen"}, {"sprachbausteine", 1, ""}, {"schreiben", 1, "Die halbformelle E-Mail"},
        {"sprechen", 0, "Ohne Teil"}};
}

PrepTip sampleTip()
{
    PrepTip tip;
    tip.skill = QStringLiteral("lesen");
    tip.teil = 2;
    tip.title = QStringLiteral("E-Mails gezielt lesen");
    tip.objective = QStringLiteral("  Die Absicht des Absenders erkennen.  ");
    tip.strategy = {QStringLiteral("Zuerst die Fragen lesen."), QStringLiteral("Schlüsselwörter markieren.")};
    tip.traps = {QStringLiteral("Ähnliche Zahlen im Text.")};
    tip.practiceHint = QStringLiteral("Üben Sie mit zwei E-Mails pro Tag.");
    return tip;
}

// The list and the sheets as given; a sheet of "schreiben" 9 is the backend's 404, one of
// "sprechen" 9 a server failure, one of "hoeren" 3 bare (blank objective, no lists).
struct TipsContainer {
    explicit TipsContainer(std::function<QCoro::Task<Tips>()> list)
    {
        container
            = createAppContainer({override(prepTipsListProvider, [list](Ref &) -> QCoro::Task<Tips> { return list(); }),
                override(prepTipProvider, [](Ref &, PrepTipKey key) -> QCoro::Task<PrepTip> {
                    if (key.skill == QLatin1String("schreiben"))
                        throw NotFoundException(QStringLiteral("Not Found"));
                    if (key.skill == QLatin1String("sprechen"))
                        throw ServerException(QStringLiteral("Internal"));
                    if (key.skill == QLatin1String("hoeren")) {
                        PrepTip bare;
                        bare.skill = key.skill;
                        bare.teil = key.teil;
                        bare.title = QStringLiteral("Nur ein Titel");
                        bare.objective = QStringLiteral("   ");
                        co_return bare;
                    }
                    co_return sampleTip();
                })});
        setAppContainer(container.get());
    }
    ~TipsContainer() { setAppContainer(nullptr); }
    std::unique_ptr<ProviderContainer> container;
};

QCoro::Task<Tips> servedList()
{
    co_return sampleTips();
}

QCoro::Task<Tips> emptyList()
{
    co_return Tips();
}

QCoro::Task<Tips> failedList()
{
    throw NoInternetException();
    co_return Tips();
}

bool load(PageHarness &page, Router &router)
{
    return page.loadInline(
        "import QtQuick\nimport Vesk\nRouterView { anchors.fill: parent }", {{"router", QVariant::fromValue(&router)}});
}

bool shown(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findItem(objectName);
    return item && item->isVisible();
}

QString text(const PageHarness &page, const QString &objectName)
{
    const auto *item = page.findObject(objectName);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

} // namespace

Q_DECLARE_METATYPE(MaybeRoute)

class TestPrepTipsPages : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

private Q_SLOTS:
    void initTestCase() { m_translators.apply(QStringLiteral("de")); }

    void cards_data()
    {
        QTest::addColumn<QString>("skill");
        QTest::addColumn<int>("teil");
        QTest::addColumn<QString>("titleGiven");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<MaybeRoute>("route");
        QTest::addColumn<bool>("hasImage");
        QTest::newRow("a sheet") << "lesen" << 2 << "E-Mails"
                                 << "E-Mails"
                                 << "lesen · Teil 2" << MaybeRoute(QVariantMap{{"skill", "lesen"}, {"teil", "2"}})
                                 << true;
        QTest::newRow("no title: the skill")
            << "hoeren" << 1 << ""
            << "hoeren"
            << "hoeren · Teil 1" << MaybeRoute(QVariantMap{{"skill", "hoeren"}, {"teil", "1"}}) << true;
        QTest::newRow("Teil 0 opens nothing") << "sprechen" << 0 << "x"
                                              << "x"
                                              << "sprechen · Teil 0" << MaybeRoute() << false;
        QTest::newRow("no skill opens nothing") << "" << 1 << "x"
                                                << "x"
                                                << " · Teil 1" << MaybeRoute() << false;
        QTest::newRow("no picture for the Teil")
            << "schreiben" << 2 << "x"
            << "x"
            << "schreiben · Teil 2" << MaybeRoute(QVariantMap{{"skill", "schreiben"}, {"teil", "2"}}) << false;
    }
    void cards()
    {
        QFETCH(QString, skill);
        QFETCH(int, teil);
        QFETCH(QString, titleGiven);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(MaybeRoute, route);
        QFETCH(bool, hasImage);
        QCOMPARE(prepTipCardTitle(titleGiven, skill), title);
        QCOMPARE(prepTipCardSubtitle(skill, teil), subtitle);
        QCOMPARE(prepTipCardRoute(skill, teil), route);
        QCOMPARE(!PrepTipsPageRules::cardImage(skill, teil).isEmpty(), hasImage);
    }

    void listLayouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("shape"); // "list" or the grid's columns
        QTest::newRow("phone") << 500 << "list";
        QTest::newRow("tablet") << 800 << "2";
        QTest::newRow("desktop") << 1200 << "4";
    }
    void listLayouts()
    {
        QFETCH(int, width);
        QFETCH(QString, shape);
        TipsContainer tips(servedList);
        auto router = makeRouter();
        PageHarness page({QSize(width, 800), {}});
        QVERIFY2(load(page, *router), qPrintable(page.errors()));
        QVERIFY(page.waitForItem(QStringLiteral("prepTipsListPage")));
        if (shape == QLatin1String("list")) {
            QVERIFY(page.waitForItem(QStringLiteral("prepTipTile_lesen_2")));
            QVERIFY(!shown(page, "prepTipsListGrid"));
            QCOMPARE(text(page, "vkModuleTileTitle"), QStringLiteral("Durchsagen verstehen"));
        } else {
            QVERIFY(page.waitForItem(QStringLiteral("prepTipCard_lesen_2")));
            QCOMPARE(page.findObject("prepTipsListGrid")->property("columns").toString(), shape);
            auto *card = page.findItem("prepTipCard_lesen_2");
            QCOMPARE(card->height(), card->width() / 0.85);
            // A sheet without a title shows its skill.
            QCOMPARE(page.findItem("prepTipCard_sprachbausteine_1")->property("title").toString(),
                QStringLiteral("sprachbausteine"));
        }
        QTest::qWait(300);
        page.screenshot(QStringLiteral("prep_tips_list_%1").arg(width));

        const QString prefix
            = shape == QLatin1String("list") ? QStringLiteral("prepTipTile_") : QStringLiteral("prepTipCard_");
        QVERIFY(page.click(prefix + QStringLiteral("lesen_2")));
        QTRY_COMPARE(router->currentLocation(), QStringLiteral("/prep-tips/lesen/2"));
    }

    void listStates_data()
    {
        QTest::addColumn<int>("which"); // 0 empty, 1 failed
        QTest::addColumn<QString>("shownItem");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::newRow("empty") << 0 << "prepTipsListEmpty"
                               << "Zurzeit sind keine Tipps verfügbar."
                               << "";
        QTest::newRow("failed") << 1 << "prepTipsListError"
                                << "Tipps sind gerade nicht verfügbar."
                                << "no internet";
    }
    void listStates()
    {
        QFETCH(int, which);
        QFETCH(QString, shownItem);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        TipsContainer tips(which == 0 ? emptyList : failedList);
        auto router = makeRouter();
        PageHarness page({QSize(800, 800), {}});
        QVERIFY2(load(page, *router), qPrintable(page.errors()));
        auto *message = page.waitForItem(shownItem);
        QVERIFY(message);
        QCOMPARE(message->findChild<QQuickItem *>("prepTipsMessageTitle")->property("text").toString(), title);
        auto *detailItem = message->findChild<QQuickItem *>("prepTipsMessageDetail");
        QCOMPARE(detailItem->isVisible(), !detail.isEmpty());
        if (!detail.isEmpty())
            QCOMPARE(detailItem->property("text").toString(), qtTrId("networkErrorNoInternet"));
        QVERIFY(!shown(page, "prepTipsListScroll"));
    }

    void aSheet()
    {
        TipsContainer tips(servedList);
        auto router = makeRouter();
        PageHarness page({QSize(800, 900), {}});
        QVERIFY2(load(page, *router), qPrintable(page.errors()));
        router->push(QStringLiteral("/prep-tips/lesen/2"));
        QVERIFY(page.waitForItem(QStringLiteral("prepTipSheetTitle")));
        QCOMPARE(text(page, "prepTipSheetTitle"), QStringLiteral("E-Mails gezielt lesen"));
        QCOMPARE(text(page, "prepTipObjective"), QStringLiteral("Die Absicht des Absenders erkennen."));
        QVERIFY(shown(page, "prepTipStrategy"));
        QVERIFY(shown(page, "prepTipTraps"));
        QCOMPARE(text(page, "prepTipNextText"), QStringLiteral("Üben Sie mit zwei E-Mails pro Tag."));
        QTest::qWait(200);
        page.screenshot(QStringLiteral("prep_tip_detail"));

        QVERIFY(page.click(QStringLiteral("prepTipDetailAllTips")));
        QTRY_COMPARE(router->currentLocation(), QStringLiteral("/prep-tips"));
    }

    void aBareSheetShowsOnlyItsTitle()
    {
        TipsContainer tips(servedList);
        auto router = makeRouter();
        PageHarness page({QSize(800, 900), {}});
        QVERIFY2(load(page, *router), qPrintable(page.errors()));
        router->push(QStringLiteral("/prep-tips/hoeren/3"));
        QVERIFY(page.waitForItem(QStringLiteral("prepTipSheetTitle")));
        QCOMPARE(text(page, "prepTipSheetTitle"), QStringLiteral("Nur ein Titel"));
        for (const char *part : {"prepTipObjective", "prepTipStrategy", "prepTipTraps", "prepTipNext"})
            QVERIFY2(!shown(page, QString::fromLatin1(part)), part);
    }

    void sheetErrors_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detailId");
        QTest::newRow("404: no sheet yet") << "/prep-tips/schreiben/9"
                                           << "Für diesen Teil gibt es noch keine Tipps."
                                           << "networkErrorNotFound";
        QTest::newRow("server failure") << "/prep-tips/sprechen/9"
                                        << "Tipps sind gerade nicht verfügbar."
                                        << "networkErrorServer";
    }
    void sheetErrors()
    {
        QFETCH(QString, location);
        QFETCH(QString, title);
        QFETCH(QString, detailId);
        TipsContainer tips(servedList);
        auto router = makeRouter();
        PageHarness page({QSize(800, 900), {}});
        QVERIFY2(load(page, *router), qPrintable(page.errors()));
        router->push(location);
        auto *error = page.waitForItem(QStringLiteral("prepTipDetailError"));
        QVERIFY(error);
        QCOMPARE(error->findChild<QQuickItem *>("prepTipsMessageTitle")->property("text").toString(), title);
        QCOMPARE(error->findChild<QQuickItem *>("prepTipsMessageDetail")->property("text").toString(),
            qtTrId(detailId.toLatin1().constData()));
    }
};

QTEST_MAIN(TestPrepTipsPages)
#include "tst_prep_tips_pages.moc"
