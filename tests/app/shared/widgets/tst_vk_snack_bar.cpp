#include "core/localization/l10n/app_localizations.h"
#include "shared/widgets/vk_snack_bar.h"
#include "support/manual_clock.h"

#include "support/page_harness.h"

#include <QQuickWindow>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

// A page with the snack bar's view over it, as the root page has it.
const QByteArray hostPage = "import QtQuick\nimport Vesk\nItem {\n    VkSnackBarView { anchors.fill: parent }\n}\n";

PageHarness::Options windowVkSnackBar(int width, int height = 700)
{
    PageHarness::Options options;
    options.windowSize = QSize(width, height);
    return options;
}

// Snack bar cards still on screen in the window.
QList<QQuickItem *> visibleCards(QQuickWindow &window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QQuickItem *> cards;
    std::function<void(QQuickItem *)> search = [&](QQuickItem *item) {
        for (auto *child : item->childItems()) {
            if (child->objectName() == QLatin1String("vkSnackBarCard") && child->isVisible())
                cards << child;
            search(child);
        }
    };
    search(window.contentItem());
    return cards;
}

QQuickItem *child(QQuickItem *card, const char *name)
{
    return card->findChild<QQuickItem *>(QString::fromLatin1(name));
}

QString snackTextOf(QQuickItem *card, const char *name)
{
    auto *text = card ? child(card, name) : nullptr;
    return text ? text->property("text").toString() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

TextKey key(const char *id, QStringList arguments = {})
{
    return TextKey(QString::fromLatin1(id), std::move(arguments));
}

} // namespace

class TestVkSnackBar : public QObject {
    Q_OBJECT
private:
    ManualClock m_clock;
    std::unique_ptr<ProviderContainer> m_container;
    LanguageTranslators m_translators;

    void settle(QQuickItem *card) { QTRY_COMPARE(card->property("slide").toDouble(), 0.0); }

    // The one card on screen, or null.
    QQuickItem *current(QQuickWindow &window)
    {
        const auto cards = visibleCards(window);
        return cards.size() == 1 ? cards.first() : nullptr;
    }

    SnackBarState state() { return m_container->read(snackBarProvider); }

private Q_SLOTS:
    void init()
    {
        m_translators.apply(QStringLiteral("de"));
        m_container = std::make_unique<ProviderContainer>(std::vector<Override>{
            override(snackBarProvider, [this](Ref &) { return std::make_unique<SnackBarNotifier>(m_clock); })});
        setAppContainer(m_container.get());
    }
    void cleanup()
    {
        setAppContainer(nullptr);
        m_container.reset();
        m_translators.apply(QStringLiteral("de"));
    }

    void twoQuickCallsLeaveOnlyTheSecond()
    {
        PageHarness harness(windowVkSnackBar(1000));
        QVERIFY2(harness.loadInline(hostPage), qPrintable(harness.errors()));
        VkSnackBar::showInfo(key("connectivityOffline"));
        VkSnackBar::showError(key("networkErrorTimeout"));
        const auto cards = visibleCards(harness.window());
        QCOMPARE(cards.size(), 1);
        QCOMPARE(snackTextOf(cards.first(), "vkSnackBarMessage"), qtTrId("networkErrorTimeout"));
        QCOMPARE(state().message, key("networkErrorTimeout"));
        QCOMPARE(m_clock.pendingTimerCount(), 1);
    }

    void leavesAfterItsDuration_data()
    {
        QTest::addColumn<int>("durationMs"); // -1: default
        QTest::addColumn<int>("stays");
        QTest::newRow("default 3 s") << -1 << 3000;
        QTest::newRow("error for 8 s") << 8000 << 8000;
    }
    void leavesAfterItsDuration()
    {
        QFETCH(int, durationMs);
        QFETCH(int, stays);
        PageHarness harness(windowVkSnackBar(1000));
        QVERIFY2(harness.loadInline(hostPage), qPrintable(harness.errors()));
        if (durationMs < 0)
            VkSnackBar::showError(key("networkErrorServer"));
        else
            VkSnackBar::showError(key("networkErrorServer"), std::chrono::milliseconds(durationMs));
        auto *card = current(harness.window());
        QVERIFY(card);
        settle(card);
        m_clock.advance(stays - 1);
        QCOMPARE(current(harness.window()), card);
        QCOMPARE(card->opacity(), 1.0);
        m_clock.advance(1);
        QVERIFY(state().leaving);
        // It fades out, then goes.
        QTRY_VERIFY(card->opacity() < 1.0);
        QTRY_VERIFY(!state().shown());
        QVERIFY(visibleCards(harness.window()).isEmpty());
    }

    void persistentStaysUntilClosed()
    {
        PageHarness harness(windowVkSnackBar(1000));
        QVERIFY2(harness.loadInline(hostPage), qPrintable(harness.errors()));
        int taps = 0;
        VkSnackBar::showSuccess(
            key("connectivityBackOnline"), [&taps] { ++taps; }, true, TextKey::plain("Kolvani"));
        auto *card = current(harness.window());
        QVERIFY(card);
        QCOMPARE(m_clock.pendingTimerCount(), 0);
        m_clock.advance(60000);
        QTest::qWait(50);
        QCOMPARE(current(harness.window()), card);
        // A plain title is shown as it is.
        QCOMPARE(snackTextOf(card, "vkSnackBarTitle"), QStringLiteral("Kolvani"));

        settle(card);
        // A tap on the card acts and does not dismiss.
        QVERIFY(harness.click(child(card, "vkSnackBarTapArea")));
        QCOMPARE(taps, 1);
        QCOMPARE(current(harness.window()), card);
        // The close control does.
        QVERIFY(harness.click(child(card, "vkSnackBarClose")));
        QCOMPARE(taps, 1);
        QTRY_VERIFY(!state().shown());
        QVERIFY(visibleCards(harness.window()).isEmpty());
    }

    // The card's texts are keys: a language switch changes a card already on screen.
    void shownTextsFollowTheLanguage()
    {
        PageHarness harness(windowVkSnackBar(1000));
        QVERIFY2(harness.loadInline(hostPage), qPrintable(harness.errors()));
        VkSnackBar::showSuccess(key("hoerenPart", {QStringLiteral("2")}), {}, true, key("message"));
        auto *card = current(harness.window());
        QVERIFY(card);
        QCOMPARE(snackTextOf(card, "vkSnackBarMessage"), QStringLiteral("Teil 2"));
        QCOMPARE(snackTextOf(card, "vkSnackBarTitle"), QStringLiteral("Nachricht"));

        m_translators.apply(QStringLiteral("fr"), &harness.engine());
        QCOMPARE(snackTextOf(card, "vkSnackBarMessage"), QStringLiteral("Partie 2"));
        QCOMPARE(snackTextOf(card, "vkSnackBarTitle"), QStringLiteral("Message"));
        m_translators.apply(QStringLiteral("en"), &harness.engine());
        QCOMPARE(snackTextOf(card, "vkSnackBarMessage"), QStringLiteral("Part 2"));
        QCOMPARE(current(harness.window()), card);
    }

    void dismissCurrentRemovesAtOnce()
    {
        VkSnackBar::dismissCurrent(); // nothing shown: nothing happens
        PageHarness harness(windowVkSnackBar(1000));
        QVERIFY2(harness.loadInline(hostPage), qPrintable(harness.errors()));
        VkSnackBar::showInfo(key("connectivityOffline"));
        QVERIFY(current(harness.window()));
        VkSnackBar::dismissCurrent();
        QVERIFY(!state().shown());
        QVERIFY(visibleCards(harness.window()).isEmpty());
        // Its timer is gone with it.
        QCOMPARE(m_clock.pendingTimerCount(), 0);
    }

    // The view's reports name their card: a late one about a card already replaced (its
    // fade-out ending, its close or tap) leaves the new card alone.
    void lateReportsLeaveTheNextCardAlone()
    {
        auto &snackBar = m_container->notifier(snackBarProvider);
        int firstTaps = 0;
        VkSnackBar::showSuccess(
            key("message"), [&firstTaps] { ++firstTaps; }, true);
        const int first = state().serial;
        snackBar.close(first);
        QVERIFY(state().leaving);
        VkSnackBar::showError(key("networkErrorTimeout"));
        const int second = state().serial;
        QVERIFY(second != first);
        snackBar.left(first);
        snackBar.close(first);
        snackBar.tap(first);
        QCOMPARE(state().serial, second);
        QVERIFY(!state().leaving);
        QCOMPARE(firstTaps, 0);
        // Its own reports do.
        snackBar.close(second);
        snackBar.left(second);
        QVERIFY(!state().shown());
    }

    void withoutAContainerNothingShows()
    {
        setAppContainer(nullptr);
        QTest::ignoreMessage(QtWarningMsg, "VkSnackBar: no app container, nothing shown");
        VkSnackBar::showInfo(key("connectivityOffline"));
        VkSnackBar::dismissCurrent();
        QVERIFY(!state().shown());
    }

    void layoutFollowsTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("phone");
        QTest::newRow("599: phone") << 599 << true;
        QTest::newRow("600: top right") << 600 << false;
        QTest::newRow("1400: top right") << 1400 << false;
    }
    void layoutFollowsTheWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, phone);
        PageHarness harness(windowVkSnackBar(width, 800));
        QVERIFY2(harness.loadInline(hostPage), qPrintable(harness.errors()));
        VkSnackBar::showSuccess(key("connectivityBackOnline"));
        auto *card = current(harness.window());
        QVERIFY(card);
        settle(card);
        const QRectF box(card->mapToScene(QPointF(0, 0)), card->size());
        QCOMPARE(child(card, "vkSnackBarTypeIcon")->isVisible(), !phone);
        if (phone) {
            QCOMPARE(box.left(), 16.0);
            QCOMPARE(box.right(), width - 16.0);
            QCOMPARE(box.bottom(), 800 * 0.9);
        } else {
            QCOMPARE(box.top(), 80.0);
            QCOMPARE(box.right(), width - 24.0);
            QVERIFY(box.width() >= 320 && box.width() <= 400);
        }
        harness.screenshot(QStringLiteral("snack_bar_%1").arg(width));

        // A window resized later leaves the shown one as it is.
        harness.window().resize(phone ? 1200 : 500, 800);
        harness.rootItem()->setSize(QSizeF(phone ? 1200 : 500, 800));
        QTest::qWait(20);
        QCOMPARE(child(card, "vkSnackBarTypeIcon")->isVisible(), !phone);

        // The next one takes the new layout, nothing of the old one's. (One short line.)
        VkSnackBar::showInfo(key("message"));
        card = current(harness.window());
        QVERIFY(card);
        settle(card);
        QCOMPARE(child(card, "vkSnackBarTypeIcon")->isVisible(), phone);
        const qreal messageTop = child(card, "vkSnackBarMessage")->mapToItem(card, QPointF(0, 0)).y();
        if (phone)
            QVERIFY2(messageTop > 14, qPrintable(QString::number(messageTop))); // centred beside the icon
        else
            QCOMPARE(messageTop, 14.0); // at the top of a phone card
    }
};

QTEST_MAIN(TestVkSnackBar)
#include "tst_vk_snack_bar.moc"
