#include "shared/widgets/vk_snack_bar.h"
#include "support/manual_clock.h"

#include "support/page_harness.h"

#include <QQuickWindow>
#include <QTest>

using namespace vesk;
using vesk::test::PageHarness;

namespace {

PageHarness::Options window(int width, int height = 700)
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

QString messageOf(QQuickItem *card)
{
    auto *text = card ? card->findChild<QQuickItem *>(QStringLiteral("vkSnackBarMessage")) : nullptr;
    return text ? text->property("text").toString() : QString();
}

QQuickItem *child(QQuickItem *card, const char *name)
{
    return card->findChild<QQuickItem *>(QString::fromLatin1(name));
}

} // namespace

class TestVkSnackBar : public QObject {
    Q_OBJECT
private:
    ManualClock m_clock;

    void settle(QQuickItem *card) { QTRY_COMPARE(card->property("slide").toDouble(), 0.0); }

private Q_SLOTS:
    void init() { VkSnackBar::setTimerSource(&m_clock); }
    void cleanup()
    {
        VkSnackBar::dismissCurrent();
        VkSnackBar::setRoot(nullptr, nullptr);
        VkSnackBar::setTimerSource(nullptr);
    }

    void twoQuickCallsLeaveOnlyTheSecond()
    {
        PageHarness harness(window(1000));
        QVERIFY(harness.loadInline("import QtQuick\nItem {}"));
        VkSnackBar::setRoot(&harness.window(), &harness.engine());
        VkSnackBar::showInfo(QStringLiteral("Erste Nachricht"));
        VkSnackBar::showError(QStringLiteral("Zweite Nachricht"));
        const auto cards = visibleCards(harness.window());
        QCOMPARE(cards.size(), 1);
        QCOMPARE(messageOf(cards.first()), QStringLiteral("Zweite Nachricht"));
        QCOMPARE(VkSnackBar::current(), cards.first());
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
        PageHarness harness(window(1000));
        QVERIFY(harness.loadInline("import QtQuick\nItem {}"));
        VkSnackBar::setRoot(&harness.window(), &harness.engine());
        if (durationMs < 0)
            VkSnackBar::showError(QStringLiteral("Fehler"));
        else
            VkSnackBar::showError(QStringLiteral("Fehler"), std::chrono::milliseconds(durationMs));
        auto *card = VkSnackBar::current();
        QVERIFY(card);
        settle(card);
        m_clock.advance(stays - 1);
        QCOMPARE(VkSnackBar::current(), card);
        QCOMPARE(card->opacity(), 1.0);
        m_clock.advance(1);
        // It fades out, then goes.
        QTRY_VERIFY(card->opacity() < 1.0);
        QTRY_VERIFY(!VkSnackBar::current());
        QVERIFY(visibleCards(harness.window()).isEmpty());
    }

    void persistentStaysUntilClosed()
    {
        PageHarness harness(window(1000));
        QVERIFY(harness.loadInline("import QtQuick\nItem {}"));
        VkSnackBar::setRoot(&harness.window(), &harness.engine());
        int taps = 0;
        VkSnackBar::showSuccess(
            QStringLiteral("Gespeichert"), [&taps] { ++taps; }, true, QStringLiteral("Fertig"));
        auto *card = VkSnackBar::current();
        QVERIFY(card);
        QCOMPARE(m_clock.pendingTimerCount(), 0);
        m_clock.advance(60000);
        QTest::qWait(50);
        QCOMPARE(VkSnackBar::current(), card);
        QCOMPARE(child(card, "vkSnackBarTitle")->property("text").toString(), QStringLiteral("Fertig"));

        settle(card);
        // A tap on the card acts and does not dismiss.
        QVERIFY(harness.click(child(card, "vkSnackBarTapArea")));
        QCOMPARE(taps, 1);
        QCOMPARE(VkSnackBar::current(), card);
        // The close control does.
        QVERIFY(harness.click(child(card, "vkSnackBarClose")));
        QCOMPARE(taps, 1);
        QTRY_VERIFY(!VkSnackBar::current());
    }

    void dismissCurrentRemovesAtOnce()
    {
        VkSnackBar::dismissCurrent(); // nothing shown: nothing happens
        PageHarness harness(window(1000));
        QVERIFY(harness.loadInline("import QtQuick\nItem {}"));
        VkSnackBar::setRoot(&harness.window(), &harness.engine());
        VkSnackBar::showInfo(QStringLiteral("Hallo"));
        QVERIFY(VkSnackBar::current());
        VkSnackBar::dismissCurrent();
        QVERIFY(!VkSnackBar::current());
        QVERIFY(visibleCards(harness.window()).isEmpty());
        // Its timer is gone with it.
        m_clock.advance(5000);
        QVERIFY(!VkSnackBar::current());
    }

    void withoutAnyWindowNothingShowsAndTheOldOneGoes()
    {
        PageHarness harness(window(1000));
        QVERIFY(harness.loadInline("import QtQuick\nItem { objectName: \"page\" }"));
        VkSnackBar::showInfo(QStringLiteral("Auf der Seite"), {}, harness.rootItem());
        QVERIFY(VkSnackBar::current());
        QCOMPARE(visibleCards(harness.window()).size(), 1);
        VkSnackBar::showInfo(QStringLiteral("Nirgends"));
        QVERIFY(!VkSnackBar::current());
        QVERIFY(visibleCards(harness.window()).isEmpty());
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
        PageHarness harness(window(width, 800));
        QVERIFY(harness.loadInline("import QtQuick\nItem {}"));
        VkSnackBar::setRoot(&harness.window(), &harness.engine());
        VkSnackBar::showSuccess(QStringLiteral("Deine Antworten wurden gesendet."));
        auto *card = VkSnackBar::current();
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
        QTest::qWait(20);
        QCOMPARE(child(card, "vkSnackBarTypeIcon")->isVisible(), !phone);
    }
};

QTEST_MAIN(TestVkSnackBar)
#include "tst_vk_snack_bar.moc"
