#include "core/localization/l10n/app_localizations.h"
#include "core/theme/theme_mode_provider.h"
#include "core/theme/vk_theme.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/widgets/vk_connectivity_scope.h"
#include "shared/widgets/vk_snack_bar.h"
#include "support/source_paths.h"

#include "support/page_harness.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// QML warnings met while the gallery is shown; any of them fails the test.
QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The gallery's broken web picture fails on purpose.
    const bool expected = message.contains(QLatin1String("QQuickImage: Connection refused"));
    if (type != QtDebugMsg && type != QtInfoMsg && !expected
        && message.contains(QLatin1String("qml"), Qt::CaseInsensitive))
        g_warnings << message;
    g_previousHandler(type, context, message);
}

// A connectivity driven by the test, for one of the gallery's sample scopes.
class Connectivity {
public:
    Connectivity(PageHarness &harness, const QString &scope)
        : m_container({override(isOnlineProvider, [this](Ref &, StreamSink<bool> sink) { m_sink = sink; })})
    {
        (void)m_container.read(isOnlineProvider);
        auto *item = harness.findObject(scope);
        m_banner = item ? item->property("controller").value<VkConnectivityBanner *>() : nullptr;
        if (m_banner)
            m_banner->setContainer(&m_container);
    }
    ~Connectivity()
    {
        if (m_banner)
            m_banner->setContainer(nullptr);
    }
    void report(bool online) { m_sink->add(online); }

private:
    std::optional<StreamSink<bool>> m_sink;
    ProviderContainer m_container;
    QPointer<VkConnectivityBanner> m_banner;
};

// Every item in the window, the popups' overlay included.
void collectItems(QQuickItem *item, QList<QQuickItem *> &items)
{
    items << item;
    for (auto *child : item->childItems())
        collectItems(child, items);
}

// Whether what the window shows has come to rest: every picture loaded or failed, every
// connectivity banner at its final height, and one snack bar with `message`, fully in (or none
// when `message` is empty). Spinners never rest and are not asked.
bool settled(QQuickWindow &window, const QString &message)
{
    QList<QQuickItem *> items;
    collectItems(window.contentItem(), items);
    constexpr int imageLoading = 2; // QQuickImageBase::Loading
    int cards = 0;
    for (auto *item : std::as_const(items)) {
        if (item->inherits("QQuickImageBase") && item->property("status").toInt() == imageLoading)
            return false;
        if (item->objectName() == QLatin1String("vkConnectivityBannerArea")) {
            auto *bar = item->findChild<QQuickItem *>(QStringLiteral("vkConnectivityBannerBar"));
            if (item->height() != 0 && (!bar || item->height() != bar->implicitHeight()))
                return false;
        }
        if (item->objectName() == QLatin1String("vkSnackBarCard")) {
            ++cards;
            auto *text = item->findChild<QQuickItem *>(QStringLiteral("vkSnackBarMessage"));
            if (item->opacity() != 1.0 || item->property("slide").toDouble() != 0.0 || !text
                || text->property("text").toString() != message)
                return false;
        }
    }
    return cards == (message.isEmpty() ? 0 : 1);
}

} // namespace

// The kit gallery: every control in light and dark, German, English and French, at phone,
// laptop and wide desktop widths. Screenshots go to $VESK_SCREENSHOT_DIR; taken under
// xvfb-run they show what a learner sees.
class TestKitGallery : public QObject {
    Q_OBJECT
private:
    LanguageTranslators m_translators;

    void show(int width, bool dark, const QString &language, bool allPages)
    {
        g_warnings.clear();
        PageHarness::Options options;
        options.windowSize = QSize(width, 1300);
        ProviderContainer container;
        setAppContainer(&container);
        PageHarness harness(options);
        container.notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        m_translators.apply(language, &harness.engine());

        const QUrl url = QUrl::fromLocalFile(vesk::test::testSourceDir() + QStringLiteral("/KitGallery.qml"));
        QVERIFY2(harness.load(url), qPrintable(harness.errors()));
        // The two sample banners each follow a connectivity of their own.
        Connectivity offline(harness, QStringLiteral("offlineScope"));
        offline.report(false);
        Connectivity backOnline(harness, QStringLiteral("backOnlineScope"));
        backOnline.report(false);
        backOnline.report(true);
        VkSnackBar::showSuccess(TextKey(QStringLiteral("connectivityBackOnline")), {}, true, TextKey::plain("Kolvani"));
        QVERIFY2(test::waitFor([&] { return settled(harness.window(), qtTrId("connectivityBackOnline")); }, 5000),
            "pictures, banners or the snack bar did not come to rest");

        const QString name = QStringLiteral("gallery_%1_%2_%3").arg(width).arg(dark ? "dark" : "light", language);
        auto *scroll = harness.findItem(QStringLiteral("galleryScroll"));
        QVERIFY(scroll);
        const double contentHeight = scroll->property("contentHeight").toDouble();
        const double viewHeight = scroll->height();
        QVERIFY(contentHeight > 0);
        int shot = 1;
        QVERIFY(!harness.screenshot(name + QStringLiteral("_1")).isEmpty());
        while (allPages && scroll->property("contentY").toDouble() + viewHeight < contentHeight) {
            const double next
                = std::min(contentHeight - viewHeight, scroll->property("contentY").toDouble() + viewHeight - 80);
            // Takes effect at once: the grab polishes and renders the scrolled scene.
            scroll->setProperty("contentY", next);
            QVERIFY(!harness.screenshot(name + QStringLiteral("_%1").arg(++shot)).isEmpty());
        }
        VkSnackBar::dismissCurrent();
        setAppContainer(nullptr);
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    }

private Q_SLOTS:
    void initTestCase() { g_previousHandler = qInstallMessageHandler(collectWarnings); }
    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }

    void gallery_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("allPages");
        for (const int width : {500, 1200, 2000}) {
            for (const bool dark : {false, true})
                QTest::addRow("%d %s de", width, dark ? "dark" : "light") << width << dark << "de" << true;
        }
        for (const char *language : {"en", "fr"}) {
            QTest::addRow("1200 light %s", language) << 1200 << false << language << false;
            QTest::addRow("500 dark %s", language) << 500 << true << language << false;
        }
    }
    void gallery()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QFETCH(QString, language);
        QFETCH(bool, allPages);
        show(width, dark, language, allPages);
    }

    // The four kinds of snack bar, in both layouts.
    void snackBars_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::newRow("1200 light") << 1200 << false;
        QTest::newRow("1200 dark") << 1200 << true;
        QTest::newRow("500 light") << 500 << false;
    }
    void snackBars()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        PageHarness::Options options;
        options.windowSize = QSize(width, 700);
        ProviderContainer container;
        setAppContainer(&container);
        PageHarness harness(options);
        container.notifier(themeModeProvider).setThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        m_translators.apply(QStringLiteral("de"), &harness.engine());
        QVERIFY(harness.load(QUrl::fromLocalFile(vesk::test::testSourceDir() + QStringLiteral("/KitGallery.qml"))));
        // Once the new snack bar is fully in and the one it replaced has left.
        const auto shoot = [&](const char *kind, const QString &message) {
            return test::waitFor([&] { return settled(harness.window(), message); }, 5000)
                && !harness
                        .screenshot(QStringLiteral("snack_%1_%2_%3").arg(kind).arg(width).arg(dark ? "dark" : "light"))
                        .isEmpty();
        };
        const QString saved = QStringLiteral("Deine Antworten wurden gespeichert.");
        VkSnackBar::showSuccess(TextKey::plain(saved), {}, true, TextKey::plain(QStringLiteral("Gespeichert")));
        QVERIFY(shoot("success", saved));
        VkSnackBar::showError(TextKey(QStringLiteral("emptyStateLoadFailed")), std::chrono::minutes(1));
        QVERIFY(shoot("error", qtTrId("emptyStateLoadFailed")));
        VkSnackBar::showInfo(TextKey(QStringLiteral("connectivityOffline")), TextKey::plain(QStringLiteral("Offline")));
        QVERIFY(shoot("info", qtTrId("connectivityOffline")));
        VkSnackBar::dismissCurrent();
        setAppContainer(nullptr);
    }
};

QTEST_MAIN(TestKitGallery)
#include "tst_kit_gallery.moc"
