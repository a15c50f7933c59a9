// The examiner's topic choice without a page: the stars and pictures of the topic cards, the
// random draw on a manual clock (one topic, skip, back before the end, back after a failed start),
// and the carousel's selection, counter and arrows.

#include "features/speaking/presentation/speaking_sivra_topic_flow_state.h"
#include "features/speaking/utils/speaking_sivra_topics.h"

#include "support/manual_clock.h"

#include <QSignalSpy>
#include <QTest>

using namespace vesk;

namespace {

SivraTopic sivraTopic(
    const QString &id, const QString &positionA = {}, const QString &positionB = {}, int questions = 0)
{
    SivraTopic made;
    made.id = id;
    made.title = QStringLiteral("Thema ") + id;
    made.positionA = positionA;
    made.positionB = positionB;
    for (int i = 0; i < questions; ++i)
        made.followUpQuestions << QStringLiteral("Frage %1?").arg(i + 1);
    return made;
}

QVariantList sivraCards(int count)
{
    QList<SivraTopic> topics;
    for (int number = 1; number <= count; ++number)
        topics << sivraTopic(QStringLiteral("b1-t2-%1").arg(number, 3, 10, QLatin1Char('0')));
    return speakingSivraTopicCards(topics);
}

QStringList emittedIds(const QSignalSpy &spy)
{
    QStringList ids;
    for (const QList<QVariant> &call : spy)
        ids << call.value(0).toString();
    return ids;
}

} // namespace

class TestSpeakingSivraTopicFlow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stars_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("lengthA");
        QTest::addColumn<int>("lengthB");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("stars");
        // a = 200 / 50 = 4, b = 3, c = H("b1-t2-001") % 3 = 2: (4 + 3 + 2) % 5 + 1.
        QTest::newRow("b1-t2-001, 120 + 80 characters, 3 questions") << "b1-t2-001" << 120 << 80 << 3 << 5;
        // 49 characters are no step yet; 50 are one.
        QTest::newRow("b1-t2-001, 49 characters") << "b1-t2-001" << 49 << 0 << 0 << 3;
        QTest::newRow("b1-t2-001, 50 characters") << "b1-t2-001" << 50 << 0 << 0 << 4;
        QTest::newRow("b1-t2-001, wraps past five") << "b1-t2-001" << 100 << 0 << 1 << 1;
    }
    void stars()
    {
        QFETCH(QString, id);
        QFETCH(int, lengthA);
        QFETCH(int, lengthB);
        QFETCH(int, questions);
        QFETCH(int, stars);
        // Blanks around a position are not counted.
        const SivraTopic rated = sivraTopic(
            id, QStringLiteral("  ") + QString(lengthA, u'a') + QStringLiteral(" "), QString(lengthB, u'b'), questions);
        QCOMPARE(SpeakingSivraTopicDifficulty::starsFor(rated), stars);
    }

    void stableHash()
    {
        QCOMPARE(SpeakingSivraTopicDifficulty::stableHash(QStringLiteral("abc")), 756227931u);
        QCOMPARE(SpeakingSivraTopicDifficulty::stableHash(QStringLiteral("b1-t2-001")) % 3u, 2u);
        // Only 30 bits remain; nothing hashes to 0.
        QVERIFY(SpeakingSivraTopicDifficulty::stableHash(QStringLiteral("ein langer Text, ganz gleich")) < (1u << 30));
        QCOMPARE(SpeakingSivraTopicDifficulty::stableHash(QString()), 1u);
    }

    void pictureAndDescription()
    {
        QCOMPARE(SpeakingSivraTopicImage::forTopicId(QStringLiteral("  b1-t2-007 ")),
            QStringLiteral("assets/images/modules/sprechen_sivra_topic_b1_t2_007.jpg"));
        QCOMPARE(SpeakingSivraTopicImage::forTopicId(QStringLiteral("b1-t2-061")),
            QStringLiteral("assets/images/modules/sprechen_hub_sivra.jpg"));
        QCOMPARE(
            speakingSivraTopicDescription(sivraTopic(QStringLiteral("t"), QStringLiteral(" "), QStringLiteral(" B "))),
            QStringLiteral("B"));
        QCOMPARE(
            speakingSivraTopicDescription(sivraTopic(QStringLiteral("t"), QStringLiteral("A"), QStringLiteral("B"))),
            QStringLiteral("A"));
    }

    // One topic: the draw takes it, flips through nothing, ends after 2200 ms and asks for the
    // start 500 ms later.
    void drawWithOneTopic()
    {
        ManualClock clock;
        SpeakingSivraTopicFlowState flow;
        flow.setTimerSource(&clock);
        flow.setTopics(sivraCards(1));
        QSignalSpy selected(&flow, &SpeakingSivraTopicFlowState::topicSelected);
        QSignalSpy starts(&flow, &SpeakingSivraTopicFlowState::startWithTopic);
        QSignalSpy steps(&flow, &SpeakingSivraTopicFlowState::stepChanged);

        flow.chooseRandom();
        QCOMPARE(flow.step(), int(SpeakingSivraTopicFlowState::Spin));
        QCOMPARE(steps.count(), 1);
        QCOMPARE(emittedIds(selected), QStringList{QStringLiteral("b1-t2-001")});
        QCOMPARE(clock.pendingTimerCount(), 1); // no flipping with one card
        QCOMPARE(flow.spinCardKey(), QStringLiteral("spin-b1-t2-001-0"));
        clock.advance(2199);
        QVERIFY(!flow.spinDone());
        clock.advance(1);
        QVERIFY(flow.spinDone());
        QCOMPARE(flow.spinCardKey(), QStringLiteral("final-b1-t2-001"));
        QVERIFY(!flow.spinBackEnabled());
        clock.advance(499);
        QCOMPARE(starts.count(), 0);
        clock.advance(1);
        QCOMPARE(emittedIds(starts), QStringList{QStringLiteral("b1-t2-001")});
    }

    // With many topics the cards flip every 150 ms; "Skip" ends the draw on the drawn topic at once.
    void skipEndsTheDraw()
    {
        ManualClock clock;
        SpeakingSivraTopicFlowState flow;
        flow.setTimerSource(&clock);
        flow.setTopics(sivraCards(12));
        QSignalSpy selected(&flow, &SpeakingSivraTopicFlowState::topicSelected);
        QSignalSpy starts(&flow, &SpeakingSivraTopicFlowState::startWithTopic);
        flow.chooseRandom();
        const QString drawn = selected.value(0).value(0).toString();
        clock.advance(450);
        QCOMPARE(flow.shownIndex(), 3);
        QVERIFY(!flow.spinCard().value(QStringLiteral("id")).toString().isEmpty());
        flow.skip();
        QVERIFY(flow.spinDone());
        QCOMPARE(flow.spinCard().value(QStringLiteral("id")).toString(), drawn);
        QCOMPARE(flow.shownIndex(), drawn.right(3).toInt() - 1);
        flow.skip(); // once is enough
        clock.advance(500);
        QCOMPARE(emittedIds(starts), QStringList{drawn});
        clock.advance(5000);
        QCOMPARE(starts.count(), 1);
        QCOMPARE(clock.pendingTimerCount(), 0);
    }

    // Back before the end stops the draw: no start is asked for, and the selection stays.
    void backBeforeTheEnd()
    {
        ManualClock clock;
        SpeakingSivraTopicFlowState flow;
        flow.setTimerSource(&clock);
        flow.setTopics(sivraCards(3));
        QSignalSpy selected(&flow, &SpeakingSivraTopicFlowState::topicSelected);
        QSignalSpy starts(&flow, &SpeakingSivraTopicFlowState::startWithTopic);
        flow.chooseRandom();
        clock.advance(1000);
        QVERIFY(flow.spinBackEnabled());
        flow.goMode();
        QCOMPARE(flow.step(), int(SpeakingSivraTopicFlowState::Mode));
        QCOMPARE(clock.pendingTimerCount(), 0);
        clock.advance(5000);
        QCOMPARE(starts.count(), 0);
        QCOMPARE(selected.count(), 1);
    }

    // Once the draw is done, back stays disabled while the start runs and comes back when the
    // start failed, so that the learner can choose again.
    void backAfterAFailedStart()
    {
        ManualClock clock;
        SpeakingSivraTopicFlowState flow;
        flow.setTimerSource(&clock);
        flow.setTopics(sivraCards(2));
        flow.chooseRandom();
        clock.advance(2700);
        QVERIFY(flow.spinDone());
        flow.setEnabled(false); // the page starts
        QVERIFY(!flow.spinBackEnabled());
        flow.setStartFailed(true);
        flow.setEnabled(true); // and fails
        QVERIFY(flow.spinBackEnabled());
        flow.goMode();
        QCOMPARE(flow.step(), int(SpeakingSivraTopicFlowState::Mode));
        // A new choice works as before.
        flow.choosePick();
        QCOMPARE(flow.step(), int(SpeakingSivraTopicFlowState::Pick));
    }

    // An empty list draws nothing; with choices disabled no card, arrow or tap reacts.
    void nothingWithoutTopicsOrWhileStarting()
    {
        SpeakingSivraTopicFlowState flow;
        flow.chooseRandom();
        QCOMPARE(flow.step(), int(SpeakingSivraTopicFlowState::Mode));

        flow.setTopics(sivraCards(3));
        flow.setEnabled(false);
        flow.chooseRandom();
        flow.choosePick();
        QCOMPARE(flow.step(), int(SpeakingSivraTopicFlowState::Mode));
        flow.setEnabled(true);
        flow.choosePick();
        flow.setEnabled(false);
        QSignalSpy moves(&flow, &SpeakingSivraTopicFlowState::carouselMoveRequested);
        flow.goTo(1);
        flow.tapCard(2);
        QCOMPARE(moves.count(), 0);
        QVERIFY(!flow.previousEnabled());
        QVERIFY(!flow.nextEnabled());
    }

    // The carousel opens on the page's selection, or on the first card for an id it does not
    // have, and selects that card after the first frame.
    void pickOpensOnTheSelection_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("index");
        QTest::newRow("a known id") << "b1-t2-005" << 4;
        QTest::newRow("an unknown id") << "b1-t2-099" << 0;
        QTest::newRow("none") << "" << 0;
    }
    void pickOpensOnTheSelection()
    {
        QFETCH(QString, selected);
        QFETCH(int, index);
        SpeakingSivraTopicFlowState flow;
        flow.setTopics(sivraCards(12));
        flow.setSelectedTopicId(selected);
        QSignalSpy selections(&flow, &SpeakingSivraTopicFlowState::topicSelected);
        flow.choosePick();
        QCOMPARE(flow.currentIndex(), index);
        QCOMPARE(selections.count(), 0);
        QTRY_COMPARE(selections.count(), 1);
        QCOMPARE(selections.value(0).value(0).toString(),
            QStringLiteral("b1-t2-%1").arg(index + 1, 3, 10, QLatin1Char('0')));
    }

    // The counter, the arrows at both ends, and a tap on the current card or a neighbour.
    void carousel()
    {
        SpeakingSivraTopicFlowState flow;
        flow.setTopics(sivraCards(12));
        flow.choosePick();
        QCOMPARE(flow.counterLabel(), QStringLiteral("1 / 12"));
        QVERIFY(flow.showArrows());
        QVERIFY(!flow.previousEnabled());
        QVERIFY(flow.nextEnabled());

        QSignalSpy moves(&flow, &SpeakingSivraTopicFlowState::carouselMoveRequested);
        QSignalSpy selections(&flow, &SpeakingSivraTopicFlowState::topicSelected);
        QTRY_COMPARE(selections.count(), 1);
        flow.goTo(-3);
        flow.goTo(40);
        QCOMPARE(moves.value(0).value(0).toInt(), 0);
        QCOMPARE(moves.value(1).value(0).toInt(), 11);
        flow.settle(11);
        QCOMPARE(flow.counterLabel(), QStringLiteral("12 / 12"));
        QVERIFY(flow.previousEnabled());
        QVERIFY(!flow.nextEnabled());
        QCOMPARE(selections.value(1).value(0).toString(), QStringLiteral("b1-t2-012"));
        flow.settle(11); // coming to rest where it was is no new selection
        QCOMPARE(selections.count(), 2);

        flow.tapCard(11); // the current card: selected again
        QCOMPARE(selections.count(), 3);
        flow.tapCard(4); // a neighbour: the carousel moves there
        QCOMPARE(moves.value(2).value(0).toInt(), 4);
        QCOMPARE(flow.currentIndex(), 11);

        // Two topics: one arrow at each end; one topic: none.
        flow.setTopics(sivraCards(2));
        flow.settle(0);
        QVERIFY(!flow.previousEnabled());
        QVERIFY(flow.nextEnabled());
        flow.settle(1);
        QVERIFY(flow.previousEnabled());
        QVERIFY(!flow.nextEnabled());
        flow.setTopics(sivraCards(1));
        QVERIFY(!flow.showArrows());
        QCOMPARE(flow.counterLabel(), QStringLiteral("1 / 1"));
    }
};

QTEST_MAIN(TestSpeakingSivraTopicFlow)
#include "tst_speaking_sivra_topic_flow.moc"
