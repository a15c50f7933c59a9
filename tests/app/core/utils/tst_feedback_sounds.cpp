// The feedback sounds: when they play, which asset, and the sounds setting they obey.

#include "core/providers/feedback_sound_provider.h"
#include "core/utils/feedback_sound_service.h"
#include "core/utils/run_detached.h"
#include "main/app_entry.h"

#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_sound_effects.h"

#include "vesk/platform/channels.h"

#include <QTest>

using namespace vesk;

namespace {

const QString successPlay = QStringLiteral("play 1 qrc:/assets/sounds/success.wav 0.7");

} // namespace

class TestFeedbackSounds : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::FakePluginRegistry> m_plugins;
    std::shared_ptr<test::FakeSoundEffects> m_effects;
    std::unique_ptr<ProviderContainer> m_container;

    FeedbackSoundService &service() { return *m_container->read(feedbackSoundServiceProvider); }
    void waitForPlays() { QTRY_COMPARE(runningDetachedTasks(FeedbackSoundService::playTaskName), 0); }

private Q_SLOTS:
    void init()
    {
        m_plugins = std::make_unique<test::FakePluginRegistry>();
        m_effects = std::make_shared<test::FakeSoundEffects>();
        m_plugins->registrarForPlugin(platform::channels::audioPlayback)
            ->publish(platform::channels::audioPlayback, m_effects);
        setPluginRegistry(m_plugins.get());
        m_container = std::make_unique<ProviderContainer>();
    }
    void cleanup()
    {
        waitForPlays();
        m_container.reset();
        setPluginRegistry(nullptr);
        m_plugins.reset();
    }

    // Switched off, nothing plays and no player is even made.
    void soundsOffMakeNoPlayer()
    {
        m_container->notifier(soundsEnabledProvider).setEnabled(false);
        service().answer(true);
        service().answer(false);
        service().sessionFinished(100);
        waitForPlays();
        QCOMPARE(m_effects->created(), 0);
        QVERIFY(m_effects->log().isEmpty());
    }

    // An answer plays its sound at 0.7; the same sound again stops the first and reuses its player.
    void answersPlayTheirSound_data()
    {
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("asset");
        QTest::newRow("correct") << true << "qrc:/assets/sounds/success.wav";
        QTest::newRow("wrong") << false << "qrc:/assets/sounds/failure.wav";
    }
    void answersPlayTheirSound()
    {
        QFETCH(bool, correct);
        QFETCH(QString, asset);
        service().answer(correct);
        service().answer(correct);
        waitForPlays();
        const QString play = QStringLiteral("play 1 %1 0.7").arg(asset);
        QCOMPARE(m_effects->log(), QStringList({"create 1", "stop 1", play, "stop 1", play}));
    }

    // A finished session sounds from 60 % on.
    void completionFromSixtyPercent_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("plays");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("59") << 59 << false;
        QTest::newRow("60") << 60 << true;
        QTest::newRow("100") << 100 << true;
    }
    void completionFromSixtyPercent()
    {
        QFETCH(int, score);
        QFETCH(bool, plays);
        service().sessionFinished(score);
        waitForPlays();
        const QStringList expected
            = plays ? QStringList{QStringLiteral("play 1 qrc:/assets/sounds/complete.wav 0.7")} : QStringList{};
        QCOMPARE(m_effects->entries(QStringLiteral("play")), expected);
    }

    // Each sound has a player of its own; disposing the provider releases them all.
    void disposeReleasesEveryPlayer()
    {
        service().answer(true);
        service().answer(false);
        waitForPlays();
        QCOMPARE(m_effects->created(), 2);
        m_container->invalidate(feedbackSoundServiceProvider);
        QTRY_COMPARE(m_effects->entries(QStringLiteral("release")).size(), 2);
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("releasing the feedback sounds")), 0);
    }

    // A playback that fails, or no sound output at all, leaves the caller untouched and the next
    // sound still plays.
    void failuresStaySilent()
    {
        m_effects->setFailPlays(true);
        service().answer(true);
        waitForPlays();
        m_effects->setFailPlays(false);
        service().answer(true);
        waitForPlays();
        QCOMPARE(m_effects->entries(QStringLiteral("play")), QStringList({successPlay, successPlay}));

        test::FakePluginRegistry withoutEffects; // its audio playback has no effects at all
        setPluginRegistry(&withoutEffects);
        service().answer(false);
        waitForPlays();
        setPluginRegistry(m_plugins.get());
    }

    // On until the stored value is read, then the stored value; a choice made before the read wins.
    void storedSettingReplacesTheDefault_data()
    {
        QTest::addColumn<QVariant>("stored"); // bool, or invalid for nothing stored
        QTest::addColumn<QVariant>("chosenBeforeRead");
        QTest::addColumn<bool>("afterRead");
        QTest::newRow("nothing stored") << QVariant() << QVariant() << true;
        QTest::newRow("stored off") << QVariant(false) << QVariant() << false;
        QTest::newRow("stored on") << QVariant(true) << QVariant() << true;
        QTest::newRow("chosen on before reading off") << QVariant(false) << QVariant(true) << true;
    }
    void storedSettingReplacesTheDefault()
    {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, chosenBeforeRead);
        QFETCH(bool, afterRead);
        if (stored.isValid())
            m_plugins->fakePreferences().setBool(SoundsEnabledNotifier::preferenceKey, stored.toBool());
        QVERIFY(m_container->read(soundsEnabledProvider));
        if (chosenBeforeRead.isValid())
            m_container->notifier(soundsEnabledProvider).setEnabled(chosenBeforeRead.toBool());
        QTest::qWait(20);
        QCOMPARE(m_container->read(soundsEnabledProvider), afterRead);
    }

    // The choice takes effect at once and is stored as a boolean; a store that refuses it leaves
    // the choice for this run.
    void choiceIsStored_data()
    {
        QTest::addColumn<bool>("storeFails");
        QTest::newRow("stored") << false;
        QTest::newRow("store refuses") << true;
    }
    void choiceIsStored()
    {
        QFETCH(bool, storeFails);
        auto &preferences = m_plugins->fakePreferences();
        if (storeFails)
            preferences.failNextWrite();
        m_container->notifier(soundsEnabledProvider).setEnabled(false);
        QCOMPARE(m_container->read(soundsEnabledProvider), false);
        service().answer(true);
        waitForPlays();
        QCOMPARE(m_effects->created(), 0);
        QCOMPARE(preferences.rawValue(SoundsEnabledNotifier::preferenceKey), storeFails ? QVariant() : QVariant(false));
    }
};

QTEST_MAIN(TestFeedbackSounds)
#include "tst_feedback_sounds.moc"
