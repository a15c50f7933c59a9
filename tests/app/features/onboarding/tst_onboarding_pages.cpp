// The first-run intro and the landing page in the running app: where Skip, Continue and
// "Sign in" lead, the slide texts in three languages, the landing page's two layouts, and every
// picture at its final state under the desktop's reduced-motion setting.

#include "core/analytics/analytics_storage.h"
#include "core/localization/locale_provider.h"
#include "core/plugins/plugin_access.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/onboarding/domain/providers/app_purpose_onboarding_provider.h"
#include "main/app_main.h"
#include "shared/widgets/auth_motion.h"

#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/machine_time.h"
#include "support/page_harness.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace vesk;

namespace {

const QString introSeenKey = QStringLiteral("start_seen");

void collectStackViews(QQuickItem *item, QList<QQuickItem *> &found)
{
    if (item->inherits("QQuickStackView"))
        found << item;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectStackViews(child, found);
}

bool settled(QQuickItem *root)
{
    QList<QQuickItem *> stacks;
    collectStackViews(root, stacks);
    for (QQuickItem *stack : std::as_const(stacks)) {
        if (stack->property("busy").toBool())
            return false;
    }
    return true;
}

// The desktop's reduced-motion setting (GTK's switch), read when an engine starts.
class DesktopMotion {
public:
    explicit DesktopMotion(bool reduced)
        : m_previous(qgetenv("XDG_CONFIG_HOME"))
    {
        QDir(m_folder.path()).mkpath(QStringLiteral("gtk-3.0"));
        QFile settings(m_folder.filePath(QStringLiteral("gtk-3.0/settings.ini")));
        if (settings.open(QIODevice::WriteOnly)) {
            settings.write(
                reduced ? "[Settings]\ngtk-enable-animations=false\n" : "[Settings]\ngtk-enable-animations=true\n");
        }
        qputenv("XDG_CONFIG_HOME", m_folder.path().toLocal8Bit());
    }
    ~DesktopMotion() { qputenv("XDG_CONFIG_HOME", m_previous); }

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};

// The running app on a window of `size`.
class OnboardingApp {
public:
    explicit OnboardingApp(QSize size = {1280, 800}, bool introSeen = false, const QString &language = {})
    {
        test::PageHarness::Options options;
        options.windowSize = size;
        options.engineSetup = [this, language](QQmlEngine &) {
            container = createAppContainer();
            setAppContainer(container.get());
            if (!language.isEmpty())
                container->notifier(localeProvider).changeLocale(language);
        };
        page = std::make_unique<test::PageHarness>(options);
        if (introSeen)
            page->plugins().fakePreferences().setBool(introSeenKey, true);
        // Answered, so that the consent banner takes none of the page's height.
        AnalyticsConsentStorage(&page->plugins().fakePreferences()).setConsent(true);
        loaded = page->load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml")));
    }
    ~OnboardingApp()
    {
        page.reset();
        setAppContainer(nullptr);
    }

    [[nodiscard]] Router *router() const { return rootNavigator().router(); }
    [[nodiscard]] QString location() const { return router() ? router()->currentLocation() : QString(); }
    [[nodiscard]] bool seen() const { return page->plugins().fakePreferences().getBool(introSeenKey).value_or(false); }
    [[nodiscard]] bool settle() const
    {
        return test::waitFor([&] { return router() && !router()->isNavigating() && settled(page->rootItem()); });
    }
    [[nodiscard]] QString text(const QString &objectName) const
    {
        QObject *object = page->findObject(objectName);
        if (!object)
            return QStringLiteral("<none>");
        const QVariant label = object->property("label");
        return label.isValid() ? label.toString() : object->property("text").toString();
    }
    [[nodiscard]] QQuickItem *slide(int index) const
    {
        return page->waitForItem(QStringLiteral("appPurposeSlide%1").arg(index));
    }
    [[nodiscard]] QQuickItem *visualOf(int index) const
    {
        QQuickItem *shown = slide(index);
        return shown ? shown->property("visualItem").value<QQuickItem *>() : nullptr;
    }

    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<test::PageHarness> page;
    bool loaded = false;
};

} // namespace

class TestOnboardingPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Skip on the first slide: marked seen, then at once on the landing page.
    void skipLeadsToTheLandingPage()
    {
        DesktopMotion motion(false);
        OnboardingApp app;
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.page->waitForItem(QStringLiteral("appPurposeOnboardingPage")));
        QCOMPARE(app.location(), QStringLiteral("/app-intro"));
        QVERIFY(app.settle());
        QCOMPARE(app.text(QStringLiteral("appPurposeNext")), QStringLiteral("Weiter"));
        QCOMPARE(app.text(QStringLiteral("appPurposeSkip")), QStringLiteral("Überspringen"));
        QVERIFY(!app.seen());

        QVERIFY(app.page->click(QStringLiteral("appPurposeSkip")));
        QTRY_COMPARE(app.location(), QStringLiteral("/"));
        QVERIFY(app.seen());
        QVERIFY(app.page->waitForItem(QStringLiteral("onboardingPage")));
    }

    // Next walks the slides; on the last the button reads Continue and does what Skip does.
    void nextWalksTheSlidesThenContinues()
    {
        DesktopMotion motion(false);
        OnboardingApp app({1280, 800}, false, QStringLiteral("en"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.page->waitForItem(QStringLiteral("appPurposeOnboardingPage")));
        QVERIFY(app.settle());
        const QStringList eyebrows{
            "01 / 04 — THE MODULES", "02 / 04 — EXAM MODE", "03 / 04 — FEEDBACK", "04 / 04 — SPRECHEN"};
        for (int index = 0; index < 4; ++index) {
            QTRY_COMPARE(app.container->read(appPurposeOnboardingNotifierProvider).pageIndex, index);
            QQuickItem *shown = app.slide(index);
            QVERIFY(shown);
            QCOMPARE(shown->property("eyebrow").toString(), eyebrows.at(index));
            QCOMPARE(shown->property("active").toBool(), true);
            QCOMPARE(app.text(QStringLiteral("appPurposeNext")), index < 3 ? "Next" : "Continue");
            // Let the move end before the next press, as a learner would.
            QTRY_VERIFY(!app.page->findItem(QStringLiteral("appPurposePager"))->property("moving").toBool());
            QTest::qWait(450);
            QVERIFY(app.page->click(QStringLiteral("appPurposeNext")));
        }
        QTRY_COMPARE(app.location(), QStringLiteral("/"));
        QVERIFY(app.seen());
    }

    void signInLeadsToLogin()
    {
        DesktopMotion motion(false);
        OnboardingApp app({1280, 800}, true);
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.page->waitForItem(QStringLiteral("onboardingPage")));
        QCOMPARE(app.location(), QStringLiteral("/"));
        QVERIFY(app.settle());
        QTRY_COMPARE(app.page->findItem(QStringLiteral("onboardingCopyActions"))->opacity(), 1.0);
        QCOMPARE(app.text(QStringLiteral("onboardingSignIn")), QStringLiteral("Anmelden"));
        QVERIFY(app.page->click(QStringLiteral("onboardingSignIn")));
        QTRY_COMPARE(app.location(), QStringLiteral("/login"));
    }

    void landingLayout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("wide");
        QTest::newRow("1280 x 800") << QSize(1280, 800) << true;
        QTest::newRow("1000 x 800") << QSize(1000, 800) << false;
        QTest::newRow("1100 x 1200") << QSize(1100, 1200) << false;
        QTest::newRow("1024 x 700") << QSize(1024, 700) << true;
    }
    void landingLayout()
    {
        QFETCH(QSize, size);
        QFETCH(bool, wide);
        DesktopMotion motion(true);
        OnboardingApp app(size, true);
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.page->waitForItem(QStringLiteral("onboardingPage")));
        QCOMPARE(app.page->findItem(QStringLiteral("onboarding_wide_split_left")) != nullptr, wide);
        QCOMPARE(app.page->findItem(QStringLiteral("onboardingPhoneBody")) != nullptr, !wide);
        QCOMPARE(app.page->findItem(QStringLiteral("onboardingHeadline"))->property("horizontalAlignment").toInt(),
            wide ? int(Qt::AlignLeft) : int(Qt::AlignHCenter));
    }

    // Under reduced motion every picture shows its final state at once and slides jump.
    void reducedMotionShowsFinalStates()
    {
        DesktopMotion motion(true);
        OnboardingApp app;
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.page->waitForItem(QStringLiteral("appPurposeOnboardingPage")));
        QVERIFY(app.settle());
        QTest::qWait(50);

        QQuickItem *first = app.slide(0);
        QCOMPARE(first->property("progress").toDouble(), 1.0);
        QQuickItem *modules = app.visualOf(0);
        QVERIFY(modules);
        QCOMPARE(modules->property("stagger").toDouble(), 1.0);
        QCOMPARE(modules->property("highlighted").toInt(), 0);
        QTest::qWait(300);
        QCOMPARE(modules->property("cycle").toDouble(), 0.0);
        QCOMPARE(app.page->findItem(QStringLiteral("appPurposeModuleTile4"))->opacity(), 1.0);

        auto *pager = app.page->findItem(QStringLiteral("appPurposePager"));
        QVERIFY(app.page->click(QStringLiteral("appPurposeNext")));
        // No move animation: the pager stands on the next slide at once.
        QCOMPARE(pager->property("contentX").toDouble(), pager->width());
        QTRY_COMPARE(app.container->read(appPurposeOnboardingNotifierProvider).pageIndex, 1);
        QQuickItem *timer = app.visualOf(1);
        QVERIFY(timer);
        QTRY_COMPARE(timer->property("intro").toDouble(), 1.0);
        QVERIFY(qAbs(timer->property("ringProgress").toDouble() - 0.62) < 1e-9);
        QCOMPARE(app.page->findObject(QStringLiteral("appPurposeTimerClock"))->property("text").toString(),
            QStringLiteral("02:41"));
        QCOMPARE(app.slide(1)->property("progress").toDouble(), 1.0);

        QVERIFY(app.page->click(QStringLiteral("appPurposeDot2")));
        QCOMPARE(pager->property("contentX").toDouble(), 2 * pager->width());
        QQuickItem *correction = app.visualOf(2);
        QVERIFY(correction);
        QTRY_COMPARE(correction->property("stagger").toDouble(), 1.0);
        QCOMPARE(correction->property("focused").toInt(), 0);
        QCOMPARE(app.page->findItem(QStringLiteral("appPurposeReviewCard0"))->opacity(), 1.0);
        QVERIFY(qAbs(app.page->findItem(QStringLiteral("appPurposeReviewCard1"))->opacity() - 0.55) < 1e-6);

        QVERIFY(app.page->click(QStringLiteral("appPurposeDot3")));
        QQuickItem *live = app.visualOf(3);
        QVERIFY(live);
        QTest::qWait(300);
        QCOMPARE(live->property("pulse").toDouble(), 0.0);

        auto *background = app.page->findItem(QStringLiteral("appPurposeGlow"))->parentItem();
        QCOMPARE(background->property("breathe").toDouble(), 0.0);
        QCOMPARE(app.text(QStringLiteral("appPurposeNext")), QStringLiteral("Weiter"));
    }

    // Without reduced motion the pictures move, and only while their slide is shown.
    void motionRunsOnlyOnTheActiveSlide()
    {
        DesktopMotion motion(false);
        OnboardingApp app;
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.page->waitForItem(QStringLiteral("appPurposeOnboardingPage")));
        QQuickItem *modules = app.visualOf(0);
        QVERIFY(modules);
        QTRY_VERIFY(modules->property("cycle").toDouble() > 0);
        QVERIFY(app.page->click(QStringLiteral("appPurposeDot1")));
        QTRY_COMPARE(app.container->read(appPurposeOnboardingNotifierProvider).pageIndex, 1);
        QQuickItem *timer = app.visualOf(1);
        QVERIFY(timer);
        QTRY_VERIFY(timer->property("clock").toDouble() > 0);
        // The modules slide is left: its cycle stands still.
        const double cycle = modules->property("cycle").toDouble();
        QTest::qWait(200);
        QCOMPARE(modules->property("cycle").toDouble(), cycle);
    }

    // The landing page's backdrop moves while the app is used and stands once it has rested:
    // a window at rest draws nothing. The next use sets it moving from where it stood.
    void landingRestsWhenUnused()
    {
        DesktopMotion motion(false);
        // Long enough that a busy machine still shows the page before the backdrop rests.
        AuthMotion::setRestAfterMs(test::scaledMs(1000));
        const auto restore = qScopeGuard([] { AuthMotion::setRestAfterMs(AuthMotion::defaultRestAfterMs); });
        OnboardingApp app({1280, 800}, true);
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.page->waitForItem(QStringLiteral("onboardingPage")));
        QQuickItem *spotlight = app.page->waitForItem(QStringLiteral("authSpotlightHalo"))->parentItem();
        QQuickItem *hero = app.page->waitForItem(QStringLiteral("orbitalHeroLogo"))->parentItem();
        const auto moving = [](QQuickItem *item) {
            const double before = item->property("phase").toDouble();
            QTest::qWait(60);
            return item->property("phase").toDouble() != before;
        };
        QVERIFY(moving(spotlight) || moving(spotlight));
        // At rest: both stand, and stay standing.
        QTRY_VERIFY_WITH_TIMEOUT(!moving(spotlight) && !moving(hero), 20000);
        const double stood = spotlight->property("phase").toDouble();
        QTest::qWait(200);
        QCOMPARE(spotlight->property("phase").toDouble(), stood);

        QTest::mouseMove(&app.page->window(), QPoint(640, 400));
        QTRY_VERIFY_WITH_TIMEOUT(spotlight->property("phase").toDouble() > stood, 5000);
        QVERIFY(moving(hero) || moving(hero));
    }

    // What a learner sees, for the eyes: each slide and the landing page, wide and narrow.
    void screenshots_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x800") << QSize(1280, 800);
        QTest::newRow("800x1000") << QSize(800, 1000);
        QTest::newRow("360x640") << QSize(360, 640);
    }
    void screenshots()
    {
        QFETCH(QSize, size);
        DesktopMotion motion(true);
        OnboardingApp app(size);
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        QVERIFY(app.page->waitForItem(QStringLiteral("appPurposeOnboardingPage")));
        QVERIFY(app.settle());
        const QString suffix = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        for (int index = 0; index < 4; ++index) {
            QVERIFY(app.page->click(QStringLiteral("appPurposeDot%1").arg(index)));
            QTRY_COMPARE(app.container->read(appPurposeOnboardingNotifierProvider).pageIndex, index);
            QTest::qWait(100);
            QVERIFY(
                !app.page->screenshot(QStringLiteral("onboarding_slide%1_%2").arg(index + 1).arg(suffix)).isEmpty());
        }
        QVERIFY(app.page->click(QStringLiteral("appPurposeSkip")));
        QTRY_COMPARE(app.location(), QStringLiteral("/"));
        QVERIFY(app.settle());
        QTest::qWait(100);
        QVERIFY(!app.page->screenshot(QStringLiteral("onboarding_landing_%1").arg(suffix)).isEmpty());
    }
};

QTEST_MAIN(TestOnboardingPages)
#include "tst_onboarding_pages.moc"
