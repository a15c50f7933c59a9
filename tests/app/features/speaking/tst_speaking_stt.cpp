// The speech-to-text session over a scripted recogniser (FakeSpeechToText on the plugin's channel)
// and a manual clock: the German locale choice, continuous mode with its restarts, the statuses of
// its own stop ignored, switching off, the one retry after "already started", the 1.5 s wait for
// a final result, the failures that switch the microphone off, and the restart cap.

#include "core/plugins/plugin_access.h"
#include "features/speaking/domain/speaking_exception.h"
#include "features/speaking/services/speaking_speech_locale_utils.h"
#include "features/speaking/services/speaking_stt_service.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_speech_to_text.h"
#include "support/manual_clock.h"

#include "vesk/platform/channels.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace vesk;

namespace {

// A task started now and left running; the test drives the clock and looks at it later.
template <typename T> struct Running {
    // The state is shared, not owned by the handle: start() gives the same pointer to awaitInto
    // and returns the handle, so a result that arrives after start() has returned is still seen
    // here.
    std::shared_ptr<test::detail::AwaitState<T>> state = std::make_shared<test::detail::AwaitState<T>>();
    [[nodiscard]] bool done() const { return state->done; }
    // Ask done() first, since a task that is still waiting has neither an error nor a value to
    // read. A task that ended by throwing throws the same exception again here, which is how
    // failedStartReachesTheCaller gets at it.
    [[nodiscard]] T value() const
    {
        if (state->error)
            std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>)
            return *state->value;
    }
};

// Returns as soon as the task first has to wait. Tests use this instead of awaitTask wherever the
// task can only finish after the manual clock has been advanced, because the test itself must do
// the advancing.
template <typename T> Running<T> start(QCoro::Task<T> task)
{
    Running<T> running;
    test::detail::awaitInto(std::move(task), running.state);
    return running;
}

} // namespace

class TestSpeakingStt : public QObject {
    Q_OBJECT

private:
    test::FakePluginRegistry m_plugins;
    std::shared_ptr<test::FakeSpeechToText> m_stt;
    // The service is built on a reference to this clock, so it is declared after it and is
    // destroyed first.
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<SpeakingSttService> m_service;
    QStringList m_delivered;

    // The service initialised over German ids, its transcripts collected.
    void ready()
    {
        // The ids must be set before initialize(), which reads them once to choose the locale;
        // every later count of "listen de-DE" rests on this choice.
        m_stt->setLocaleIds({QStringLiteral("de-DE")});
        QVERIFY(test::awaitTask(m_service->initialize()));
        m_service->onFinalTranscript = [this](const QString &text) { m_delivered << text; };
    }

    // Switches the microphone on; its first start waits out the stop that precedes it.
    void switchOn()
    {
        // The microphone cannot be awaited directly: the start first stops the recogniser and
        // waits for a final result that never comes, so the task stays suspended until the clock
        // has passed kFinalWait.
        auto on = start(m_service->setMicEnabled(true));
        m_clock->advance(SpeakingSttTranscriptBuffer::kFinalWait);
        QVERIFY(on.done());
        QCOMPARE(on.value(), QString());
        QVERIFY(m_service->micEnabled());
        QVERIFY(m_service->listening());
        QVERIFY(!m_service->starting());
    }

private Q_SLOTS:
    // QTest runs this before every test function and every data row on the one fixture object, so
    // recogniser, clock and service are built anew and the collected transcripts are emptied by
    // hand.
    void init()
    {
        setPluginRegistry(&m_plugins);
        m_stt = std::make_shared<test::FakeSpeechToText>();
        m_plugins.publish(platform::channels::speechToText, m_stt);
        m_clock = std::make_unique<ManualClock>();
        m_service = std::make_unique<SpeakingSttService>(*m_clock);
        m_delivered.clear();
    }

    // The service goes before the next init() replaces the clock that it refers to.
    void cleanup() { m_service.reset(); }

    void localeChoice_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("installed");
        QTest::newRow("de-DE as spelled") << QStringList{"en-US", "de-AT", "de-DE"} << "de-DE" << true;
        // A de-DE id with a suffix outranks other German regions even when it is listed later, but
        // only a plain de-DE counts as installed, hence the false.
        QTest::newRow("de_DE_x before de-AT") << QStringList{"de-AT", "de_DE_x"} << "de_DE_x" << false;
        QTest::newRow("first German of equal rank") << QStringList{"fr-FR", "de-CH", "de-AT"} << "de-CH" << false;
        QTest::newRow("no German: de_DE") << QStringList{"fr-FR", "it-IT"} << "de_DE" << false;
        // Blanks and case are ignored for matching, yet the id is handed back exactly as the
        // recogniser spelled it, blanks included.
        QTest::newRow("blanks and case") << QStringList{" DE-de "} << " DE-de " << true;
        // A bare "de" is German enough to be chosen over the de_DE fallback, but not to be
        // reported as installed.
        QTest::newRow("bare de is not installed") << QStringList{"de"} << "de" << false;
        QTest::newRow("none") << QStringList{} << "de_DE" << false;
    }
    void localeChoice()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, locale);
        QFETCH(bool, installed);
        m_stt->setLocaleIds(ids);
        QVERIFY(test::awaitTask(m_service->initialize()));
        // Initialisation succeeds even for the rows without any German id; the missing language
        // shows only in the diagnostics.
        QVERIFY(m_service->isAvailable());
        QCOMPARE(m_service->listeningLocale(), locale);
        QVERIFY(m_service->localeDiagnostics());
        QCOMPARE(m_service->localeDiagnostics()->requestedLocale, QStringLiteral("de_DE"));
        QCOMPARE(m_service->localeDiagnostics()->installed, installed);
        QCOMPARE(m_service->localeDiagnostics()->localeIds, ids);
        // The list helper has to agree with the single-id predicate on every row; for the empty
        // list both are false.
        QCOMPARE(SpeakingSpeechLocaleUtils::hasAnyGermanSttLocale(ids),
            std::any_of(ids.begin(), ids.end(), SpeakingSpeechLocaleUtils::isGermanLocaleId));
    }

    // The recogniser refuses, or none is registered at all (the desktop's "not available").
    void unusableRecogniser()
    {
        m_stt->setUsable(false);
        m_stt->setLocaleIds({QStringLiteral("de-DE")});
        QVERIFY(!test::awaitTask(m_service->initialize()));
        QVERIFY(!m_service->isAvailable());
        QVERIFY(!m_service->localeDiagnostics());
        QCOMPARE(m_service->listeningLocale(), QStringLiteral("de_DE"));
        // The ids were set above, yet they are not asked for once the recogniser has refused,
        // which is why the locale stays at de_DE and there are no diagnostics.
        QCOMPARE(m_stt->count(QStringLiteral("localeIds")), 0);

        test::FakePluginRegistry bare; // every call of its recogniser throws PluginUnavailableError
        setPluginRegistry(&bare);
        SpeakingSttService missing(*m_clock);
        QVERIFY(!test::awaitTask(missing.initialize()));
        QVERIFY(!missing.isAvailable());
        // The fixture's registry is put back because the local one is destroyed at the end of this
        // function and must not stay registered.
        setPluginRegistry(&m_plugins);
    }

    void listensWithTheSessionsSettings()
    {
        m_stt->setLocaleIds({QStringLiteral("en-US"), QStringLiteral("de-DE")});
        QVERIFY(test::awaitTask(m_service->initialize()));
        // This start finishes without any advance of the clock: unlike setMicEnabled(true), it
        // does not wait out a stop first.
        test::awaitTask(m_service->startListening());
        const platform::SpeechListenOptions &options = m_stt->lastOptions();
        QCOMPARE(options.localeId, QStringLiteral("de-DE"));
        QVERIFY(options.dictation && options.partialResults && !options.onDevice);
        QVERIFY(!options.hapticFeedback && !options.autoPunctuation);
        QCOMPARE(options.sampleRate, 0);
        QCOMPARE(options.pauseFor.count(), 3000);
        QCOMPARE(options.listenFor.count(), 300000);
    }

    // A final result and the "done" after it queue one restart, 250 ms later.
    void restartAfterAFinalResultOrDone()
    {
        ready();
        switchOn();
        QCOMPARE(m_stt->calls(), (QStringList{"initialize", "localeIds", "stop", "listen de-DE"}));
        m_stt->emitPartial(QStringLiteral("Wir könnten"));
        QVERIFY(m_delivered.isEmpty()); // partial results only fill the buffer
        m_stt->emitFinal(QStringLiteral(" Wir könnten am Samstag fahren. "));
        QCOMPARE(m_delivered, QStringList{"Wir könnten am Samstag fahren."});
        QVERIFY(!m_service->listening());
        // The final result set a restart for 250 ms. The "done" at 100 ms moves it to 350 ms, so
        // 249 ms more reach 349 ms with no new listen, and the last millisecond triggers it.
        m_clock->advance(100);
        m_stt->emitStatus(QStringLiteral("done"));
        QCOMPARE(m_clock->pendingTimerCount(), 1);
        m_clock->advance(249); // the second request replaced the first
        QCOMPARE(m_stt->count(QStringLiteral("listen de-DE")), 1);
        m_clock->advance(1);
        QCOMPARE(m_stt->count(QStringLiteral("listen de-DE")), 2); // no wait: a final result is there
        QVERIFY(m_service->listening());

        // "notListening" alone (the recogniser stopped by itself) restarts too.
        m_stt->emitStatus(QStringLiteral("notListening"));
        // Nothing was heard since the last start, so the restart's own stop waits the full time
        // for a final result; the new listen comes only after both delays together.
        m_clock->advance(SpeakingSttService::kRestartDelay);
        m_clock->advance(SpeakingSttTranscriptBuffer::kFinalWait);
        QCOMPARE(m_stt->count(QStringLiteral("listen de-DE")), 3);
    }

    void statusesOfItsOwnStopAreIgnored()
    {
        ready();
        auto on = start(m_service->setMicEnabled(true));
        // The task is now suspended in the stop that precedes the listen, so the two statuses
        // below arrive as the echo of that stop. Taken for the recogniser ending by itself, they
        // would queue a second start.
        QVERIFY(m_service->starting());
        m_stt->emitStatus(QStringLiteral("done"));
        m_stt->emitStatus(QStringLiteral("notListening"));
        QCOMPARE(m_clock->pendingTimerCount(), 1); // the final wait only: no restart queued
        m_clock->advance(SpeakingSttTranscriptBuffer::kFinalWait);
        QVERIFY(on.done());
        QCOMPARE(m_stt->count(QStringLiteral("listen de-DE")), 1);
        QVERIFY(m_service->listening());
        QCOMPARE(m_clock->pendingTimerCount(), 0);
    }

    void switchingOff_data()
    {
        QTest::addColumn<QStringList>("partials");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("returned");
        QTest::addColumn<QStringList>("delivered");
        QTest::addColumn<int>("waitMs");
        // The final result is already there, so the stop returns it without waiting; it was
        // delivered when it arrived and must not be delivered again.
        QTest::newRow("after a delivered final") << QStringList{} << "Bis Samstag."
                                                 << "Bis Samstag." << QStringList{"Bis Samstag."} << 0;
        // Each partial replaces the one before: "Ich" then "Ich möchte " gives "Ich möchte",
        // trimmed, not both joined. With no final result in 1500 ms, this text is both returned
        // and delivered.
        QTest::newRow("partials only") << QStringList{"Ich", "Ich möchte "} << QString() << "Ich möchte"
                                       << QStringList{"Ich möchte"} << 1500;
        QTest::newRow("nothing heard") << QStringList{} << QString() << QString() << QStringList{} << 1500;
    }
    void switchingOff()
    {
        QFETCH(QStringList, partials);
        QFETCH(QString, final);
        QFETCH(QString, returned);
        QFETCH(QStringList, delivered);
        QFETCH(int, waitMs);
        ready();
        switchOn();
        for (const QString &partial : partials)
            m_stt->emitPartial(partial);
        if (!final.isEmpty())
            m_stt->emitFinal(final);
        auto off = start(m_service->setMicEnabled(false));
        // The switch reads as off at once, while the task may still be waiting for the last words.
        QVERIFY(!m_service->micEnabled());
        if (waitMs > 0) {
            // One millisecond short of the limit the task must still be waiting, which pins the
            // wait at exactly 1500 ms.
            m_clock->advance(waitMs - 1);
            QVERIFY(!off.done());
            m_clock->advance(1);
        }
        QVERIFY(off.done());
        QCOMPARE(off.value(), returned);
        QCOMPARE(m_delivered, delivered); // never the same utterance twice
        QVERIFY(!m_service->listening() && !m_service->starting());
        QCOMPARE(m_clock->pendingTimerCount(), 0); // the queued restart is gone
        QCOMPARE(test::awaitTask(m_service->setMicEnabled(false)), QString()); // already off
    }

    void switchingOffWhileAStartIsInProgress()
    {
        ready();
        // Held listens stay unanswered until release(), which keeps the start suspended inside the
        // recogniser's call while the microphone is switched off.
        m_stt->holdListens(true);
        auto on = start(m_service->setMicEnabled(true));
        m_clock->advance(SpeakingSttTranscriptBuffer::kFinalWait);
        QCOMPARE(m_stt->heldListens(), 1);
        auto off = start(m_service->setMicEnabled(false));
        m_clock->advance(SpeakingSttTranscriptBuffer::kFinalWait);
        QVERIFY(off.done());
        // The listen is answered only after switching off has finished. The late start must then
        // end quietly, without marking the session as listening again.
        m_stt->release();
        QVERIFY(on.done());
        (void)on.value(); // no failure: the learner switched off
        QVERIFY(!m_service->micEnabled() && !m_service->listening() && !m_service->starting());
        m_clock->advance(10000);
        QCOMPARE(m_stt->count(QStringLiteral("listen de-DE")), 1);
    }

    void alreadyStartedIsRetriedOnce()
    {
        ready();
        // Only the first listen is refused, so the retry can succeed. The message is one of two
        // that lead to a retry in these tests; "InvalidStateError" below is the other.
        m_stt->failListens(QStringLiteral("Already started"), 1);
        auto on = start(m_service->setMicEnabled(true));
        m_clock->advance(SpeakingSttTranscriptBuffer::kFinalWait); // the stop before the start
        QCOMPARE(m_stt->count(QStringLiteral("listen de-DE")), 1);
        m_clock->advance(SpeakingSttTranscriptBuffer::kFinalWait); // the stop after the failure
        m_clock->advance(SpeakingSttService::kRetryPause - std::chrono::milliseconds(1));
        QCOMPARE(m_stt->count(QStringLiteral("listen de-DE")), 1);
        m_clock->advance(1);
        QVERIFY(on.done());
        QCOMPARE(on.value(), QString());
        // The first two calls, "initialize" and "localeIds", come from ready(). What remains shows
        // that the retry stops the recogniser again before it listens again.
        QCOMPARE(m_stt->calls().mid(2), (QStringList{"stop", "listen de-DE", "stop", "listen de-DE"}));
        QVERIFY(m_service->listening());
    }

    // A start that fails switches the microphone off and tells the caller; it is never shown
    // as listening.
    void failedStartReachesTheCaller_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("listens");
        // The second column is how many listens the fake refuses, the third how many are expected.
        // An unknown error gives up after one; "InvalidStateError" is tried again, and the second
        // refusal reaches the caller.
        QTest::newRow("other error: no retry") << "audio device busy" << 1 << 1;
        QTest::newRow("retry fails too") << "InvalidStateError" << 2 << 2;
    }
    void failedStartReachesTheCaller()
    {
        QFETCH(QString, message);
        QFETCH(int, failures);
        QFETCH(int, listens);
        ready();
        m_stt->failListens(message, failures);
        QSignalSpy changes(m_service.get(), &SpeakingSttService::stateChanged);
        auto on = start(m_service->setMicEnabled(true));
        // Ten seconds cover the whole chain at once: the first stop's wait, and for the retry row
        // also the second stop's wait and the retry pause.
        m_clock->advance(10000);
        QVERIFY(on.done());
        try {
            (void)on.value();
            QFAIL("the failed start was reported as success");
        } catch (const SpeakingException &error) {
            QCOMPARE(error.messageKey(), QStringLiteral("speakingSttStartFailed"));
            // The recogniser's own message is kept in the detail, while toString() shows nothing
            // but the key.
            QVERIFY(error.detail().contains(message));
            QCOMPARE(error.toString(), QStringLiteral("SpeakingException(speakingSttStartFailed)"));
        }
        QVERIFY(!m_service->micEnabled() && !m_service->listening() && !m_service->starting());
        QVERIFY(changes.size() >= 2);
        QCOMPARE(m_stt->count(QStringLiteral("listen de-DE")), listens);
        QCOMPARE(m_clock->pendingTimerCount(), 0);
    }

    void failedRestartSwitchesTheMicrophoneOff()
    {
        ready();
        switchOn();
        QSignalSpy failed(m_service.get(), &SpeakingSttService::listeningFailed);
        m_stt->failListens(QStringLiteral("audio device lost"), 1);
        m_stt->emitFinal(QStringLiteral("Hallo."));
        // The final result spares the restart its wait, so the restart delay alone brings it to
        // the failing listen. No caller awaits a restart, so the failure is reported through the
        // signal.
        m_clock->advance(SpeakingSttService::kRestartDelay);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("speakingSttStartFailed"));
        QVERIFY(!m_service->micEnabled() && !m_service->listening());
    }

    // An engine failing again and again is restarted at the usual pace a few times, then the
    // session gives up; something heard in between starts the count again.
    void restartsStopAfterRepeatedErrors()
    {
        ready();
        switchOn();
        QSignalSpy failed(m_service.get(), &SpeakingSttService::listeningFailed);
        // One failure arrives as two events, the error and the status after it. They must count as
        // one: counted twice, the two rounds below would already pass the cap of three.
        auto failOnce = [this] {
            m_stt->emitError(QStringLiteral("error_network"));
            m_stt->emitStatus(QStringLiteral("notListening"));
        };
        // A failed round leaves no final result, so the restart needs its delay and then the full
        // final wait.
        auto restart = [this] {
            m_clock->advance(SpeakingSttService::kRestartDelay);
            m_clock->advance(SpeakingSttTranscriptBuffer::kFinalWait);
        };
        failOnce();
        restart();
        failOnce();
        restart();
        m_stt->emitPartial(QStringLiteral("Guten")); // heard: the count starts again
        failOnce();
        restart();
        failOnce();
        restart();
        // One listen from switchOn() and four restarts: two errors before the partial and two
        // after it, neither run reaching three.
        QCOMPARE(m_stt->count(QStringLiteral("listen de-DE")), 5);
        QVERIFY(failed.isEmpty());
        failOnce(); // the third in a row
        // The session gives up at the error itself, without any advance of the clock, and the ten
        // seconds below show that no restart was left queued.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("speakingSttStoppedAfterErrors"));
        QVERIFY(!m_service->micEnabled() && !m_service->listening());
        m_clock->advance(10000);
        QCOMPARE(m_stt->count(QStringLiteral("listen de-DE")), 5);
    }

    // Here the caller starts and stops each recording, and the microphone switch stays off; that
    // is why a final result, which restarts the session in continuous mode, queues nothing.
    void pushToTalk()
    {
        ready();
        test::awaitTask(m_service->startListening());
        QVERIFY(!m_service->micEnabled());
        m_stt->emitFinal(QStringLiteral("Ich komme mit."));
        QCOMPARE(m_delivered, QStringList{"Ich komme mit."});
        QCOMPARE(test::awaitTask(m_service->stopListening()), QStringLiteral("Ich komme mit."));
        m_clock->advance(10000);
        QCOMPARE(m_stt->count(QStringLiteral("listen de-DE")), 1); // nothing restarts

        // Silence: the stop waits 1.5 s for a final result, then gives "".
        test::awaitTask(m_service->startListening());
        // The new start has dropped the earlier transcript; otherwise this stop would find "Ich
        // komme mit." and return at once.
        auto stop = start(m_service->stopListening());
        m_clock->advance(1499);
        QVERIFY(!stop.done());
        m_clock->advance(1);
        QVERIFY(stop.done());
        QCOMPARE(stop.value(), QString());
    }

    void pushToTalkFailureReachesTheCaller()
    {
        ready();
        m_stt->failListens(QStringLiteral("no microphone"), 1);
        // Only one listen is refused, so a silent retry would have succeeded: the exception also
        // shows that this message is not retried.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)test::awaitTask(m_service->startListening()));
    }

    void goneSessionTouchesNothing()
    {
        ready();
        auto on = start(m_service->setMicEnabled(true));
        // The session is destroyed while its start is suspended in the final wait. The advance
        // resumes that task, which must end without reaching into the destroyed object, and later
        // events must not call the transcript callback.
        m_service.reset();
        m_clock->advance(SpeakingSttTranscriptBuffer::kFinalWait);
        QVERIFY(on.done());
        m_stt->emitStatus(QStringLiteral("done"));
        m_stt->emitFinal(QStringLiteral("Hallo"));
        QVERIFY(m_delivered.isEmpty());
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below for the
// Q_OBJECT code to be built.
QTEST_GUILESS_MAIN(TestSpeakingStt)
#include "tst_speaking_stt.moc"
