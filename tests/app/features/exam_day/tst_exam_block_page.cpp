// The block page's rules without its QML: the low time at five minutes, the automatic
// submission and its 5 s gate after a failure, the flush when the application goes inactive and
// when the page closes, the Lesen tabs and pairings, and the Hören time texts; and the Hören body
// over the real audio player (its Teile in a row, blocks in a row, a late end of the Teil before).
// The block runs against the stand-in backend, its timers on a manual clock.

#include "core/utils/run_detached.h"
#include "features/exam_day/data/repositories/exam_day_repository.h"
#include "features/exam_day/domain/exam_block_session.h"
#include "features/exam_day/domain/providers/exam_day_providers.h"
#include "features/exam_day/presentation/controllers/exam_block_body_states.h"
#include "features/exam_day/presentation/controllers/exam_day_block_page_controller.h"
#include "main/app_main.h"
#include "plugins/lazy_audio_playback_plugin.h"

#include "../standin_api.h"
#include "host/plugins/audio_test_support.h"
#include "support/await_task.h"
#include "support/fake_audio_playback.h"
#include "support/fake_preferences.h"
#include "support/manual_clock.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <map>
#include <optional>

using namespace vesk;
using namespace std::chrono_literals;

namespace {

const QString blockPageSaveTask = QStringLiteral("exam-day answers save");

struct Rig {
    Rig()
    {
        api.signIn();
        attemptId = test::awaitTask(repository->startSession(QStringLiteral("s-open"))).attemptId;
    }
    ~Rig()
    {
        page.reset();
        (void)test::waitFor(
            [] {
                return runningDetachedTasks(blockPageSaveTask) == 0
                    && runningDetachedTasks(QStringLiteral("exam-day block submission")) == 0
                    && runningDetachedTasks(QStringLiteral("exam-day block load")) == 0;
            },
            10000);
    }

    // The block's page as the router makes it, loaded.
    void open(
        const QString &block = QStringLiteral("LESEN_SPRACHBAUSTEINE"), const QString &phase = QStringLiteral("ready"))
    {
        page = std::make_unique<ExamDayBlockPageController>();
        page->setContainer(container.get());
        page->setClock(&clock);
        page->setTimerSource(&clock);
        page->setAttemptId(attemptId);
        page->setBlockWireId(block);
        page->componentComplete();
        QTRY_COMPARE_WITH_TIMEOUT(page->phaseName(), phase, 8000);
    }

    int count(
        const QString &method, const QString &what, const QString &block = QStringLiteral("LESEN_SPRACHBAUSTEINE"))
    {
        return api.requestCount(
            method, QStringLiteral("/api/exams/attempts/%1/blocks/%2/%3").arg(attemptId, block, what));
    }

    // The server's clock stands at the device's and moves only with it (advance); the block
    // lasts `seconds` from its start.
    void standStill(const QString &block, int seconds)
    {
        (void)api.control(
            QStringLiteral("/__control/exam-day/clock"), {{"fixedAtMs", double(clock.nowUtc().toMSecsSinceEpoch())}});
        (void)api.control(
            QStringLiteral("/__control/exam-day/block-duration"), {{"block", block}, {"seconds", seconds}});
    }
    void advance(std::chrono::milliseconds span)
    {
        (void)api.control(QStringLiteral("/__control/exam-day/clock"), {{"advanceMs", double(span.count())}});
        clock.advance(span);
    }
    // The earlier blocks submitted on the server, so that `block` may start.
    void finishBefore(ExamBlockId block)
    {
        for (const ExamBlockId earlier : {ExamBlockId::LesenSprachbausteine, ExamBlockId::Hoeren}) {
            if (earlier == block)
                return;
            (void)test::awaitTask(repository->startBlock(attemptId, earlier));
            (void)test::awaitTask(repository->submitBlock(attemptId, earlier, {}));
        }
    }
    // What the server holds (after a submission: what it graded).
    ExamAnswers serverAnswers(ExamBlockId block)
    {
        return test::awaitTask(repository->getBlock(attemptId, block)).savedAnswers;
    }

    test::StandinApi api{QStringLiteral("tst_exam_block_page")};
    test::FakePreferences preferences;
    ManualClock clock{QDateTime::currentDateTimeUtc()};
    std::shared_ptr<ExamDayRepository> repository
        = std::make_shared<ExamDayRepository>(api.client(), ExamDayLocalStorage(&preferences));
    std::unique_ptr<ProviderContainer> container
        = createAppContainer({override(examDayRepositoryProvider, [this](Ref &) { return repository; }),
            override(examAnswersStorageProvider,
                [this](Ref &) { return std::make_shared<ExamAnswersLocalStorage>(&preferences); })});
    QString attemptId;
    std::unique_ptr<ExamDayBlockPageController> page;
};

// The host's audio player, passed through, that can hand its listeners a report once more from
// the event loop: a queued report of a source that is gone, arriving after the next play began.
class LateReportingPlayer final : public platform::AudioPlaybackPlugin {
public:
    explicit LateReportingPlayer(platform::AudioPlaybackPlugin &player)
        : m_player(player)
        , m_forwarding(player.subscribe([this](const platform::AudioPlaybackStatus &status) { deliver(status); }))
    {
    }
    ~LateReportingPlayer() override { m_player.unsubscribe(m_forwarding); }

    QCoro::Task<void> play(QUrl source) override { return m_player.play(std::move(source)); }
    QCoro::Task<void> playBytes(QByteArray data, QString mimeType) override
    {
        return m_player.playBytes(std::move(data), std::move(mimeType));
    }
    quint64 currentSource() const override { return m_player.currentSource(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    int subscribe(std::function<void(const platform::AudioPlaybackStatus &)> listener) override
    {
        m_listeners.emplace(++m_lastId, std::move(listener));
        return m_lastId;
    }
    void unsubscribe(int id) override { m_listeners.erase(id); }

    void reportLater(const platform::AudioPlaybackStatus &status)
    {
        QTimer::singleShot(0, &m_context, [this, status] {
            deliver(status);
            ++m_lateReports;
        });
    }
    [[nodiscard]] int lateReports() const { return m_lateReports; }

private:
    void deliver(const platform::AudioPlaybackStatus &status)
    {
        const auto listeners = m_listeners;
        for (const auto &[id, listener] : listeners)
            listener(status);
    }

    platform::AudioPlaybackPlugin &m_player;
    QObject m_context;
    std::map<int, std::function<void(const platform::AudioPlaybackStatus &)>> m_listeners;
    int m_forwarding;
    int m_lastId = 0;
    int m_lateReports = 0;
};

// A tone of `ms` in `folder` (the test's audio cache), as a file URL; empty when it cannot be
// written.
QString writeRecording(const QTemporaryDir &folder, const QString &name, int ms)
{
    QFile recording(folder.filePath(name));
    if (!folder.isValid() || !recording.open(QIODevice::WriteOnly) || recording.write(test::toneWav(ms)) < 0)
        return {};
    recording.close();
    return QUrl::fromLocalFile(recording.fileName()).toString();
}

// A server that grants every play, of the recording at `url`.
ExamHoerenPlayback::RequestPlay grantsEveryPlayOf(const QString &url)
{
    return [url](QString audioId) -> QCoro::Task<ExamAudioPlay> {
        co_return ExamAudioPlay{audioId, url, 0, std::nullopt};
    };
}

QJsonObject lesenSection(const QJsonArray &teile)
{
    return {{"contentRevision", "r1"}, {"issuedAt", "2026-01-01T00:00:00Z"}, {"teile", teile}};
}

QJsonObject gapSection()
{
    const QJsonObject teil{{"label", "Teil"}, {"instruction", "Wählen Sie."}, {"body", "Ich -1- gern."},
        {"gaps",
            QJsonArray{
                QJsonObject{{"id", "1"}, {"options", QJsonArray{QJsonObject{{"id", "a"}, {"content", "gehe"}}}}}}}};
    return {{"contentRevision", "r1"}, {"issuedAt", "2026-01-01T00:00:00Z"}, {"teil1", teil}, {"teil2", teil}};
}

} // namespace

class TestExamBlockPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lowTime_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("low");
        QTest::newRow("5:01") << 301 << false;
        QTest::newRow("exactly 5:00") << 300 << true;
        QTest::newRow("0:00") << 0 << true;
        QTest::newRow("1:30:00") << 5400 << false;
    }
    void lowTime()
    {
        QFETCH(int, seconds);
        QFETCH(bool, low);
        QCOMPARE(exam_block_chrome::isLow(std::chrono::seconds(seconds)), low);
    }

    void hoerenTimes_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("75 s") << qint64(75'000) << "01:15";
        QTest::newRow("61 min") << qint64(61 * 60'000) << "61:00";
        QTest::newRow("a part of a second") << qint64(999) << "00:00";
    }
    void hoerenTimes()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(ExamHoerenBodyState::formatTime(ms), text);
    }

    // Three reading Teile and the gap texts give five tabs in that order; a Teil id that is no
    // number keeps its key and counts as Teil 0.
    void lesenTabs()
    {
        const QJsonArray teile{QJsonObject{{"id", "1"}, {"kind", "textTitle"}},
            QJsonObject{{"id", "2"}, {"kind", "emailMcq"}, {"cautionNote", "Nur eine."}},
            QJsonObject{{"id", "A"}, {"kind", "situation"}}};
        const auto tabs
            = ExamLesenBodyState::tabsFor({{"LESEN", lesenSection(teile)}, {"SPRACHBAUSTEINE", gapSection()}});
        QStringList keys;
        QStringList numbers;
        QList<int> kinds;
        for (const auto &tab : tabs) {
            keys << tab.key;
            numbers << tab.label.arguments.value(0);
            kinds << tab.kind;
        }
        QCOMPARE(keys, QStringList({"LESEN_1", "LESEN_2", "LESEN_A", "SPRACHBAUSTEINE_1", "SPRACHBAUSTEINE_2"}));
        QCOMPARE(numbers, QStringList({"1", "2", "0", "1", "2"}));
        QCOMPARE(kinds, QList<int>({1, 2, 3, 4, 4}));
        QCOMPARE(
            tabs.at(1).header.toMap().value(QStringLiteral("cautionNote")).toString(), QStringLiteral("Nur eine."));
    }

    // A section that its reader refuses: the reading one leaves the body with no tab (its error
    // text) instead of failing the page; the gap-text one only drops its own two tabs.
    void refusedSections()
    {
        const QJsonObject badReading{{"contentRevision", 5}, {"teile", QJsonArray{QJsonObject{{"id", "1"}}}}};
        QVERIFY(ExamLesenBodyState::tabsFor({{"LESEN", badReading}, {"SPRACHBAUSTEINE", gapSection()}}).isEmpty());
        const auto withoutGaps = ExamLesenBodyState::tabsFor(
            {{"LESEN", lesenSection({QJsonObject{{"id", "1"}}})}, {"SPRACHBAUSTEINE", QJsonObject{{"teil1", 3}}}});
        QCOMPARE(withoutGaps.size(), 1);
        QVERIFY(ExamLesenBodyState::tabsFor({{"LESEN", "text"}}).isEmpty());
    }

    // Text then title, title then text, and two texts then a title: one field each, the last
    // text winning; the pending text of one Teil survives a change of tab.
    void lesenPairings()
    {
        Rig rig;
        rig.open();
        ExamLesenBodyState lesen;
        lesen.setPage(rig.page.get());
        QCOMPARE(lesen.shownKey(), QStringLiteral("LESEN_1"));
        ExamBlockSession *session = rig.page->session();

        lesen.tapText(QStringLiteral("t1"));
        lesen.tapTitle(QStringLiteral("a"));
        QCOMPARE(session->answersFor(QStringLiteral("LESEN_1")), QJsonObject({{"t1", "a"}}));

        lesen.tapTitle(QStringLiteral("b"));
        lesen.tapText(QStringLiteral("t2"));
        QCOMPARE(session->answersFor(QStringLiteral("LESEN_1")), QJsonObject({{"t1", "a"}, {"t2", "b"}}));

        lesen.tapText(QStringLiteral("t1"));
        lesen.tapText(QStringLiteral("t2"));
        lesen.tapTitle(QStringLiteral("c"));
        QCOMPARE(session->answersFor(QStringLiteral("LESEN_1")), QJsonObject({{"t1", "a"}, {"t2", "c"}}));

        // The check mark shows on the tab with answers once another tab is shown.
        lesen.tapText(QStringLiteral("t1"));
        lesen.setSelectedTab(1);
        QCOMPARE(lesen.tabs().at(0).toMap().value(QStringLiteral("answered")).toBool(), true);
        lesen.chooseOption(QStringLiteral("q1"), QStringLiteral("b"));
        QCOMPARE(session->answersFor(QStringLiteral("LESEN_2")), QJsonObject({{"q1", "b"}}));
        lesen.setSelectedTab(0);
        QCOMPARE(lesen.property("pendingText").toString(), QStringLiteral("t1"));
        // The panes see the texts by their place: "t2" is the second.
        QCOMPARE(lesen.answersAt(0).value(QStringLiteral("2")).toString(), QStringLiteral("c"));
        QCOMPARE(lesen.paperId(QStringLiteral("2")), QStringLiteral("t2"));
        QCOMPARE(lesen.shownId(QStringLiteral("t1")), QStringLiteral("1"));
        // Gap texts under their own key.
        lesen.setSelectedTab(3);
        lesen.chooseGap(QStringLiteral("1"), QStringLiteral("a"));
        QCOMPARE(session->answersFor(QStringLiteral("SPRACHBAUSTEINE_1")), QJsonObject({{"1", "a"}}));
    }

    // Time is up: the page submits by itself; after a failed attempt the next one waits at
    // least 5 s, and a success asks for the "time is up" notice (late: the server had closed).
    void automaticSubmissionWaitsFiveSecondsAfterAFailure()
    {
        Rig rig;
        rig.api.control(
            QStringLiteral("/__control/exam-day/block-duration"), {{"block", "LESEN_SPRACHBAUSTEINE"}, {"seconds", 0}});
        rig.open();
        QVERIFY(rig.page->session()->isExpired());
        QVERIFY(rig.page->low());
        rig.api.script(
            {{"method", "POST"}, {"path", "/api/exams/attempts/:a/blocks/:b/submit"}, {"status", 503}, {"times", 1}});
        QSignalSpy notices(rig.page.get(), &ExamDayBlockPageController::noticeRequested);

        rig.clock.advance(1s);
        QTRY_COMPARE(rig.count(QStringLiteral("POST"), QStringLiteral("submit")), 1);
        QTRY_COMPARE(rig.page->phaseName(), QStringLiteral("ready"));
        QTRY_COMPARE(rig.page->autoSubmitRetryAt(), rig.clock.nowUtc().addSecs(5));
        for (int second = 1; second < 5; ++second) {
            rig.clock.advance(1s);
            QTest::qWait(20);
            QCOMPARE(rig.count(QStringLiteral("POST"), QStringLiteral("submit")), 1);
        }
        rig.clock.advance(1s);
        QTRY_COMPARE(rig.count(QStringLiteral("POST"), QStringLiteral("submit")), 2);
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(0).toBool(), true);
        QCOMPARE(notices.at(0).at(1).toBool(), true);
        QCOMPARE(rig.page->phaseName(), QStringLiteral("submitted"));
        QVERIFY(!rig.page->submitShown());
    }

    // Writing without a pause for the block's whole minute: the automatic submission leaves a
    // second before the bell with the text as typed, arrives in time and is graded as sent.
    void typingUpToTheBellIsGraded()
    {
        Rig rig;
        rig.finishBefore(ExamBlockId::Schreiben);
        rig.standStill(QStringLiteral("SCHREIBEN"), 60);
        rig.open(QStringLiteral("SCHREIBEN"));
        ExamSchreibenBodyState schreiben;
        schreiben.setPage(rig.page.get());
        QSignalSpy notices(rig.page.get(), &ExamDayBlockPageController::noticeRequested);
        QString text;
        QString sent;
        int lastKeyMs = 0;
        for (int ms = 0; ms < 62'000 && sent.isEmpty(); ms += 200) {
            text += ms % 1000 == 800 ? QStringLiteral(" ") : QStringLiteral("w");
            schreiben.setText(text);
            lastKeyMs = ms;
            // A save on loopback takes no device time at this pace: the manual clock waits for it.
            QTRY_VERIFY(!rig.page->session()->isSaving());
            rig.advance(200ms);
            if (rig.page->phaseName() != QStringLiteral("ready"))
                sent = rig.page->session()
                           ->answersFor(QStringLiteral("SCHREIBEN_1"))
                           .value(QStringLiteral("text"))
                           .toString();
        }
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(0).toBool(), true); // time up
        QCOMPARE(notices.at(0).at(1).toBool(), false); // in time
        // Every key up to the last second before the bell went with it.
        QVERIFY2(lastKeyMs >= 58'800, qPrintable(QString::number(lastKeyMs)));
        QCOMPARE(sent, text);
        QCOMPARE(rig.serverAnswers(ExamBlockId::Schreiben)
                     .value(QStringLiteral("SCHREIBEN_1"))
                     .value(QStringLiteral("text")),
            QJsonValue(sent));
    }

    // A change two seconds before the bell is graded.
    void changeTwoSecondsBeforeTheBellIsGraded()
    {
        Rig rig;
        rig.standStill(QStringLiteral("LESEN_SPRACHBAUSTEINE"), 60);
        rig.open();
        QSignalSpy notices(rig.page.get(), &ExamDayBlockPageController::noticeRequested);
        rig.advance(58s);
        rig.page->session()->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a"));
        for (int step = 0; step < 30 && notices.isEmpty(); ++step) {
            rig.advance(100ms);
            QTest::qWait(10);
        }
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(1).toBool(), false);
        QCOMPARE(rig.serverAnswers(ExamBlockId::LesenSprachbausteine).value(QStringLiteral("LESEN_1")),
            QJsonObject({{"t1", "a"}}));
    }

    // Once the block takes no answers (the server refused a save as expired, or the time ran out
    // with a change that could not be sent), nothing more is taken, nothing half-paired shows,
    // the strip says the change is on this device only, never "saved", and the late
    // submission's notice says that those answers could not be sent in time.
    void closedBlockTakesNothingAndSaysSo_data()
    {
        QTest::addColumn<bool>("refusedByServer");
        QTest::newRow("save refused as expired") << true;
        QTest::newRow("time ran out offline") << false;
    }
    void closedBlockTakesNothingAndSaysSo()
    {
        QFETCH(bool, refusedByServer);
        Rig rig;
        rig.standStill(QStringLiteral("LESEN_SPRACHBAUSTEINE"), 60);
        rig.open();
        ExamLesenBodyState lesen;
        lesen.setPage(rig.page.get());
        QVERIFY(rig.page->answersOpen());
        QVERIFY(!rig.page->answersClosed());
        QSignalSpy notices(rig.page.get(), &ExamDayBlockPageController::noticeRequested);
        ExamBlockSession *session = rig.page->session();
        if (refusedByServer) {
            // The server closed the block before the device's clock says so.
            (void)rig.api.control(QStringLiteral("/__control/exam-day/block-duration"),
                {{"block", "LESEN_SPRACHBAUSTEINE"}, {"seconds", 0}});
        } else {
            rig.api.script({{"method", "PUT"}, {"path", "/api/exams/attempts/:a/blocks/:b/answers"}, {"drop", true}});
            rig.api.script({{"method", "POST"}, {"path", "/api/exams/attempts/:a/blocks/:b/submit"}, {"status", 503},
                {"times", 1}});
            rig.advance(55s);
        }
        lesen.tapText(QStringLiteral("t1"));
        lesen.tapTitle(QStringLiteral("a"));
        session->flush();
        QTRY_VERIFY(!session->isSaving());
        QCOMPARE(rig.page->saveState(), refusedByServer ? QStringLiteral("refused") : QStringLiteral("offline"));
        if (!refusedByServer) {
            // The submission leaves before the bell and fails; at the bell the change is the
            // device's alone.
            rig.advance(5s);
            QTRY_COMPARE(rig.count(QStringLiteral("POST"), QStringLiteral("submit")), 1);
            QTRY_COMPARE(rig.page->phaseName(), QStringLiteral("ready"));
            QTRY_VERIFY(!session->isSaving());
            QCOMPARE(rig.page->saveState(), QStringLiteral("refused"));
        }
        QVERIFY(!rig.page->answersOpen());
        QVERIFY(rig.page->answersClosed());

        lesen.tapText(QStringLiteral("t2"));
        lesen.tapTitle(QStringLiteral("b"));
        QVERIFY(lesen.property("pendingText").toString().isEmpty());
        session->setAnswer(QStringLiteral("LESEN_2"), QStringLiteral("q1"), QStringLiteral("b"));
        QCOMPARE(session->answersFor(QStringLiteral("LESEN_1")), QJsonObject({{"t1", "a"}}));
        QVERIFY(session->answersFor(QStringLiteral("LESEN_2")).isEmpty());
        QCOMPARE(rig.page->saveState(), QStringLiteral("refused"));

        // The next automatic submission is late: the notice says what could not be sent.
        for (int second = 0; second < 10 && notices.isEmpty(); ++second) {
            rig.advance(1s);
            QTest::qWait(20);
        }
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(1).toBool(), true);
        QCOMPARE(notices.at(0).at(2).toBool(), true);
        QCOMPARE(rig.serverAnswers(ExamBlockId::LesenSprachbausteine).value(QStringLiteral("LESEN_1")), QJsonObject());
    }

    // "Block abgeben" confirmed while the automatic submission is on its way: no second request,
    // no failure, the retry gate untouched, one notice.
    void confirmationDuringTheAutomaticSubmissionWaitsForIt()
    {
        Rig rig;
        rig.api.control(
            QStringLiteral("/__control/exam-day/block-duration"), {{"block", "LESEN_SPRACHBAUSTEINE"}, {"seconds", 0}});
        rig.open();
        rig.api.script(
            {{"method", "POST"}, {"path", "/api/exams/attempts/:a/blocks/:b/submit"}, {"delayMs", 300}, {"times", 1}});
        QSignalSpy notices(rig.page.get(), &ExamDayBlockPageController::noticeRequested);
        rig.clock.advance(1s);
        QCOMPARE(rig.page->phaseName(), QStringLiteral("submitting"));
        rig.page->confirmSubmit(true);
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(0).toBool(), true);
        QCOMPARE(rig.page->autoSubmitRetryAt(), QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
        QTest::qWait(50);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(rig.count(QStringLiteral("POST"), QStringLiteral("submit")), 1);
        QCOMPARE(rig.page->phaseName(), QStringLiteral("submitted"));
    }

    // A manual submission asks first; "no" sends nothing, "yes" submits once.
    void manualSubmissionAsksFirst()
    {
        Rig rig;
        rig.open();
        QSignalSpy asks(rig.page.get(), &ExamDayBlockPageController::confirmSubmitRequested);
        QSignalSpy notices(rig.page.get(), &ExamDayBlockPageController::noticeRequested);
        rig.page->requestSubmit();
        QCOMPARE(asks.size(), 1);
        rig.page->confirmSubmit(false);
        QTest::qWait(50);
        QCOMPARE(rig.count(QStringLiteral("POST"), QStringLiteral("submit")), 0);
        rig.page->confirmSubmit(true);
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(0).toBool(), false);
        QCOMPARE(notices.at(0).at(1).toBool(), false);
    }

    // Unsent answers go out when the application goes inactive, and when the page closes.
    void flushesWhenInactiveAndWhenClosed()
    {
        Rig rig;
        rig.open();
        ExamBlockSession *session = rig.page->session();
        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a"));
        QCOMPARE(rig.page->saveState(), QStringLiteral("pending"));
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTest::qWait(50);
        QCOMPARE(rig.count(QStringLiteral("PUT"), QStringLiteral("answers")), 0);
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QTRY_COMPARE(rig.count(QStringLiteral("PUT"), QStringLiteral("answers")), 1);
        QTRY_COMPARE(rig.page->saveState(), QStringLiteral("saved"));

        session->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t2"), QStringLiteral("b"));
        rig.page.reset();
        QTRY_COMPARE(rig.count(QStringLiteral("PUT"), QStringLiteral("answers")), 2);
        QTRY_COMPARE(runningDetachedTasks(blockPageSaveTask), 0);
        const ExamAnswers saved
            = test::awaitTask(rig.repository->getBlock(rig.attemptId, ExamBlockId::LesenSprachbausteine)).savedAnswers;
        QCOMPARE(saved.value(QStringLiteral("LESEN_1")), QJsonObject({{"t1", "a"}, {"t2", "b"}}));
    }

    // Closing the page mid-block and opening it again keeps every answer: those the server
    // saved and those only the device kept because the backend could not be reached at the close,
    // nor at the next open.
    void reopeningKeepsEveryAnswer()
    {
        Rig rig;
        rig.open();
        rig.page->session()->setAnswer(QStringLiteral("LESEN_1"), QStringLiteral("t1"), QStringLiteral("a"));
        rig.clock.advance(ExamBlockSession::autosaveDelay);
        QTRY_COMPARE(rig.page->saveState(), QStringLiteral("saved"));

        // The backend is gone: the last answer stays on the device only.
        rig.api.script({{"path", "/api/exams/attempts/:a/blocks/:b/answers"}, {"drop", true}});
        rig.page->session()->setAnswer(QStringLiteral("LESEN_2"), QStringLiteral("q1"), QStringLiteral("b"));
        rig.page.reset();
        QTRY_COMPARE(runningDetachedTasks(blockPageSaveTask), 0);

        // Still away at the next open: the error view, whose retry brings everything back.
        rig.api.script({{"path", "/api/exams/attempts/:a/blocks/:b/start"}, {"status", 503}, {"times", 1}});
        rig.open(QStringLiteral("LESEN_SPRACHBAUSTEINE"), QStringLiteral("error"));
        QVERIFY(!rig.page->paperLoaded());
        rig.page->retry();
        QTRY_COMPARE(rig.page->phaseName(), QStringLiteral("ready"));
        ExamLesenBodyState lesen;
        lesen.setPage(rig.page.get());
        QCOMPARE(lesen.answersAt(0), QVariantMap({{"1", "a"}}));
        QCOMPARE(lesen.answersAt(1), QVariantMap({{"q1", "b"}}));
        QCOMPARE(rig.page->saveState(), QStringLiteral("pending"));
    }

    // A Schreiben text saved, the page closed, the deadline passed meanwhile: reopened, the block
    // says "saved" when the server holds what the device kept, sends nothing, and its late
    // submission claims nothing was left unsent. A last change that never reached the server is
    // still sent, refused, shown as this device's alone and named in the notice.
    void reopenedAfterTheDeadline_data()
    {
        QTest::addColumn<bool>("lastChangeLost");
        QTest::newRow("the server holds the device's copy") << false;
        QTest::newRow("the last change never reached the server") << true;
    }
    void reopenedAfterTheDeadline()
    {
        QFETCH(bool, lastChangeLost);
        const QString saved = QStringLiteral("Liebe Frau Yilmaz,\nich interessiere mich");
        Rig rig;
        rig.finishBefore(ExamBlockId::Schreiben);
        rig.standStill(QStringLiteral("SCHREIBEN"), 600);
        rig.open(QStringLiteral("SCHREIBEN"));
        {
            ExamSchreibenBodyState schreiben;
            schreiben.setPage(rig.page.get());
            schreiben.setText(saved);
            rig.advance(ExamBlockSession::autosaveDelay);
            QTRY_COMPARE(rig.page->saveState(), QStringLiteral("saved"));
            if (lastChangeLost) {
                rig.api.script({{"method", "PUT"}, {"path", "/api/exams/attempts/:a/blocks/:b/answers"},
                    {"status", 503}, {"times", 1}});
                schreiben.setText(saved + QStringLiteral(" für die Wohnung."));
            }
        }
        rig.page.reset();
        QTRY_COMPARE(runningDetachedTasks(blockPageSaveTask), 0);
        const int puts = rig.count(QStringLiteral("PUT"), QStringLiteral("answers"), QStringLiteral("SCHREIBEN"));
        rig.advance(11min);

        rig.open(QStringLiteral("SCHREIBEN"));
        QVERIFY(rig.page->answersClosed());
        QSignalSpy notices(rig.page.get(), &ExamDayBlockPageController::noticeRequested);
        QTRY_COMPARE(rig.page->saveState(), lastChangeLost ? QStringLiteral("refused") : QStringLiteral("saved"));
        QCOMPARE(rig.count(QStringLiteral("PUT"), QStringLiteral("answers"), QStringLiteral("SCHREIBEN")),
            puts + (lastChangeLost ? 1 : 0));

        rig.clock.advance(1s);
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(0).toBool(), true); // time up
        QCOMPARE(notices.at(0).at(1).toBool(), true); // late
        QCOMPARE(notices.at(0).at(2).toBool(), lastChangeLost); // answers left on the device
        QCOMPARE(rig.count(QStringLiteral("PUT"), QStringLiteral("answers"), QStringLiteral("SCHREIBEN")),
            puts + (lastChangeLost ? 1 : 0));
        QCOMPARE(rig.serverAnswers(ExamBlockId::Schreiben)
                     .value(QStringLiteral("SCHREIBEN_1"))
                     .value(QStringLiteral("text")),
            QJsonValue(saved));
    }

    // A block that could not be loaded shows the error; its retry loads the same session again.
    void retryAfterAFailedLoad()
    {
        Rig rig;
        rig.api.script({{"path", "/api/exams/attempts/:a/blocks/:b/start"}, {"status", 503}, {"times", 1}});
        rig.open(QStringLiteral("LESEN_SPRACHBAUSTEINE"), QStringLiteral("error"));
        QVERIFY(!rig.page->paperLoaded());
        QVERIFY(!rig.page->submitShown());
        rig.page->retry();
        QTRY_COMPARE(rig.page->phaseName(), QStringLiteral("ready"));
        QVERIFY(rig.page->paperLoaded());
    }

    // The Hören body: the lead-in counted down on the first Teil, the other Teile not yet played;
    // the recording playing with its times; a failed play offering its retry; the view following
    // the playback to the next Teil; and the answers under "HOEREN_" and the Teil's number.
    void hoerenFollowsItsPlayback()
    {
        Rig rig;
        (void)test::awaitTask(rig.repository->startBlock(rig.attemptId, ExamBlockId::LesenSprachbausteine));
        (void)test::awaitTask(rig.repository->submitBlock(rig.attemptId, ExamBlockId::LesenSprachbausteine, {}));
        rig.open(QStringLiteral("HOEREN"));
        test::FakeAudioPlayback player;
        ExamHoerenBodyState hoeren;
        hoeren.setUp(rig.page->session(), rig.page->requestPlay(), std::make_shared<AudioExamOutput>(player, QString()),
            rig.clock, rig.clock);
        QCOMPARE(hoeren.teilCount(), 3);
        QCOMPARE(hoeren.statusOf(0), TextKey(QStringLiteral("examDayHoerenStartsIn"), {"1", "10"}));
        QCOMPARE(hoeren.statusOf(2).id, QStringLiteral("examDayHoerenNotYet"));
        rig.clock.advance(1s);
        QCOMPARE(hoeren.statusOf(0), TextKey(QStringLiteral("examDayHoerenStartsIn"), {"1", "9"}));
        QCOMPARE(hoeren.cardAction(), QString());

        rig.clock.advance(9s);
        QTRY_VERIFY(player.isPlaying());
        player.report(75'000, 150'000);
        QTRY_VERIFY(hoeren.playingHere());
        QCOMPARE(hoeren.status().value<TextKey>().id, QStringLiteral("examDayHoerenPlaying"));
        QCOMPARE(hoeren.positionText(), QStringLiteral("01:15"));
        QCOMPARE(hoeren.durationText(), QStringLiteral("02:30"));
        QCOMPARE(hoeren.progress(), 0.5);

        // Another Teil looked at meanwhile: nothing of the playing one shows there.
        hoeren.setSelectedTeil(2);
        QVERIFY(!hoeren.playingHere());
        QCOMPARE(hoeren.positionText(), QStringLiteral("00:00"));
        QCOMPARE(hoeren.durationText(), QStringLiteral("00:00"));
        QCOMPARE(hoeren.cardAction(), QString());
        hoeren.setSelectedTeil(0);

        // The first Teil ends; after the pause the view jumps to the second.
        player.finish();
        QTRY_COMPARE(hoeren.playback()->stage(), ExamHoerenStage::Waiting);
        QCOMPARE(hoeren.statusOf(0).id, QStringLiteral("examDayHoerenPlayed"));
        rig.clock.advance(ExamHoerenPlayback::gap);
        QTRY_COMPARE(hoeren.shownTeil(), 1);
        QTRY_VERIFY(player.isPlaying());
        player.fail();
        QTRY_COMPARE(hoeren.cardAction(), QStringLiteral("resume"));
        QCOMPARE(hoeren.status().value<TextKey>().id, QStringLiteral("examDayHoerenBlocked"));

        const QString question = hoeren.questions().at(0).toMap().value(QStringLiteral("id")).toString();
        hoeren.answer(question, QStringLiteral("-"));
        QCOMPARE(rig.page->session()->answersFor(QStringLiteral("HOEREN_2")), QJsonObject({{question, "-"}}));
        QCOMPARE(hoeren.questions().at(0).toMap().value(QStringLiteral("answer")).toString(), QStringLiteral("-"));
    }

    // The view jumps to the next Teil while the learner presses an answer of the Teil before: the
    // press lands on the new Teil's question at the same place and is ignored, not saved there; a
    // moment later the new Teil takes answers.
    void hoerenPressDuringTheJumpIsIgnored()
    {
        Rig rig;
        rig.finishBefore(ExamBlockId::Hoeren);
        rig.open(QStringLiteral("HOEREN"));
        test::FakeAudioPlayback player;
        ExamHoerenBodyState hoeren;
        hoeren.setUp(rig.page->session(), rig.page->requestPlay(), std::make_shared<AudioExamOutput>(player, QString()),
            rig.clock, rig.clock);
        rig.clock.advance(ExamHoerenPlayback::leadIn);
        QTRY_VERIFY(player.isPlaying());
        const QString first = hoeren.questions().at(0).toMap().value(QStringLiteral("id")).toString();
        hoeren.answer(first, QStringLiteral("+"));
        // The first recording ends: the view moves on to the second Teil at once.
        player.finish();
        QTRY_COMPARE(hoeren.shownTeil(), 1);

        const QString second = hoeren.questions().at(0).toMap().value(QStringLiteral("id")).toString();
        hoeren.answer(second, QStringLiteral("-"));
        rig.clock.advance(ExamHoerenBodyState::jumpGuard - 1ms);
        hoeren.answer(second, QStringLiteral("-"));
        ExamBlockSession *session = rig.page->session();
        QCOMPARE(session->answersFor(QStringLiteral("HOEREN_1")), QJsonObject({{first, "+"}}));
        QVERIFY(session->answersFor(QStringLiteral("HOEREN_2")).isEmpty());
        rig.clock.advance(1ms);
        hoeren.answer(second, QStringLiteral("-"));
        QCOMPARE(session->answersFor(QStringLiteral("HOEREN_2")), QJsonObject({{second, "-"}}));
        // A Teil the learner picks is no jump.
        hoeren.setSelectedTeil(0);
        hoeren.answer(first, QStringLiteral("-"));
        QCOMPARE(session->answersFor(QStringLiteral("HOEREN_1")), QJsonObject({{first, "-"}}));
    }

    // A Hören body made after the deadline plays nothing and asks for no play.
    void hoerenAfterTheDeadlinePlaysNothing()
    {
        Rig rig;
        (void)test::awaitTask(rig.repository->startBlock(rig.attemptId, ExamBlockId::LesenSprachbausteine));
        (void)test::awaitTask(rig.repository->submitBlock(rig.attemptId, ExamBlockId::LesenSprachbausteine, {}));
        rig.api.control(QStringLiteral("/__control/exam-day/block-duration"), {{"block", "HOEREN"}, {"seconds", 0}});
        rig.open(QStringLiteral("HOEREN"));
        QVERIFY(rig.page->session()->isExpired());
        test::FakeAudioPlayback player;
        ExamHoerenBodyState hoeren;
        hoeren.setUp(rig.page->session(), rig.page->requestPlay(), std::make_shared<AudioExamOutput>(player, QString()),
            rig.clock, rig.clock);
        rig.clock.advance(ExamHoerenPlayback::leadIn + 1s);
        QTest::qWait(50);
        QVERIFY(!hoeren.playback()->isStarted());
        QVERIFY(player.plays().isEmpty());
        QCOMPARE(rig.api.requestCount(QStringLiteral("POST"),
                     QStringLiteral("/api/exams/attempts/%1/audio/%2/play")
                         .arg(rig.attemptId, rig.page->session()->content()->listeningTeile().at(0).audioId)),
            0);
    }

    // The Schreiben editor takes no more typing once the session ignores writes.
    void schreibenEditorLocksWithTheSession()
    {
        Rig rig;
        (void)test::awaitTask(rig.repository->startBlock(rig.attemptId, ExamBlockId::LesenSprachbausteine));
        (void)test::awaitTask(rig.repository->submitBlock(rig.attemptId, ExamBlockId::LesenSprachbausteine, {}));
        (void)test::awaitTask(rig.repository->startBlock(rig.attemptId, ExamBlockId::Hoeren));
        (void)test::awaitTask(rig.repository->submitBlock(rig.attemptId, ExamBlockId::Hoeren, {}));
        rig.open(QStringLiteral("SCHREIBEN"));
        ExamSchreibenBodyState schreiben;
        schreiben.setPage(rig.page.get());
        QVERIFY(!schreiben.failed());
        QVERIFY(schreiben.writable());
        schreiben.setText(QStringLiteral("Liebe Anna,\nich komme gern."));
        QCOMPARE(rig.page->counter().value<TextKey>().arguments, QStringList({"5"}));
        rig.page->confirmSubmit(true);
        QTRY_COMPARE(rig.page->phaseName(), QStringLiteral("submitted"));
        QVERIFY(!schreiben.writable());
    }

    // The Hören body over the real player, as the app has it (the host's audio playback channel,
    // which loads the player with the first sound), playing a short recording into the test's
    // sound server: the card shows it playing, with its length and a position that moves; at its
    // end the view jumps to the next Teil, where a press in the first moments is still ignored.
    void hoerenWithTheRealPlayer()
    {
        QVERIFY2(
            qEnvironmentVariableIsSet("PULSE_SERVER"), "needs the PulseAudio null sink that the test runner starts");
        QTemporaryDir cache;
        const QString url = writeRecording(cache, QStringLiteral("h1.wav"), 2500);
        QVERIFY(!url.isEmpty());
        Rig rig;
        rig.finishBefore(ExamBlockId::Hoeren);
        rig.open(QStringLiteral("HOEREN"));
        host::LazyAudioPlaybackPlugin player(host::mediaLibraryLoader());
        ExamHoerenBodyState hoeren;
        hoeren.setUp(rig.page->session(), grantsEveryPlayOf(url),
            std::make_shared<AudioExamOutput>(player, cache.path()), rig.clock, rig.clock);
        QSet<QString> positionsShown;
        QSet<QString> durationsShown;
        double furthest = 0;
        connect(&hoeren, &ExamHoerenBodyState::playbackChanged, this, [&] {
            if (!hoeren.playingHere())
                return;
            positionsShown.insert(hoeren.positionText());
            durationsShown.insert(hoeren.durationText());
            furthest = std::max(furthest, hoeren.progress());
        });
        rig.clock.advance(ExamHoerenPlayback::leadIn);
        QTRY_VERIFY_WITH_TIMEOUT(hoeren.playingHere(), 10000);
        QCOMPARE(hoeren.status().value<TextKey>().id, QStringLiteral("examDayHoerenPlaying"));
        QTRY_VERIFY_WITH_TIMEOUT(positionsShown.contains(QStringLiteral("00:01")), 15000);
        QVERIFY(durationsShown.contains(QStringLiteral("00:02")));
        QVERIFY2(furthest >= 0.4, qPrintable(QString::number(furthest)));

        // The recording plays to its end: heard, and the view moves on to the second Teil.
        QTRY_COMPARE_WITH_TIMEOUT(hoeren.shownTeil(), 1, 15000);
        QCOMPARE(hoeren.playback()->stage(), ExamHoerenStage::Waiting);
        QCOMPARE(hoeren.statusOf(0).id, QStringLiteral("examDayHoerenPlayed"));
        QVERIFY(!hoeren.playingHere());
        QCOMPARE(hoeren.positionText(), QStringLiteral("00:00"));
        const QString question = hoeren.questions().at(0).toMap().value(QStringLiteral("id")).toString();
        hoeren.answer(question, QStringLiteral("+"));
        ExamBlockSession *session = rig.page->session();
        QVERIFY(session->answersFor(QStringLiteral("HOEREN_2")).isEmpty());
        rig.clock.advance(ExamHoerenBodyState::jumpGuard);
        hoeren.answer(question, QStringLiteral("+"));
        QCOMPARE(session->answersFor(QStringLiteral("HOEREN_2")), QJsonObject({{question, "+"}}));
    }

    // The end of Teil 1's recording, reported once more while Teil 2 plays (a queued report of
    // the source before, arriving after Teil 2's play began), is not Teil 2's end: Teil 2 plays
    // through to its own.
    void hoerenLateEndOfTheTeilBeforeLeavesTheNextPlaying()
    {
        QVERIFY2(
            qEnvironmentVariableIsSet("PULSE_SERVER"), "needs the PulseAudio null sink that the test runner starts");
        QTemporaryDir cache;
        const QString url = writeRecording(cache, QStringLiteral("tone.wav"), 900);
        QVERIFY(!url.isEmpty());
        std::optional<platform::AudioPlaybackStatus> firstEnd;
        QList<qint64> furthest(2, 0);
        host::LazyAudioPlaybackPlugin hostPlayer(host::mediaLibraryLoader());
        LateReportingPlayer player(hostPlayer);
        const int listening = player.subscribe([&firstEnd](const platform::AudioPlaybackStatus &status) {
            if (status.state == platform::AudioPlaybackStatus::State::Completed && !firstEnd)
                firstEnd = status;
        });
        Rig rig;
        rig.finishBefore(ExamBlockId::Hoeren);
        rig.open(QStringLiteral("HOEREN"));
        ExamHoerenBodyState hoeren;
        hoeren.setUp(rig.page->session(), grantsEveryPlayOf(url),
            std::make_shared<AudioExamOutput>(player, cache.path()), rig.clock, rig.clock);
        QVERIFY(hoeren.teilCount() >= 3);
        connect(&hoeren, &ExamHoerenBodyState::playbackChanged, this, [&] {
            const ExamHoerenPlayback *playback = hoeren.playback();
            if (playback->stage() == ExamHoerenStage::Playing && playback->index() < furthest.size())
                furthest[playback->index()] = std::max(furthest[playback->index()], playback->positionMs());
        });
        rig.clock.advance(ExamHoerenPlayback::leadIn);
        QTRY_COMPARE_WITH_TIMEOUT(hoeren.shownTeil(), 1, 15000);
        QVERIFY(firstEnd.has_value());
        QVERIFY2(furthest.at(0) >= 600, qPrintable(QString::number(furthest.at(0))));

        rig.clock.advance(ExamHoerenPlayback::gap);
        QTRY_VERIFY_WITH_TIMEOUT(
            hoeren.playback()->stage() == ExamHoerenStage::Playing && hostPlayer.currentSource() != firstEnd->source,
            10000);
        player.reportLater(*firstEnd);
        QTRY_COMPARE(player.lateReports(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(hoeren.shownTeil(), 2, 15000);
        QVERIFY2(furthest.at(1) >= 600, qPrintable(QString::number(furthest.at(1))));
        player.unsubscribe(listening);
    }

    // The Hören block ends while its recordings run, over the host's real player and the
    // stand-in's recordings: handed in while Teil 1 plays, or its time up then, or in the pause
    // before Teil 2. From that moment the sound stops and nothing more is asked: no play, no
    // recording (the player neither goes on nor fetches the recording again to stand ready), and
    // the countdown to the next Teil ends; the clock runs on well past where Teil 2 would start.
    void hoerenStopsWhenTheBlockEnds_data()
    {
        QTest::addColumn<bool>("handIn");
        QTest::addColumn<bool>("inTheGap");
        QTest::newRow("handed in during Teil 1") << true << false;
        QTest::newRow("time up during Teil 1") << false << false;
        QTest::newRow("time up in the pause after Teil 1") << false << true;
    }
    void hoerenStopsWhenTheBlockEnds()
    {
        QFETCH(bool, handIn);
        QFETCH(bool, inTheGap);
        QVERIFY2(
            qEnvironmentVariableIsSet("PULSE_SERVER"), "needs the PulseAudio null sink that the test runner starts");
        QTemporaryDir cache;
        const QString shortTone = writeRecording(cache, QStringLiteral("tone.wav"), 900);
        QVERIFY(!shortTone.isEmpty());
        Rig rig;
        rig.finishBefore(ExamBlockId::Hoeren);
        // Due for the automatic submission about 24 s after the start: after the lead-in, before
        // Teil 2's countdown (20 s after Teil 1's end) runs out.
        rig.standStill(QStringLiteral("HOEREN"), 25);
        rig.open(QStringLiteral("HOEREN"));
        ExamBlockSession *session = rig.page->session();
        host::LazyAudioPlaybackPlugin player(host::mediaLibraryLoader());
        QList<platform::AudioPlaybackStatus> reports;
        const int listening
            = player.subscribe([&reports](const platform::AudioPlaybackStatus &status) { reports.append(status); });
        // The server grants each play; in the pause's case Teil 1 is the short tone, so that it
        // ends soon, and every later Teil the server's recording.
        const ExamHoerenPlayback::RequestPlay serverGrant = rig.page->requestPlay();
        const QString firstAudio = session->content()->listeningTeile().at(0).audioId;
        auto granted = std::make_shared<QStringList>();
        ExamHoerenBodyState hoeren;
        hoeren.setUp(
            session,
            [serverGrant, shortTone, inTheGap, firstAudio, granted](QString audioId) -> QCoro::Task<ExamAudioPlay> {
                ExamAudioPlay grant = co_await serverGrant(audioId);
                granted->append(QUrl(grant.url).query());
                if (inTheGap && audioId == firstAudio)
                    grant.url = shortTone;
                co_return grant;
            },
            std::make_shared<AudioExamOutput>(player, cache.path()), rig.clock, rig.clock);
        ExamHoerenPlayback *playback = hoeren.playback();

        rig.advance(ExamHoerenPlayback::leadIn);
        if (inTheGap) {
            QTRY_VERIFY_WITH_TIMEOUT(playback->index() == 1 && playback->stage() == ExamHoerenStage::Waiting, 15000);
            rig.advance(5s);
            QCOMPARE(playback->countdown(), 15);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(hoeren.playingHere() && playback->positionMs() > 300, 15000);
            QVERIFY(!reports.isEmpty() && reports.constLast().state == platform::AudioPlaybackStatus::State::Playing);
        }
        QVERIFY(rig.api.waitForCalls());
        const qsizetype logBefore = rig.api.requests().size();
        const qsizetype mediaLogBefore = rig.api.defaultScopeRequests().size();

        if (handIn) {
            rig.page->confirmSubmit(true);
        } else {
            for (int second = 0; second < 30 && rig.page->phaseName() == QStringLiteral("ready"); ++second)
                rig.advance(1s);
        }
        // The block ended within the last call, without a turn of the event loop since.
        const qsizetype reportsBefore = reports.size();
        QVERIFY(rig.page->phaseName() != QStringLiteral("ready"));
        QCOMPARE(playback->stage(), ExamHoerenStage::Finished);
        QCOMPARE(playback->countdown(), 0);
        // Well past where Teil 2 would have been asked for, and the block's last second.
        for (int second = 0; second < 40; ++second)
            rig.advance(1s);
        QTRY_COMPARE_WITH_TIMEOUT(rig.page->phaseName(), QStringLiteral("submitted"), 10000);
        QVERIFY(rig.api.waitForCalls());
        // A request or a report the player would still make comes within moments.
        QTest::qWait(1500);

        QStringList asked;
        const QJsonArray log = rig.api.requests();
        for (qsizetype i = logBefore; i < log.size(); ++i) {
            const QJsonObject request = log.at(i).toObject();
            const QString path = request.value(QStringLiteral("path")).toString();
            if (path.contains(QLatin1String("/audio/")) || path.startsWith(QLatin1String("/media/")))
                asked << request.value(QStringLiteral("method")).toString() + QLatin1Char(' ') + path;
        }
        // The recordings of this block's grants, fetched again.
        const QJsonArray mediaLog = rig.api.defaultScopeRequests();
        for (qsizetype i = mediaLogBefore; i < mediaLog.size(); ++i) {
            const QJsonObject request = mediaLog.at(i).toObject();
            const QString sig
                = request.value(QStringLiteral("query")).toObject().value(QStringLiteral("sig")).toString();
            if (!sig.isEmpty() && granted->contains(QStringLiteral("sig=") + sig))
                asked << QStringLiteral("GET ") + request.value(QStringLiteral("path")).toString() + QStringLiteral(" ")
                        + request.value(QStringLiteral("headers")).toObject().value(QStringLiteral("range")).toString();
        }
        QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QStringLiteral(", "))));
        QStringList playedOn;
        for (qsizetype i = reportsBefore; i < reports.size(); ++i) {
            if (reports.at(i).state == platform::AudioPlaybackStatus::State::Playing)
                playedOn << QString::number(reports.at(i).positionMs);
        }
        QVERIFY2(playedOn.isEmpty(), qPrintable(playedOn.join(QStringLiteral(", "))));
        if (!inTheGap)
            QCOMPARE(reports.constLast().state, platform::AudioPlaybackStatus::State::Stopped);
        QCOMPARE(hoeren.status().value<TextKey>().id,
            inTheGap ? QStringLiteral("examDayHoerenNotYet") : QStringLiteral("examDayHoerenPlayed"));
        player.unsubscribe(listening);
    }

    // Hören blocks one after another in one process, over the host's one audio player (it lives
    // as long as the process; learners and attempts come and go): another learner's attempt in a
    // fresh scope after the first, each starting with a player that has played recordings to
    // their ends. Every block plays each Teil in full, in order, and asks the server for one play
    // of each; the view moves on only at a recording's own end, and presses 0.15 s and 0.45 s
    // after a jump never land on the new Teil.
    void hoerenBlocksOneAfterAnotherPlayEveryTeil()
    {
        QVERIFY2(
            qEnvironmentVariableIsSet("PULSE_SERVER"), "needs the PulseAudio null sink that the test runner starts");
        QTemporaryDir cache;
        const QString url = writeRecording(cache, QStringLiteral("tone.wav"), 900);
        QVERIFY(!url.isEmpty());
        host::LazyAudioPlaybackPlugin player(host::mediaLibraryLoader());
        for (int block = 1; block <= 3; ++block) {
            Rig rig;
            rig.finishBefore(ExamBlockId::Hoeren);
            rig.open(QStringLiteral("HOEREN"));
            ExamBlockSession *session = rig.page->session();
            const QList<ExamListeningTeil> teile = session->content()->listeningTeile();
            QVERIFY(teile.size() >= 2);
            // The server grants and counts each play; the recording is the short tone.
            const ExamHoerenPlayback::RequestPlay serverGrant = rig.page->requestPlay();
            ExamHoerenBodyState hoeren;
            hoeren.setUp(
                session,
                [serverGrant, url](QString audioId) -> QCoro::Task<ExamAudioPlay> {
                    ExamAudioPlay grant = co_await serverGrant(audioId);
                    grant.url = url;
                    co_return grant;
                },
                std::make_shared<AudioExamOutput>(player, cache.path()), rig.clock, rig.clock);
            QList<qint64> furthest(teile.size(), 0);
            connect(&hoeren, &ExamHoerenBodyState::playbackChanged, this, [&] {
                ExamHoerenPlayback *playback = hoeren.playback();
                if (playback->stage() == ExamHoerenStage::Playing)
                    furthest[playback->index()] = std::max(furthest[playback->index()], playback->positionMs());
            });
            for (int teil = 0; teil < teile.size(); ++teil) {
                const QString where = QStringLiteral("block %1, Teil %2").arg(block).arg(teil + 1);
                rig.clock.advance(teil == 0 ? ExamHoerenPlayback::leadIn : ExamHoerenPlayback::gap);
                QTRY_VERIFY2_WITH_TIMEOUT(
                    hoeren.playback()->index() != teil || hoeren.playback()->stage() != ExamHoerenStage::Requesting,
                    qPrintable(where), 10000);
                QVERIFY2(hoeren.playback()->index() == teil, qPrintable(where));
                QCOMPARE(hoeren.playback()->stage(), ExamHoerenStage::Playing);
                if (teil + 1 == teile.size()) {
                    QTRY_COMPARE_WITH_TIMEOUT(hoeren.playback()->stage(), ExamHoerenStage::Finished, 15000);
                } else {
                    QTRY_COMPARE_WITH_TIMEOUT(hoeren.shownTeil(), teil + 1, 15000);
                    const QString next = QStringLiteral("HOEREN_%1").arg(teil + 2);
                    const QString question = teile.at(teil + 1).questions.at(0).id;
                    for (const auto after : {150ms, 300ms}) {
                        rig.clock.advance(after);
                        hoeren.answer(question, QStringLiteral("+"));
                    }
                    QVERIFY2(session->answersFor(next).isEmpty(), qPrintable(where));
                }
                QVERIFY2(furthest.at(teil) >= 600,
                    qPrintable(QStringLiteral("%1: %2 ms").arg(where).arg(furthest.at(teil))));
            }
            for (const ExamListeningTeil &teil : teile)
                QCOMPARE(rig.api.requestCount(QStringLiteral("POST"),
                             QStringLiteral("/api/exams/attempts/%1/audio/%2/play").arg(rig.attemptId, teil.audioId)),
                    1);
        }
    }
};

QTEST_MAIN(TestExamBlockPage)
#include "tst_exam_block_page.moc"
