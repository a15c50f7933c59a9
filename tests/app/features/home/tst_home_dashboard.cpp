// The home dashboard's controller and labels: what the page shows while the progress loads,
// fails and reloads (a reload keeps the old numbers, or the error, until its answer), the
// learner's name, and the names and durations the cards print, in German and English.

#include "core/localization/l10n/app_localizations.h"
#include "features/auth/domain/auth_providers.h"
#include "features/home/domain/home_providers.h"
#include "features/home/presentation/controllers/home_page_controller.h"
#include "features/home/presentation/utils/home_dashboard_labels.h"
#include "shared/utils/state_error.h"

#include "support/optional_metatypes.h"
#include "support/shown_text.h"
#include <QCoro/QCoroTimer>

#include <QtTest>

// Lets an optional user serve as a column type in firstName_data() and be read back by QFETCH. The
// macro specialises a Qt template, so it stands at global scope, outside the vesk namespace, and
// spells the type with its full name.
Q_DECLARE_METATYPE(std::optional<vesk::UserModel>)

using namespace vesk;
using namespace std::chrono_literals;

namespace {

// Answers with `streakDays` set to `streak`, or fails; while `held` the answer waits.
class FakeHome final : public HomeRepository {
public:
    // Read when the answer is built, not when the call starts, so a test may still change it while
    // the call is held.
    int streak = 4;
    bool fails = false;
    bool held = false;
    // Counted on entry, before any waiting, so a test can tell that a request has arrived although
    // its answer is still held back.
    int calls = 0;

    // The order is count, wait, then fail or answer. The coroutine goes on using this object after
    // each sleep, so the fake has to live until the answer is out.
    QCoro::Task<QJsonObject> getHomeData() override
    {
        ++calls;
        // Each sleep hands control back to the event loop, which lets a test look at the
        // controller in the middle of a load. The flag is looked at again about every 5 ms, so
        // clearing it releases the answer shortly after, not at once.
        while (held)
            co_await QCoro::sleepFor(5ms);
        // Thrown inside a coroutine, the error does not leave this call directly; it reaches
        // whoever awaits the task.
        if (fails)
            throw StateError(QStringLiteral("Empty progress/me response"));
        co_return QJsonObject{{"streakDays", streak}};
    }
};

// Wires a real controller to the fake repository and a chosen user, with a new set for each test
// row. The override captures this and the controller holds the container's address, so a Fixture
// must stay where it was built and not be copied or moved.
struct Fixture {
    explicit Fixture(std::optional<UserModel> user = std::nullopt)
        : container(
            {override(homeRepositoryProvider, [this](Ref &) -> std::shared_ptr<HomeRepository> { return home; }),
                override(userFromSecureStorageProvider, user)})
    {
        // Has to come before open(), since the controller gets its providers from this container.
        controller.setContainer(&container);
    }

    // Makes the call that the QML engine would make after creating the object. It is separate from
    // the constructor so that a test can set held and fails before the first request goes out.
    void open() { controller.componentComplete(); }

    // Member order matters: members are destroyed in reverse, so the controller goes first, then
    // the container it points to, and the repository handed out by the override last.
    std::shared_ptr<FakeHome> home = std::make_shared<FakeHome>();
    ProviderContainer container;
    HomePageController controller;
};

// The name is stored exactly as given, blanks included, so any trimming seen in a test was done by
// the code under test.
UserModel userNamed(const QString &firstName)
{
    UserModel user;
    user.id = QStringLiteral("u1");
    user.firstName = firstName;
    return user;
}

// The text depends on the language applied last, so a caller sets the language first and asks
// again after a change.
QString shown(const TextKey &key)
{
    return test::shownText(key);
}

} // namespace

// Qt Test runs each slot once per row of the table its _data twin fills. Rows share nothing but
// the translators; controller, container and fake are local to the slot that needs them.
class TestHomeDashboard : public QObject {
    Q_OBJECT
private:
    // Outlives the single rows, so a language applied in one would carry over into the next
    // without cleanup().
    LanguageTranslators m_translators;

private Q_SLOTS:
    // Runs after each row, even a failed one, but not before the first. Tests that compare
    // translated text therefore apply their language themselves.
    void cleanup() { m_translators.apply(QStringLiteral("de")); }

    // The skeleton only until the first answer; then the dashboard or the error.
    void firstLoad_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("phase");
        QTest::newRow("answer") << false << "data";
        QTest::newRow("failure") << true << "error";
    }
    void firstLoad()
    {
        QFETCH(bool, fails);
        QFETCH(QString, phase);
        Fixture f;
        // Set before open(), otherwise the answer could arrive before the skeleton has been looked
        // at.
        f.home->held = true;
        f.home->fails = fails;
        f.open();
        // Runs the event loop for several of the fake's 5 ms polls, so the skeleton is shown to
        // last while the request is pending and not just at the moment of opening.
        QTest::qWait(30);
        QCOMPARE(f.controller.phase(), QStringLiteral("skeleton"));
        f.home->held = false;
        // Retried while events are processed, because the fake notices the release only at its
        // next poll.
        QTRY_COMPARE(f.controller.phase(), phase);
        QCOMPARE(f.controller.reloading(), false);
        // 4 is the fake's default streak; a failed load has no numbers to compare.
        if (!fails)
            QCOMPARE(f.controller.data().streakDays, 4);
    }

    // Pull-to-refresh and retry: what is shown stays, with its numbers, until the reload's
    // answer replaces it.
    void aReloadKeepsWhatIsShown_data()
    {
        QTest::addColumn<bool>("firstFails");
        QTest::addColumn<bool>("pull"); // else the retry
        QTest::addColumn<bool>("reloadFails");
        // Always the phase the first load ended in: "error" where firstFails is true, "data" where
        // it is false.
        QTest::addColumn<QString>("during");
        QTest::addColumn<QString>("after");
        QTest::newRow("pull on the dashboard") << false << true << false << "data"
                                               << "data";
        // The old numbers last only until the answer: a failed reload replaces the dashboard with
        // the error.
        QTest::newRow("pull, the reload fails") << false << true << true << "data"
                                                << "error";
        QTest::newRow("retry after an error") << true << false << false << "error"
                                              << "data";
        QTest::newRow("retry fails again") << true << false << true << "error"
                                           << "error";
    }
    void aReloadKeepsWhatIsShown()
    {
        QFETCH(bool, firstFails);
        QFETCH(bool, pull);
        QFETCH(bool, reloadFails);
        QFETCH(QString, during);
        QFETCH(QString, after);
        Fixture f;
        f.home->fails = firstFails;
        f.open();
        // The first load must be finished before the fake is changed below, or its own answer
        // would be held and altered instead of the reload's.
        QTRY_COMPARE(f.controller.phase(), firstFails ? QStringLiteral("error") : QStringLiteral("data"));

        f.home->held = true;
        f.home->fails = reloadFails;
        // Differs from the 4 of the first load, so old and new numbers can be told apart.
        f.home->streak = 7;
        // Created after the first load, so the change away from the skeleton is not counted. It
        // also catches a phase that flips and flips back between two comparisons.
        QSignalSpy phases(&f.controller, &HomePageController::phaseChanged);
        if (pull)
            f.controller.refresh();
        else
            f.controller.retry();
        // One call for the first load and one for the reload. As the fake counts on entry, this
        // holds while the answer is still waiting.
        QTRY_COMPARE(f.home->calls, 2);
        QTRY_VERIFY(f.controller.reloading());
        QTest::qWait(30);
        QCOMPARE(f.controller.phase(), during);
        QCOMPARE(phases.count(), 0); // never the skeleton in between
        if (during == QLatin1String("data"))
            QCOMPARE(f.controller.data().streakDays, 4);

        f.home->held = false;
        QTRY_VERIFY(!f.controller.reloading());
        // Compared without a retry: by the time reloading turns false, the new phase must already
        // be in place.
        QCOMPARE(f.controller.phase(), after);
        if (after == QLatin1String("data"))
            QCOMPARE(f.controller.data().streakDays, 7);
    }

    // The greeting's name: the stored first name, trimmed; none, or only blanks, is left to the
    // page's fallback.
    void firstName_data()
    {
        QTest::addColumn<std::optional<UserModel>>("user");
        QTest::addColumn<QString>("name");
        QTest::newRow("stored") << std::optional<UserModel>(userNamed(QStringLiteral("  Mira "))) << "Mira";
        // Three blanks trim to nothing, giving the same empty name as having no user at all.
        QTest::newRow("blank") << std::optional<UserModel>(userNamed(QStringLiteral("   "))) << "";
        QTest::newRow("no user") << std::optional<UserModel>() << "";
    }
    void firstName()
    {
        QFETCH(std::optional<UserModel>, user);
        QFETCH(QString, name);
        Fixture f(user);
        f.open();
        QTRY_COMPARE(f.controller.phase(), QStringLiteral("data"));
        // Polled on its own, since reaching the data phase is not taken as proof that the name has
        // been read.
        QTRY_COMPARE(f.controller.firstName(), name);
    }

    // Week minutes and other durations as the goal card prints them.
    void durations_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("de 0") << "de" << 0 << "0 Min.";
        // The last value printed without hours.
        QTest::newRow("de 59") << "de" << 59 << "59 Min.";
        // 65 is 1 hour and 5 minutes; the rest is padded to two digits, so it reads "05" and not
        // "5".
        QTest::newRow("de 65") << "de" << 65 << "1 Std. 05";
        // A whole number of hours drops the minutes instead of printing "00".
        QTest::newRow("de 120") << "de" << 120 << "2 Std.";
        // 605 is 10 × 60 + 5: the hours may have two digits, and the rest is still padded.
        QTest::newRow("de 605") << "de" << 605 << "10 Std. 05";
        QTest::newRow("en 0") << "en" << 0 << "0 min";
        QTest::newRow("en 65") << "en" << 65 << "1 h 05";
        QTest::newRow("en 120") << "en" << 120 << "2 h";
        QTest::newRow("fr 90") << "fr" << 90 << "1 h 30";
    }
    void durations()
    {
        QFETCH(QString, language);
        QFETCH(int, minutes);
        QFETCH(QString, text);
        m_translators.apply(language);
        QCOMPARE(shown(home_dashboard::formatMinutes(minutes)), text);
    }

    // Module, mode and relative-time names; unknown module ids are shown as sent, unknown modes
    // read as exam and unknown times as this week.
    void names_data()
    {
        // Picks the label function in names(): "module", "mode", and anything else is read as a
        // time.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        QTest::newRow("horen") << "module"
                               << "horen"
                               << "Hören"
                               << "Listen";
        // Both this id and "sprechen_teile" lead to the same label.
        QTest::newRow("sprechen") << "module"
                                  << "sprechen"
                                  << "Sprechen Teile"
                                  << "Speaking Teile";
        QTest::newRow("sprechen_teile") << "module"
                                        << "sprechen_teile"
                                        << "Sprechen Teile"
                                        << "Speaking Teile";
        QTest::newRow("lesen") << "module"
                               << "lesen"
                               << "Lesen"
                               << "Read";
        QTest::newRow("schreiben") << "module"
                                   << "schreiben"
                                   << "Schreiben"
                                   << "Write";
        QTest::newRow("sprachbausteine") << "module"
                                         << "sprachbausteine"
                                         << "Sprachbausteine"
                                         << "Grammar in context";
        // The id comes back untouched in both languages, so it does not pass through a
        // translation.
        QTest::newRow("unknown module") << "module"
                                        << "grammatik"
                                        << "grammatik"
                                        << "grammatik";
        QTest::newRow("practice") << "mode"
                                  << "practice"
                                  << "Training"
                                  << "Practice";
        QTest::newRow("exam") << "mode"
                              << "exam"
                              << "Prüfung"
                              << "Exam";
        QTest::newRow("unknown mode") << "mode"
                                      << "drill"
                                      << "Prüfung"
                                      << "Exam";
        QTest::newRow("yesterday") << "time"
                                   << "yesterday"
                                   << "Gestern"
                                   << "Yesterday";
        QTest::newRow("two days") << "time"
                                  << "twoDaysAgo"
                                  << "Vor 2 Tagen"
                                  << "2 days ago";
        QTest::newRow("three days") << "time"
                                    << "threeDaysAgo"
                                    << "Vor 3 Tagen"
                                    << "3 days ago";
        QTest::newRow("this week") << "time"
                                   << "thisWeek"
                                   << "Diese Woche"
                                   << "This week";
        QTest::newRow("unknown time") << "time"
                                      << "lastMonth"
                                      << "Diese Woche"
                                      << "This week";
    }
    void names()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, german);
        QFETCH(QString, english);
        // Builds the label anew on each call. The returns must all have the same type, as the
        // lambda's return type is deduced from them.
        const auto label = [&] {
            if (kind == QLatin1String("module"))
                return home_dashboard::moduleLabel(value);
            if (kind == QLatin1String("mode"))
                return home_dashboard::modeLabel(value);
            return home_dashboard::relativeLabel(value);
        };
        m_translators.apply(QStringLiteral("de"));
        QCOMPARE(shown(label()), german);
        // The same value is asked for again after the switch, which shows that the label follows
        // the language.
        m_translators.apply(QStringLiteral("en"));
        QCOMPARE(shown(label()), english);
    }

    // The skill bars need a readiness score or five attempts; a score at the threshold passes.
    void cardRules_data()
    {
        QTest::addColumn<std::optional<int>>("readiness");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<bool>("bars");
        QTest::newRow("no score, 4 attempts") << std::optional<int>() << 4 << false;
        QTest::newRow("no score, 5 attempts") << std::optional<int>() << 5 << true;
        // A score of 0 still counts as a score: what matters is that one is present, not how high
        // it is.
        QTest::newRow("a score, no attempts") << std::optional<int>(0) << 0 << true;
    }
    void cardRules()
    {
        QFETCH(std::optional<int>, readiness);
        QFETCH(int, attempts);
        QFETCH(bool, bars);
        HomeData data;
        // Only the two fields the rule depends on are set; the rest of HomeData keeps its
        // defaults.
        data.readinessScore = readiness;
        data.attemptsTotal = attempts;
        QCOMPARE(home_dashboard::showsSkillBars(data), bars);
    }

    void passingBadge_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<bool>("passing");
        QTest::newRow("at the threshold") << 60 << 60 << true;
        QTest::newRow("one below") << 59 << 60 << false;
        // 65 would pass against 60 but not against 70, so a threshold fixed at 60 would fail this
        // row.
        QTest::newRow("another threshold") << 65 << 70 << false;
    }
    void passingBadge()
    {
        QFETCH(int, score);
        QFETCH(int, threshold);
        QFETCH(bool, passing);
        QCOMPARE(home_dashboard::isPassing(score, threshold), passing);
    }

    // The readiness line's weekly change: a fall reads with its own sign, never "+-3".
    void weeklyChangeSign_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("shown");
        QTest::newRow("rise") << 3 << QStringLiteral("+3");
        // Zero takes the plus sign, so no change reads "+0".
        QTest::newRow("none") << 0 << QStringLiteral("+0");
        QTest::newRow("fall") << -3 << QStringLiteral("-3");
    }
    void weeklyChangeSign()
    {
        QFETCH(int, change);
        // Hides the helper function of the same name within this slot; the label is compared
        // directly, without a translation.
        QFETCH(QString, shown);
        QCOMPARE(home_dashboard::signedChange(change), shown);
    }

    // The session card's extras belong to Hören sessions.
    void sessionExtras_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("teil");
        QTest::addColumn<int>("weakness");
        QTest::addColumn<bool>("ownTitle");
        QTest::addColumn<bool>("weaknessLine");
        QTest::addColumn<bool>("listens");
        QTest::newRow("Hören 2, weak") << "horen" << 2 << 38 << true << true << true;
        // A weakness of 0 means there is nothing to report, so the line is hidden while title and
        // listens stay.
        QTest::newRow("Hören 2, no weakness") << "horen" << 2 << 0 << true << false << true;
        // The title of its own needs Teil 2; the weakness line and the listens do not depend on
        // the Teil.
        QTest::newRow("Hören 1") << "horen" << 1 << 10 << false << true << true;
        // The same numbers as in the first row, so the module alone turns all three off.
        QTest::newRow("Lesen 2") << "lesen" << 2 << 38 << false << false << false;
    }
    void sessionExtras()
    {
        QFETCH(QString, module);
        QFETCH(int, teil);
        QFETCH(int, weakness);
        QFETCH(bool, ownTitle);
        QFETCH(bool, weaknessLine);
        QFETCH(bool, listens);
        HomeSessionOfDay session;
        session.moduleId = module;
        session.teilNumber = teil;
        session.weaknessPercent = weakness;
        QCOMPARE(home_dashboard::hasHorenTeil2Title(session), ownTitle);
        QCOMPARE(home_dashboard::showsHorenWeakness(session), weaknessLine);
        QCOMPARE(home_dashboard::showsListenStat(session), listens);
    }
};

// Starts a QCoreApplication without a GUI, which is enough for the timers and the event loop used
// here. The moc include has to follow because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestHomeDashboard)
#include "tst_home_dashboard.moc"
