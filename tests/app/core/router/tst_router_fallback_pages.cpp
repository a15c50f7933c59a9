// The pages a learner meets where there is nothing to show yet: the placeholder of a page not
// built and the router's page for a location that leads nowhere. Both follow the theme and the
// language and offer a way back.

#include "core/localization/locale_provider.h"
#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/theme/theme_mode_provider.h"
#include "core/theme/vk_theme.h"
#include "main/app_features.h"
#include "main/app_main.h"
#include "main/vesk_app.h"

#include "support/fake_plugin_registry.h"
#include "support/fake_secure_store.h"
#include "support/page_harness.h"

#include <QColor>
#include <QQuickItem>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// Searches depth first, parent before children, and returns the first visible match, or null when
// there is none. The null result lets the QTRY_VERIFY calls below poll until the item appears.
QQuickItem *visibleItem(QQuickItem *item, const QString &objectName)
{
    // A hidden item ends the search of its whole branch, so a namesake inside a hidden page is
    // never returned.
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (auto *found = visibleItem(child, objectName))
            return found;
    }
    return nullptr;
}

// True once no page transition runs (a stack view takes no clicks while it moves).
bool settled(QQuickItem *item)
{
    // The stack view is recognised by its class name through the meta-object, so no private Qt
    // header is needed.
    if (item->inherits("QQuickStackView") && item->property("busy").toBool())
        return false;
    // Stack views can be nested, so one busy view at any depth makes the whole tree unsettled.
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (!settled(child))
            return false;
    }
    return true;
}

} // namespace

class TestRouterFallbackPages : public QObject {
    Q_OBJECT
private:
    // Set anew by each showApp() and kept after the test function returns. cleanup() clears the
    // app's pointer to it before the next showApp() replaces and destroys it.
    std::unique_ptr<ProviderContainer> m_container;

    std::unique_ptr<PageHarness> showApp()
    {
        PageHarness::Options options;
        options.windowSize = QSize(800, 600);
        options.engineSetup = [this](QQmlEngine &) {
            // Every page of the app is built: the placeholder is met at a route of the test's
            // own, whose page nobody registered.
            auto features = std::make_shared<FeatureRegistry>(*appFeatures());
            features->route(1000,
                pageRoute(QStringLiteral("/not-built"), QStringLiteral("notBuilt"), QStringLiteral("NotBuiltPage")));
            m_container = createAppContainer(
                {override(featuresProvider, std::shared_ptr<const FeatureRegistry>(std::move(features)))});
            setAppContainer(m_container.get());
        };
        auto page = std::make_unique<PageHarness>(options);
        // A signed-in learner: the module pages are behind the sign-in.
        page->plugins().fakeSecureStore().storeSession(QStringLiteral("access-1"));
        // A failed load is only logged, since QVERIFY returns without a value and cannot be used
        // in a function that returns one. Tests therefore check rootItem() first.
        if (!page->load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"))))
            qWarning() << page->errors();
        return page;
    }

    // Needs a loaded page: neither the root item nor the search result is checked for null.
    Router *router(PageHarness &page) { return page.rootItem()->findChild<VeskApp *>()->router(); }

private Q_SLOTS:
    // Qt Test runs this after each test function, even a failed one. The function's local page is
    // already destroyed by then.
    void cleanup() { setAppContainer(nullptr); }

    void unknownLocationOffersTheWayHome()
    {
        auto page = showApp();
        QVERIFY(page->rootItem());
        router(*page)->go(QStringLiteral("/listening"));
        QTRY_COMPARE(router(*page)->currentLocation(), QStringLiteral("/listening"));
        router(*page)->go(QStringLiteral("/no-such-page"));
        QTRY_VERIFY(visibleItem(page->rootItem(), QStringLiteral("routerErrorPage")));
        QTRY_VERIFY(settled(page->rootItem()));
        QQuickItem *wayBack = nullptr;
        // The assignment inside the macro is repeated on each try, so wayBack holds the found item
        // once the check passes.
        QTRY_VERIFY((wayBack = visibleItem(page->rootItem(), QStringLiteral("routerWayBack"))));
        // No locale has been set yet, so the German label is the one the app starts with.
        QCOMPARE(wayBack->property("label").toString(), QStringLiteral("Zur Startseite"));

        m_container->notifier(localeProvider).changeLocale(QStringLiteral("en"));
        QTRY_VERIFY(settled(page->rootItem()));
        // The button is looked up again after the language change rather than trusting the earlier
        // pointer to have survived it.
        QTRY_VERIFY((wayBack = visibleItem(page->rootItem(), QStringLiteral("routerWayBack"))));
        QTRY_COMPARE(wayBack->property("label").toString(), QStringLiteral("Go to the home page"));
        QVERIFY(page->click(wayBack));
        // Checks only that the unknown location was left, not which page follows.
        QTRY_VERIFY(router(*page)->currentLocation() != QStringLiteral("/no-such-page"));
    }

    void placeholderGoesBackToThePageBefore()
    {
        auto page = showApp();
        QVERIFY(page->rootItem());
        router(*page)->go(QStringLiteral("/speaking"));
        QTRY_COMPARE(router(*page)->currentLocation(), QStringLiteral("/speaking"));
        // The placeholder is pushed over the hub.
        router(*page)->push(QStringLiteral("/not-built?type=2"));
        // The query is part of the reported location, so the comparison includes it.
        QTRY_COMPARE(router(*page)->currentLocation(), QStringLiteral("/not-built?type=2"));
        QTRY_VERIFY(visibleItem(page->rootItem(), QStringLiteral("routePlaceholderPage")));
        QTRY_VERIFY(settled(page->rootItem()));
        QQuickItem *wayBack = nullptr;
        QTRY_VERIFY((wayBack = visibleItem(page->rootItem(), QStringLiteral("routerWayBack"))));
        QCOMPARE(wayBack->property("label").toString(), QStringLiteral("Zurück"));
        QVERIFY(page->click(wayBack));
        // Going back uncovers the hub that push() left underneath, unlike go() in the next test,
        // which opens the placeholder directly.
        QTRY_COMPARE(router(*page)->currentLocation(), QStringLiteral("/speaking"));
    }

    void placeholderFollowsTheTheme()
    {
        auto page = showApp();
        QVERIFY(page->rootItem());
        router(*page)->go(QStringLiteral("/not-built"));
        QQuickItem *placeholder = nullptr;
        QTRY_VERIFY((placeholder = visibleItem(page->rootItem(), QStringLiteral("routePlaceholderPage"))));
        // Read before the switch, as the reference the dark colour is compared with.
        const QColor light = placeholder->property("color").value<QColor>();
        m_container->notifier(themeModeProvider).setThemeMode(ThemeMode::Dark);
        QTRY_VERIFY(placeholder->property("color").value<QColor>() != light);
        // A changed colour alone could still be a bright one. Lightness runs from 0 to 255, so a
        // value below 80 lies in the darkest third.
        QVERIFY(placeholder->property("color").value<QColor>().lightness() < 80);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestRouterFallbackPages)
#include "tst_router_fallback_pages.moc"
