// The logout wipe of the app's registered features: which entries go and stay, that a failing step
// leaves the next ones running, and that the steps keep their exact order.

#include "core/storage/app_session_local_storage.h"

#include "core/providers/provider_container.h"

#include "support/await_task.h"
#include "support/fake_app_directories.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"

#include "main/app_entry.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace vesk;
using vesk::test::awaitTask;

namespace {

// A host token's keychain key is this prefix followed by the room id, so room-1 is kept under
// speaking_peer_host_token_room-1.
const QString hostTokenPrefix = QStringLiteral("speaking_peer_host_token_");

// Gives the four keys under which one kind of attempt may be stored: the bare base and the base
// with each of three endings, for example vesk_reading_attempts_v1 and
// vesk_reading_attempts_v1__demo_exams.
QStringList attemptKeys(const QString &base)
{
    return {base, base + "__account_exams", base + "__demo_module", base + "__demo_exams"};
}

// Every entry the wipe must remove, as a signed-in learner's device could hold them.
QStringList wipedKeys()
{
    // Where a key ends in an exercise number, two different numbers are listed. A step that
    // removed one fixed name instead of going by the prefix would leave the other behind.
    QStringList keys{
        "vesk_reading_exercise_payload_v1_1",
        "vesk_reading_exercise_payload_v1_7",
        "vesk_listening_teils_v1",
        "vesk_listening_exercises_v1",
        "vesk_sprachbausteine_exercise_payload_v1_1",
        "vesk_sprachbausteine_exercise_payload_v1_2",
        "vesk_writing_teils_v4",
        "vesk_writing_exercise_payload_v1_1_1",
        "vesk_writing_exercise_payload_v1_2_3",
        "vesk_writing_corrections_v1",
        "vesk_progress_me_cache_v1",
        "vesk_modelltests_of_the_week_v1",
        "vesk_prep_tips_list_v1",
        "vesk_exam_day_sessions_v1",
        "vesk_exam_day_result_queries_v1",
        "vesk_grammar_of_the_day_cache_v1",
        "vesk_grammar_of_the_day_scope_v1",
        "vesk_grammar_practice_cache_v1",
        "vesk_grammar_qcm_progress_v1",
        "vesk_grammar_qcm_completed_levels_v1",
        "vesk_grammar_qcm_progress_scope_v1",
        "vesk_grammar_daily_attempts_v1",
        "vesk_grammar_qcm_history_v1",
        "vesk_vocab_of_the_week_v1",
        "vesk_vocab_progress_v1",
        "vesk_vocab_progress_pending_v1",
        "vesk_vocab_quiz_attempts_v1",
        "vesk_speaking_teils_v1",
        "vesk_offline_submit_queue_v1",
        "listening_audio_cache_meta_v2",
        "listening_audio_cache_calendar_day_v1",
        "listening_granted_audio_urls_v1",
        "speaking_peer_active_host_session",
        "speaking_peer_active_guest_session",
        "speaking_peer_host_token_index_v1",
    };
    // Six bases with four keys each, plain and damaged, make 48 entries, such as
    // vesk_writing_attempts_v1__demo_exams_damaged.
    for (const char *base :
        {"vesk_reading_attempts_v1", "vesk_listening_attempts_v1", "vesk_sprachbausteine_attempts_v1",
            "vesk_writing_attempts_v1", "vesk_writing_attempt_teil_v1", "vesk_speaking_attempts_v1"}) {
        // What the stores of the learner's own work set aside from damaged entries goes with them.
        for (const QString &key : attemptKeys(QString::fromLatin1(base)))
            keys << key << key + QStringLiteral("_damaged");
    }
    // The stores behind these keys have no endings per module, so their damaged copies are named
    // one by one.
    keys << "vesk_offline_submit_queue_v1_damaged"
         << "vesk_writing_corrections_v1_damaged"
         << "vesk_grammar_qcm_history_v1_damaged"
         << "vesk_grammar_daily_attempts_v1_damaged"
         << "vesk_vocab_progress_v1_damaged"
         << "vesk_vocab_progress_pending_v1_damaged"
         << "vesk_vocab_quiz_attempts_v1_damaged";
    return keys;
}

// Device settings and markers that outlive every account.
QStringList keptKeys()
{
    // The test compares this list with the complete set of keys left, so a wipe that takes too
    // much fails as surely as one that takes too little. speaking_peer_display_name begins like
    // the wiped room entries, which rules out removing by that common start.
    return {
        "selected_locale", "selected_theme_mode", "vesk_sounds_enabled_v1", "vesk_analytics_consent",
        "vesk_attribution_first_open_logged", "vesk_attribution_first_seen_at", "vesk_attribution_referrer",
        "vesk_attribution_utm_source", "vesk_attribution_utm_medium", "vesk_attribution_utm_campaign", "vesk_device_id",
        "start_seen", "vesk_app_purpose_onboarding_seen", "vesk_product_tour_auto_seen",
        "settings_notifications_enabled", "speaking_peer_display_name", "exam_day_answers_s1",
        "exam_day_speaking_sent_s1",
        "vesk_reading_exercise_payload_v2_1", // another version: not this build's prefix
    };
}

// Takes its own copy to sort, so that the comparisons below do not depend on the order in which a
// store lists its keys.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The steps in the order the wipe must run them, each with the entries it removes ("*": any ending).
const QList<QPair<QString, QStringList>> stepsInOrder{
    {"reading payloads", {"vesk_reading_exercise_payload_v1_*"}},
    {"reading attempts", {"vesk_reading_attempts_v1*"}},
    {"listening attempts", {"vesk_listening_attempts_v1*"}},
    {"listening Teile", {"vesk_listening_teils_v1"}},
    {"listening payloads", {"vesk_listening_exercises_v1"}},
    {"gap-text payloads", {"vesk_sprachbausteine_exercise_payload_v1_*"}},
    {"gap-text attempts", {"vesk_sprachbausteine_attempts_v1*"}},
    {"writing Teile", {"vesk_writing_teils_v4"}},
    {"writing payloads", {"vesk_writing_exercise_payload_v1_*"}},
    {"writing attempts", {"vesk_writing_attempts_v1*", "vesk_writing_attempt_teil_v1*"}},
    {"speaking attempts", {"vesk_speaking_attempts_v1*"}},
    {"writing corrections", {"vesk_writing_corrections_v1*"}},
    {"home dashboard", {"vesk_progress_me_cache_v1"}},
    {"model test of the week", {"vesk_modelltests_of_the_week_v1"}},
    {"preparation tips", {"vesk_prep_tips_list_v1"}},
    {"exam day", {"vesk_exam_day_sessions_v1", "vesk_exam_day_result_queries_v1"}},
    {"grammar topic", {"vesk_grammar_of_the_day_cache_v1", "vesk_grammar_of_the_day_scope_v1"}},
    {"grammar practice", {"vesk_grammar_practice_cache_v1"}},
    {"QCM progress",
        {"vesk_grammar_qcm_progress_v1", "vesk_grammar_qcm_completed_levels_v1", "vesk_grammar_qcm_progress_scope_v1"}},
    {"grammar attempts", {"vesk_grammar_daily_attempts_v1*"}},
    {"QCM history", {"vesk_grammar_qcm_history_v1*"}},
    {"vocabulary",
        {"vesk_vocab_of_the_week_v1", "vesk_vocab_progress_v1*", "vesk_vocab_progress_pending_v1*",
            "vesk_vocab_quiz_attempts_v1*"}},
    {"speaking Teile", {"vesk_speaking_teils_v1"}},
    {"offline queue", {"vesk_offline_submit_queue_v1*"}},
    {"listening audio",
        {"listening_audio_cache_meta_v2", "listening_audio_cache_calendar_day_v1", "listening_granted_audio_urls_v1"}},
    {"hosted room", {"speaking_peer_active_host_session"}},
    {"host tokens", {"speaking_peer_host_token_index_v1"}},
    {"visited room", {"speaking_peer_active_guest_session"}},
};

// Maps a removed key back to the step responsible for it. The table is searched in running order
// and the first match wins, so no key may fit the patterns of two steps.
QString stepRemoving(const QString &key)
{
    for (const auto &[step, patterns] : stepsInOrder) {
        for (const auto &pattern : patterns) {
            // The condition reads as: with a star, compare the start; without one, compare the
            // whole key. So vesk_vocab_progress_v1* covers vesk_vocab_progress_v1 itself and
            // vesk_vocab_progress_v1_damaged, but not vesk_vocab_progress_pending_v1, which needs
            // its own pattern.
            if (pattern.endsWith(QLatin1Char('*')) ? key.startsWith(pattern.chopped(1)) : key == pattern)
                return step;
        }
    }
    // This text is no step's name, so a removal the table does not know makes the comparison of
    // the order fail and shows the key in the message.
    return QStringLiteral("<unknown: %1>").arg(key);
}

// The host's preferences, noting each removal.
class RecordingPreferences final : public platform::PreferencesPlugin {
public:
    // Keeps a reference, so the wrapped store has to outlive this object.
    explicit RecordingPreferences(test::FakePreferences &store)
        : m_store(store)
    {
    }

    [[nodiscard]] std::optional<QString> getString(const QString &key) const override { return m_store.getString(key); }
    [[nodiscard]] std::optional<bool> getBool(const QString &key) const override { return m_store.getBool(key); }
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const override { return m_store.getInt(key); }
    [[nodiscard]] std::optional<double> getDouble(const QString &key) const override { return m_store.getDouble(key); }
    [[nodiscard]] std::optional<QStringList> getStringList(const QString &key) const override
    {
        return m_store.getStringList(key);
    }
    void setString(const QString &key, const QString &value) override { m_store.setString(key, value); }
    void setBool(const QString &key, bool value) override { m_store.setBool(key, value); }
    void setInt(const QString &key, qint64 value) override { m_store.setInt(key, value); }
    void setDouble(const QString &key, double value) override { m_store.setDouble(key, value); }
    void setStringList(const QString &key, const QStringList &value) override { m_store.setStringList(key, value); }
    [[nodiscard]] bool contains(const QString &key) const override { return m_store.contains(key); }
    void remove(const QString &key) override
    {
        // The check comes before the removal, since afterwards the key would be gone in either
        // case. Attempts to remove an absent key are not noted, so the list holds just the entries
        // that were really there.
        if (m_store.contains(key))
            removed << key;
        m_store.remove(key);
    }
    [[nodiscard]] QStringList keys() const override { return m_store.keys(); }

    // In the order of the calls, which is what the test of the step order reads.
    QStringList removed;

private:
    test::FakePreferences &m_store;
};

// Joins the steps registered by the app's features with the preferences the test chooses. The wipe
// gets a plain pointer, so the store must live until clearAll has finished; null will do where
// just the step names are read.
AppSessionLocalStorage appWipe(platform::PreferencesPlugin *preferences)
{
    return AppSessionLocalStorage(appFeatures()->wipeSteps(), preferences);
}

} // namespace

// The plugin registry and the base container are shared by all slots. A case that installs its own
// must put the shared ones back, and seed resets the shared keychain because an earlier case may
// have left tokens or a failure there.
class TestSessionWipe : public QObject {
    Q_OBJECT

private:
    test::FakePluginRegistry m_plugins;
    std::unique_ptr<ProviderContainer> m_app; // the credential store is a value of the app's container

    // The folder lies inside the application support directory of the fake plugins. The wipe has
    // to delete this folder and leave its parent in place.
    [[nodiscard]] QString audioFolder()
    {
        return QDir(m_plugins.fakeAppDirectories().applicationSupportDirectory()).filePath("listening_audio_cache");
    }

    // Fills the preferences, the keychain and the audio folder as after a signed-in session. It
    // checks its own file operations with QVERIFY, which leaves just this function on failure, so
    // callers ask currentTestFailed before going on where they depend on it.
    void seed(test::FakePreferences &preferences)
    {
        for (const auto &key : wipedKeys())
            preferences.setString(key, QStringLiteral("{}"));
        // Overwrites the "{}" written by the loop above, because this entry is a string list. The
        // records that follow likewise need real content: the wipe reads the room ids from them to
        // find the tokens to delete.
        preferences.setStringList(QStringLiteral("vesk_grammar_qcm_completed_levels_v1"), {"1", "2"});
        preferences.setString(QStringLiteral("speaking_peer_active_host_session"),
            QStringLiteral("{\"roomId\":\"room-1\",\"expiresAt\":\"2026-03-02T10:00:00.000Z\"}"));
        preferences.setString(QStringLiteral("speaking_peer_active_guest_session"),
            QStringLiteral("{\"roomId\":\"room-9\",\"expiresAt\":\"2026-03-02T10:00:00.000Z\"}"));
        // The host token of a room a lobby match made the learner host: listed, not hosted.
        preferences.setString(QStringLiteral("speaking_peer_host_token_index_v1"), QStringLiteral("[\"room-2\"]"));
        for (const auto &key : keptKeys())
            preferences.setString(key, QStringLiteral("kept"));
        // Stored as a bool in place of the text "kept". The value false shows after the wipe that
        // the setting survived as it was, not merely that its key exists.
        preferences.setBool(QStringLiteral("vesk_sounds_enabled_v1"), false);

        auto &keychain = m_plugins.fakeSecureStore();
        // Must come before the removals below: a keychain still set to refuse writes also refuses
        // to delete.
        keychain.clearFailures();
        for (const auto &key : keychain.keys())
            awaitTask(keychain.remove(key));
        keychain.setValue(hostTokenPrefix + "room-1", QStringLiteral("host-secret-1"));
        keychain.setValue(hostTokenPrefix + "room-2", QStringLiteral("host-secret-2"));
        // The login's own entry is there to show that this wipe leaves it alone; it is among the
        // expected tokens in each row.
        keychain.setValue(QStringLiteral("auth_token"), QStringLiteral("access"));

        // The file lies one level below the audio folder, so the wipe has to delete recursively;
        // removing an empty directory would not do.
        QVERIFY(QDir().mkpath(audioFolder() + "/rev-1"));
        QFile audio(audioFolder() + "/rev-1/teil1.mp3");
        QVERIFY(audio.open(QIODevice::WriteOnly));
        audio.write("ID3");
    }

private Q_SLOTS:
    // The registry is installed before the container is made, so that whatever the container
    // creates finds the fake plugins. The cleanup goes the other way round and drops the container
    // first.
    void initTestCase()
    {
        setPluginRegistry(&m_plugins);
        m_app = std::make_unique<ProviderContainer>();
        setAppContainer(m_app.get());
    }
    void cleanupTestCase()
    {
        m_app.reset();
        setPluginRegistry(nullptr);
    }

    void wipeRemovesTheAccountsEntries_data()
    {
        // The column failure picks the store that is made to fail, alsoKept lists preferences
        // expected to survive besides the kept ones, and tokensLeft is the complete content
        // expected in the keychain.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("alsoKept");
        QTest::addColumn<QStringList>("tokensLeft");
        // No host token outlives the session: the hosted room's, and every listed one.
        QTest::newRow("every step succeeds") << "none" << QStringList{} << QStringList{"auth_token"};
        // The first removal of the first step fails: that step stops, every later one runs.
        QTest::newRow("a step fails") << "preferences"
                                      << QStringList{"vesk_reading_exercise_payload_v1_1",
                                             "vesk_reading_exercise_payload_v1_7"}
                                      << QStringList{"auth_token"};
        // The tokens cannot be deleted: the hosted room's record goes all the same, and the rooms
        // whose token is left stay listed for the next wipe.
        QTest::newRow("credential store refuses")
            << "keychain" << QStringList{"speaking_peer_host_token_index_v1"}
            << QStringList{"auth_token", hostTokenPrefix + "room-1", hostTokenPrefix + "room-2"};
    }
    void wipeRemovesTheAccountsEntries()
    {
        QFETCH(QString, failure);
        QFETCH(QStringList, alsoKept);
        QFETCH(QStringList, tokensLeft);
        test::FakePreferences preferences;
        seed(preferences);
        // A failed check inside seed does not stop this function, and a wipe over half-filled
        // stores would give misleading results.
        if (QTest::currentTestFailed())
            return;
        // Set after seeding, because the failure hits the next write and seed's own writes would
        // have used it up. It strikes the first removal of the reading payloads; that step stops
        // there, so both of its entries stay.
        if (failure == "preferences")
            preferences.failNextWrite();
        else if (failure == "keychain")
            m_plugins.fakeSecureStore().refuseWrites(QStringLiteral("-25308"), QStringLiteral("not allowed"));

        AppSessionLocalStorage wipe = appWipe(&preferences);
        // A failing step must not surface as an exception here: clearAll is expected to finish
        // normally in all three rows.
        awaitTask(wipe.clearAll());

        // Equality of the whole sets covers the removed and the kept entries at once. The two
        // value checks after it make sure that kept settings were not rewritten.
        QCOMPARE(sorted(preferences.keys()), sorted(keptKeys() + alsoKept));
        QCOMPARE(preferences.getString(QStringLiteral("vesk_device_id")), QStringLiteral("kept"));
        QCOMPARE(preferences.getBool(QStringLiteral("vesk_sounds_enabled_v1")), false);
        QCOMPARE(sorted(m_plugins.fakeSecureStore().keys()), sorted(tokensLeft));
        QVERIFY(!QDir(audioFolder()).exists());
        // Guards against a wipe that deletes the whole application support directory along with
        // the audio folder.
        QVERIFY(QDir(m_plugins.fakeAppDirectories().applicationSupportDirectory()).exists());
        // The keychain is shared with the later cases, so the refusal set for one row must not
        // last beyond it.
        m_plugins.fakeSecureStore().clearFailures();
    }

    void wipeWithoutHostedRoomDeletesNoToken()
    {
        test::FakePreferences preferences;
        seed(preferences);
        // A record without its expiry counts as no hosted room.
        preferences.setString(
            QStringLiteral("speaking_peer_active_host_session"), QStringLiteral("{\"roomId\":\"room-1\"}"));
        AppSessionLocalStorage wipe = appWipe(&preferences);
        awaitTask(wipe.clearAll());
        // Just room-1 is checked. room-2 is still in the index of host tokens and so remains due
        // for removal, while room-1 was known through the hosted room's record alone.
        QVERIFY(m_plugins.fakeSecureStore().contains(hostTokenPrefix + "room-1"));
        // The incomplete record names no hosted room, yet it must go like a complete one.
        QVERIFY(!preferences.contains(QStringLiteral("speaking_peer_active_host_session")));
    }

    void wipeOnFreshInstallation()
    {
        // The running app's wipe over the host's preferences, with nothing stored.
        const auto container = createAppContainer();
        // Unlike the bare container the other cases share, this one comes from createAppContainer,
        // so clearRunningApp finds the features' steps.
        setAppContainer(container.get());
        auto &preferences = m_plugins.fakePreferences();
        // clearRunningApp takes no preferences and works on those of the installed registry. They
        // are shared between cases, so they are emptied here, as is the audio folder, to get the
        // state of a new installation.
        for (const auto &key : preferences.keys())
            preferences.remove(key);
        QDir(audioFolder()).removeRecursively();
        awaitTask(AppSessionLocalStorage::clearRunningApp());
        QVERIFY(preferences.keys().isEmpty());

        // The key carries a module ending, so the wipe has to go by the common start here too. The
        // device id next to it must stay.
        preferences.setString(QStringLiteral("vesk_listening_attempts_v1__account_exams"), QStringLiteral("{}"));
        preferences.setString(QStringLiteral("vesk_device_id"), QStringLiteral("device-1"));
        awaitTask(AppSessionLocalStorage::clearRunningApp());
        QCOMPARE(preferences.keys(), QStringList{"vesk_device_id"});
        // The container of this case is destroyed on return, so the shared one has to be installed
        // again before that.
        setAppContainer(m_app.get());
    }

    // Each wipe works on the preferences of the registry installed at that moment, never on a
    // store an earlier registry left behind (and may have destroyed).
    void wipeUsesTheRegistryInstalledNow()
    {
        const auto container = createAppContainer();
        setAppContainer(container.get());
        const QString queueKey = QStringLiteral("vesk_offline_submit_queue_v1");
        awaitTask(AppSessionLocalStorage::clearRunningApp()); // over this test's registry first
        // Two rounds, because the second one runs after the first round's registry has been
        // destroyed. A wipe that had kept a pointer to that store would then work on a dead
        // object.
        for (int round = 0; round < 2; ++round) {
            test::FakePluginRegistry plugins;
            setPluginRegistry(&plugins);
            plugins.fakePreferences().setString(queueKey, QStringLiteral("[]"));
            // The same entry goes into the registry that is not installed. It must still be there
            // after the wipe, which shows that the store used by the first wipe above was not
            // remembered.
            m_plugins.fakePreferences().setString(queueKey, QStringLiteral("[]"));
            awaitTask(AppSessionLocalStorage::clearRunningApp());
            QVERIFY(!plugins.fakePreferences().contains(queueKey));
            QVERIFY(m_plugins.fakePreferences().contains(queueKey));
        }
        m_plugins.fakePreferences().remove(queueKey);
        // The last round's registry no longer exists at this point, so the shared one has to be
        // back before anything asks for the installed registry.
        setPluginRegistry(&m_plugins);
        setAppContainer(m_app.get());
    }

    // Without the running app nobody registered any step: the wipe fails rather than report
    // success having removed nothing.
    void wipeWithoutTheRunningAppFails()
    {
        auto &preferences = m_plugins.fakePreferences();
        preferences.setString(QStringLiteral("vesk_offline_submit_queue_v1"), QStringLiteral("[]"));
        // The container installed here is the bare one from initTestCase, in which no feature
        // registered its steps. The entry checked afterwards shows that the error came before
        // anything was removed.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, awaitTask(AppSessionLocalStorage::clearRunningApp()));
        QVERIFY(preferences.contains(QStringLiteral("vesk_offline_submit_queue_v1")));
        preferences.remove(QStringLiteral("vesk_offline_submit_queue_v1"));
    }

    // The features register their steps apart; together they keep the one order the wipe needs.
    void stepsRunInTheirExactOrder()
    {
        // The order is checked twice: first by the names the steps report, then by the removals
        // they really make. A step that carried the right name but removed another step's entries
        // would pass the first check and fail the second.
        QStringList names;
        for (const auto &step : stepsInOrder)
            names << step.first;
        QCOMPARE(appWipe(nullptr).stepNames(), names);

        test::FakePreferences store;
        seed(store);
        if (QTest::currentTestFailed())
            return;
        // Seeding went straight to the store, so the recorder starts empty and notes just what the
        // wipe removes.
        RecordingPreferences preferences(store);
        AppSessionLocalStorage wipe = appWipe(&preferences);
        awaitTask(wipe.clearAll());

        QStringList ran;
        for (const auto &key : preferences.removed) {
            const QString step = stepRemoving(key);
            // Several removals in a row by the same step count as one. Were a step's removals
            // split by another's, as in A, B, A, its name would appear twice and the comparison
            // would fail.
            if (ran.isEmpty() || ran.last() != step)
                ran << step;
        }
        // Equality also requires that each step removed at least one preference. A new line in the
        // table therefore needs a matching key in wipedKeys, or its step would be missing here.
        QCOMPARE(ran, names);
    }
};

// The wipe is awaited as a coroutine and shows nothing on screen, so an application object without
// a GUI is enough.
QTEST_GUILESS_MAIN(TestSessionWipe)
#include "tst_session_wipe.moc"
