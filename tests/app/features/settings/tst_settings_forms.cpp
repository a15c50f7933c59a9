// The settings forms and preferences without a backend: the checks made before anything is sent,
// what reaches the account service, the failure texts, the notifications flag and the labels.

#include "core/network/network_exceptions.h"
#include "core/network/transport/http_client_error.h"
#include "core/plugins/plugin_access.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/settings/data/repositories/settings_preferences_repository_impl.h"
#include "features/settings/domain/providers/settings_providers.h"
#include "features/settings/presentation/utils/settings_display_labels.h"
#include "main/app_main.h"
#include "shared/widgets/vk_snack_bar.h"

#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"

#include <QJsonDocument>
#include <QTest>

using namespace vesk;
using vesk::test::awaitTask;

namespace {

// The same record is the stored user that init() writes and the base of the repository's answers,
// so a name that differs from it in a test can only have come from the form.
const QJsonObject learner{{"id", "u-1"}, {"email", "mira.hoffmann@example.com"}, {"firstName", "Mira"},
    {"lastName", "Hoffmann"}, {"role", "student"}, {"emailVerified", true}};

// The account calls the forms make: logged as "changePassword <current>|<new>" and
// "updateProfile <first>|<last>"; each answers the learner, or throws the scripted failure.
class RecordingAuthRepository final : public AuthRepository {
public:
    // Filled before a scripted failure is thrown, so a refused call is logged too. The calls that
    // answer with nothing are not logged and would not show up in a comparison.
    QStringList calls;
    // Null means the calls succeed. Once set it stays set, and each later changePassword or
    // updateProfile throws it again.
    std::exception_ptr failure;

    QCoro::Task<QJsonObject> login(QString, QString, QString) override { co_return QJsonObject(); }
    QCoro::Task<void> registerAccount(QString, QString, QString, QString) override { co_return; }
    QCoro::Task<QJsonObject> verifyEmail(QString, QString) override { co_return QJsonObject(); }
    QCoro::Task<void> requestPasswordReset(QString) override { co_return; }
    QCoro::Task<QJsonObject> resetPassword(QString, QString, QString) override { co_return QJsonObject(); }
    QCoro::Task<QJsonObject> changePassword(QString currentPassword, QString newPassword) override
    {
        // The two-argument arg() fills both places in one pass, so a "%1" or "%2" inside a typed
        // password would be logged as it stands.
        calls << QStringLiteral("changePassword %1|%2").arg(currentPassword, newPassword);
        // An exception thrown by answer() is kept in the task and comes out where the form awaits
        // it, the way a failed request would.
        co_return answer();
    }
    QCoro::Task<QJsonObject> updateProfile(QString firstName, QString lastName) override
    {
        calls << QStringLiteral("updateProfile %1|%2").arg(firstName, lastName);
        // Works on a copy, so the shared learner stays unchanged for the other tests. The answer
        // carries the names as they were received: for "Mira-Sophie" the student comes back with
        // that first name and all other fields as before.
        QJsonObject user = learner;
        user.insert("firstName", firstName);
        user.insert("lastName", lastName);
        if (failure)
            std::rethrow_exception(failure);
        co_return QJsonObject{{"student", user}};
    }
    QCoro::Task<void> logout(QString) override { co_return; }

private:
    QJsonObject answer()
    {
        if (failure)
            std::rethrow_exception(failure);
        return QJsonObject{{"accessToken", "access.neu"}, {"refreshToken", "refresh.neu"}, {"student", learner}};
    }
};

// Lets the data tables name a failure in plain text. An unknown name gives a null pointer, which
// means no failure: the call would then succeed and the test expecting a refusal would fail.
std::exception_ptr failureOf(const QString &kind)
{
    // An AuthException carries either a text key or plain words. Here the key is set and the words
    // are empty, so the form is expected to show the key.
    if (kind == QLatin1String("invalid current password"))
        return std::make_exception_ptr(AuthException(QStringLiteral("settingsInvalidCurrentPassword"), QString()));
    if (kind == QLatin1String("email not modifiable"))
        return std::make_exception_ptr(AuthException(QStringLiteral("settingsProfileSaveFailed"), QString()));
    // No key, only words: the form has to pass them on untranslated, which keyText writes as
    // "plain:Konto gesperrt".
    if (kind == QLatin1String("auth in words"))
        return std::make_exception_ptr(AuthException(std::nullopt, QStringLiteral("Konto gesperrt")));
    // The missing connection is wrapped as the inner error of a client error, so the form meets
    // the outer type and not a bare NoInternetException.
    if (kind == QLatin1String("offline"))
        return std::make_exception_ptr(
            HttpClientError(HttpErrorKind::connectionError, RequestOptions{}, QStringLiteral("refused"))
                .withInner(NoInternetException()));
    // The words of this exception must not reach the learner; the password form is expected to
    // show its own settingsPasswordChangeFailed instead.
    if (kind == QLatin1String("server"))
        return std::make_exception_ptr(ServerException(QStringLiteral("Internal Server Error")));
    return {};
}

// Turns a message into one comparable text with three outcomes: "-" for no message, the id for a
// translatable one, and "plain:" with the first argument when the id is empty. An empty id with
// the argument "es" gives "plain:es", so plain words cannot be mistaken for a key.
QString keyText(const std::optional<TextKey> &key)
{
    if (!key)
        return QStringLiteral("-");
    return key->id.isEmpty() ? QStringLiteral("plain:") + key->arguments.value(0) : key->id;
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so each row gets its own plugins,
// container and repository. A test fills a form through its notifier, awaits submit(), and then
// looks at three places: the calls the repository logged, the form's state, and the snack bar.
class TestSettingsForms : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::FakePluginRegistry> m_plugins;
    std::unique_ptr<ProviderContainer> m_container;
    // Shared with the provider override, so the test can script a failure or read the log on the
    // very object the forms call.
    std::shared_ptr<RecordingAuthRepository> m_repository;
    QObject m_page; // the submitting page, still shown

    // Reads the provider anew at each call, so two calls around a submit can give different
    // messages.
    [[nodiscard]] SnackBarState snack() const { return m_container->read(snackBarProvider); }

private Q_SLOTS:
    // The fake plugins are in place before the container is created, and the user is stored before
    // a test touches a form. cleanup() takes things down in the opposite order.
    void init()
    {
        m_plugins = std::make_unique<test::FakePluginRegistry>();
        setPluginRegistry(m_plugins.get());
        m_repository = std::make_shared<RecordingAuthRepository>();
        // The lambda holds its own shared pointer rather than this, so the repository lives as
        // long as the override that hands it out.
        const auto repository = m_repository;
        m_container = createAppContainer({override(
            authRepositoryProvider, [repository](Ref &) -> std::shared_ptr<AuthRepository> { return repository; })});
        // Only a raw pointer is handed over and m_container stays the owner, which is why
        // cleanup() has to clear it before the container goes.
        setAppContainer(m_container.get());
        m_plugins->fakeSecureStore().setValue(
            QStringLiteral("user_data"), QString::fromUtf8(QJsonDocument(learner).toJson(QJsonDocument::Compact)));
    }
    // The order matters. The global pointer is cleared before the container it points to is
    // destroyed, and the container goes while the plugins are still registered, so its teardown
    // can still reach them. The registry is likewise unregistered before it is freed.
    void cleanup()
    {
        setAppContainer(nullptr);
        m_container.reset();
        setPluginRegistry(nullptr);
        m_plugins.reset();
    }

    // The checks refuse before anything is sent, the first failing one deciding; passwords go
    // exactly as typed (a current password of one blank is one).
    void passwordChecks_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("refusal"); // "" when sent
        // Each refused row breaks one rule and meets the others, so the expected key shows which
        // check refused it.
        QTest::newRow("no current password") << ""
                                             << "Neu-Lernen-2025"
                                             << "Neu-Lernen-2025"
                                             << "validationPasswordRequired";
        // "Kurz-7!" has seven characters, one below the minimum of eight, and its confirmation
        // matches.
        QTest::newRow("seven characters") << "Lernen-B1-2024"
                                          << "Kurz-7!"
                                          << "Kurz-7!"
                                          << "validationPasswordMinEight";
        QTest::newRow("confirmation differs") << "Lernen-B1-2024"
                                              << "Neu-Lernen-2025"
                                              << "Neu-Lernen-2026"
                                              << "validationPasswordsDoNotMatch";
        // Long enough at 14 characters and confirmed correctly, so only the comparison with the
        // current password can refuse it.
        QTest::newRow("same as the current one") << "Lernen-B1-2024"
                                                 << "Lernen-B1-2024"
                                                 << "Lernen-B1-2024"
                                                 << "authSamePassword";
        // The new password has blanks at both ends and inside. Trimming either value on the way
        // would change the logged call, or refuse the current password as empty.
        QTest::newRow("blanks kept") << " "
                                     << " Neu-Lernen 2025 "
                                     << " Neu-Lernen 2025 "
                                     << "";
    }
    void passwordChecks()
    {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, confirmation);
        QFETCH(QString, refusal);
        auto &form = m_container->notifier(changePasswordStateProvider);
        form.updateCurrentPassword(current);
        form.updateNewPassword(next);
        form.updateConfirmPassword(confirmation);
        const bool changed = awaitTask(form.submit(&m_page));
        QCOMPARE(changed, refusal.isEmpty());
        if (refusal.isEmpty()) {
            // Comparing the whole list also proves that the service was called exactly once.
            QCOMPARE(m_repository->calls, QStringList{QStringLiteral("changePassword %1|%2").arg(current, next)});
            // Nothing of the passwords stays behind.
            QCOMPARE(form.state(), ChangePasswordState{});
            QCOMPARE(snack().message.id, QStringLiteral("changePasswordSuccess"));
        } else {
            // A refused form keeps what was typed, so the learner can correct it, and the same key
            // appears both in the state and in the snack bar.
            QVERIFY(m_repository->calls.isEmpty());
            QCOMPARE(keyText(form.state().errorMessage), refusal);
            QCOMPARE(form.state().currentPassword, current);
            QCOMPARE(snack().message.id, refusal);
            QCOMPARE(snack().type, int(VkSnackBar::Type::Error));
        }
    }

    // A refusal of the account service shows its text; anything else the form's own.
    void passwordChangeFailures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("wrong current password") << "invalid current password"
                                                << "settingsInvalidCurrentPassword";
        QTest::newRow("refusal in words") << "auth in words"
                                          << "plain:Konto gesperrt";
        QTest::newRow("connection lost") << "offline"
                                         << "settingsPasswordChangeFailed";
        QTest::newRow("server error") << "server"
                                      << "settingsPasswordChangeFailed";
    }
    void passwordChangeFailures()
    {
        QFETCH(QString, failure);
        QFETCH(QString, shown);
        // Set before the submit and never cleared in this test, so the second submit further down
        // meets the same failure.
        m_repository->failure = failureOf(failure);
        auto &form = m_container->notifier(changePasswordStateProvider);
        form.updateCurrentPassword(QStringLiteral("Lernen-B1-2024"));
        form.updateNewPassword(QStringLiteral("Neu-Lernen-2025"));
        form.updateConfirmPassword(QStringLiteral("Neu-Lernen-2025"));
        QVERIFY(!awaitTask(form.submit(&m_page)));
        QCOMPARE(keyText(form.state().errorMessage), shown);
        QCOMPARE(snack().type, int(VkSnackBar::Type::Error));
        QVERIFY(!form.state().isLoading);
        // Unlike after a success, the typed passwords stay in the form when the service refuses.
        QCOMPARE(form.state().newPassword, QStringLiteral("Neu-Lernen-2025"));

        // Once the page is gone nothing is shown, and the form is usable again.
        VkSnackBar::dismissCurrent();
        // The QPointer has to be made while the object is alive; deleting the object then sets it
        // to null. Built from the raw pointer after the delete, it would be dangling instead of
        // null.
        auto *gone = new QObject;
        const QPointer<QObject> page(gone);
        delete gone;
        // The form still holds its three passwords and the failure is still scripted, so this
        // submit differs from the first only in the missing page. The old message was dismissed
        // above, so a snack bar seen now could only come from this submit.
        QVERIFY(!awaitTask(form.submit(page)));
        QVERIFY(!form.state().isLoading);
        QVERIFY(!snack().shown());
    }

    // The debug form of the password state never carries a password.
    void passwordStateDebugFormHidesPasswords()
    {
        ChangePasswordState state;
        state.currentPassword = QStringLiteral("Lernen-B1-2024");
        state.newPassword = QStringLiteral("Neu-Lernen-2025");
        state.confirmPassword = QStringLiteral("Neu-Lernen-2025");
        QString text;
        // The temporary QDebug ends with this statement, and with it all output has been written
        // to the text before the checks read it.
        QDebug(&text) << state;
        // All three passwords contain "Lernen", so one search covers each of them.
        QVERIFY2(!text.contains(QStringLiteral("Lernen")), qPrintable(text));
        // "Lernen-B1-2024" has 14 characters and the other two have 15, so this length can only
        // stand for the current password.
        QVERIFY(text.contains(QStringLiteral("14 characters")));
    }

    // Names shorter than two characters after trimming are refused under their field, nothing sent;
    // accepted names are sent trimmed.
    void profileNames_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("firstError");
        QTest::addColumn<QString>("lastError");
        // Holds the complete log entry, so the row also fixes the order of the names and their
        // trimmed form.
        QTest::addColumn<QString>("sent"); // "" when nothing is sent
        QTest::newRow("one letter") << "M"
                                    << "Hoffmann"
                                    << "profileNameTooShort"
                                    << "-"
                                    << "";
        QTest::newRow("blanks only") << "Mira"
                                     << "   "
                                     << "-"
                                     << "profileNameTooShort"
                                     << "";
        // Both fields report at once: a short first name does not stop the check of the last name,
        // whereas the password checks stop at the first failure.
        QTest::newRow("both short") << " "
                                    << "H"
                                    << "profileNameTooShort"
                                    << "profileNameTooShort"
                                    << "";
        // "  Al " is five characters as typed and two after trimming, which is just enough. The
        // blanks must be gone from the call.
        QTest::newRow("two letters in blanks") << "  Al "
                                               << " Bo"
                                               << "-"
                                               << "-"
                                               << "updateProfile Al|Bo";
    }
    void profileNames()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, firstError);
        QFETCH(QString, lastError);
        QFETCH(QString, sent);
        auto &form = m_container->notifier(profileEditStateProvider);
        form.updateFirstName(first);
        form.updateLastName(last);
        const bool saved = awaitTask(form.submit(&m_page));
        QCOMPARE(saved, !sent.isEmpty());
        QCOMPARE(keyText(form.state().firstNameError), firstError);
        QCOMPARE(keyText(form.state().lastNameError), lastError);
        // An empty expectation means an empty log, not a list holding one empty text.
        QCOMPARE(m_repository->calls, sent.isEmpty() ? QStringList() : QStringList{sent});
        if (sent.isEmpty()) {
            QVERIFY(!snack().shown()); // the messages stand under the fields
            // Typing removes that field's message.
            form.updateFirstName(QStringLiteral("Mira"));
            QVERIFY(!form.state().firstNameError);
        } else {
            QCOMPARE(snack().message.id, QStringLiteral("profileSaved"));
        }
    }

    // The stored user fills the form at each load; a save reads the stored user again.
    void profileLoadsAndSavesTheStoredUser()
    {
        auto &form = m_container->notifier(profileEditStateProvider);
        // Reads the record that init() stored; the last name it brings along is what lets the
        // submit below pass the name check.
        QVERIFY(awaitTask(form.loadInitial()));
        QCOMPARE(form.state().firstName, QStringLiteral("Mira"));
        QCOMPARE(form.state().email, QStringLiteral("mira.hoffmann@example.com"));
        QVERIFY(form.state().initialized);

        form.updateFirstName(QStringLiteral("Mira-Sophie"));
        QVERIFY(awaitTask(form.submit(&m_page)));
        QVERIFY(!form.state().isLoading);
        // The test does not invalidate the provider here, so the new name shows that the save
        // itself stored the answer and made the provider read it again.
        const auto user = awaitTask(m_container->future(userFromSecureStorageProvider));
        QVERIFY(user);
        QCOMPARE(user->firstName, QStringLiteral("Mira-Sophie"));

        // Without a stored user nothing changes.
        awaitTask(m_plugins->fakeSecureStore().remove(QStringLiteral("user_data")));
        // The record was removed behind the provider's back. Without this the provider could go on
        // answering with the user it has already read.
        m_container->invalidate(userFromSecureStorageProvider);
        QVERIFY(!awaitTask(form.loadInitial()));
        QCOMPARE(form.state().firstName, QStringLiteral("Mira-Sophie"));
    }

    void profileSaveFailures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("shown");
        // The key carried by this refusal is the same as the form's own text, so this row and the
        // lost connection expect the same result by different routes.
        QTest::newRow("e-mail not modifiable") << "email not modifiable"
                                               << "settingsProfileSaveFailed";
        QTest::newRow("refusal in words") << "auth in words"
                                          << "plain:Konto gesperrt";
        QTest::newRow("connection lost") << "offline"
                                         << "settingsProfileSaveFailed";
    }
    void profileSaveFailures()
    {
        QFETCH(QString, failure);
        QFETCH(QString, shown);
        m_repository->failure = failureOf(failure);
        auto &form = m_container->notifier(profileEditStateProvider);
        // The form is filled by hand instead of loaded. Both names must pass the length check, or
        // the scripted failure would never be reached.
        form.updateFirstName(QStringLiteral("Mira"));
        form.updateLastName(QStringLiteral("Hoffmann"));
        QVERIFY(!awaitTask(form.submit(&m_page)));
        QCOMPARE(keyText(form.state().errorMessage), shown);
        // Writes the snack bar's message by the same rule as keyText, so a refusal in words
        // compares as "plain:Konto gesperrt" in both places.
        QCOMPARE(snack().message.id.isEmpty() ? QStringLiteral("plain:") + snack().message.arguments.value(0)
                                              : snack().message.id,
            shown);
        QVERIFY(!form.state().isLoading);
    }

    // On until the stored flag is read; nothing is stored until the learner chooses; a store that
    // refuses keeps the switch where it was and tells the caller.
    void notificationsFlag_data()
    {
        // A QVariant column, because three cases are needed: an invalid value means nothing is
        // stored, which a bool could not tell from a stored false.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("afterRead");
        QTest::newRow("fresh installation") << QVariant() << true;
        QTest::newRow("stored off") << QVariant(false) << false;
        QTest::newRow("stored on") << QVariant(true) << true;
    }
    void notificationsFlag()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, afterRead);
        auto &preferences = m_plugins->fakePreferences();
        const QString key = SettingsPreferencesRepositoryImpl::notificationsKey;
        // The key is spelled out on purpose: if the constant changed, flags already stored under
        // the old key would no longer be found.
        QCOMPARE(key, QStringLiteral("settings_notifications_enabled"));
        if (stored.isValid())
            preferences.setBool(key, stored.toBool());
        // Counted after the setup write above, so only a write caused by reading the flag could
        // make the numbers differ.
        const int writesBefore = preferences.writeCount();
        QCOMPARE(m_container->read(notificationsEnabledProvider), afterRead);
        QCOMPARE(preferences.writeCount(), writesBefore);

        auto &notifier = m_container->notifier(notificationsEnabledProvider);
        // Only the next write fails, so the first setEnabled() throws and the identical second one
        // goes through.
        preferences.failNextWrite();
        QVERIFY_THROWS_EXCEPTION(platform::PreferencesError, awaitTask(notifier.setEnabled(!afterRead)));
        QCOMPARE(m_container->read(notificationsEnabledProvider), afterRead);

        awaitTask(notifier.setEnabled(!afterRead));
        QCOMPARE(m_container->read(notificationsEnabledProvider), !afterRead);
        // Looks past the provider into the store itself. For a fresh installation afterRead is
        // true, so the stored value must now be false.
        QCOMPARE(preferences.rawValue(key), QVariant(!afterRead));
    }

    void displayName_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("both") << "Mira"
                              << "Hoffmann"
                              << "Mira Hoffmann"
                              << "MH";
        // The outer blanks go and the name keeps its lower case; only the initials are put in
        // capitals.
        QTest::newRow("blanks around") << "  mira "
                                       << " hoffmann  "
                                       << "mira hoffmann"
                                       << "MH";
        QTest::newRow("first only") << " Mira "
                                    << ""
                                    << "Mira"
                                    << "M";
        QTest::newRow("last only") << ""
                                   << "Hoffmann"
                                   << "Hoffmann"
                                   << "H";
        // With no letter in either name the display name stays empty, but the initials fall back
        // to "?".
        QTest::newRow("none") << " "
                              << ""
                              << ""
                              << "?";
        // The capital form of "ß" is "SS", so a single first letter gives two characters and the
        // initials become three long. Code that shows them must not count on two.
        QTest::newRow("one letter becomes two")
            << QString::fromUtf8("ßabine") << "ulm" << QString::fromUtf8("ßabine ulm") << "SSU";
    }
    void displayName()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(settingsUserDisplayName(first, last), name);
        QCOMPARE(settingsUserInitials(first, last), initials);
    }

    void languageAndThemeLabels_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("fr") << "fr"
                            << "settingsLanguageFrench";
        QTest::newRow("en") << "en"
                            << "settingsLanguageEnglish";
        QTest::newRow("de") << "de"
                            << "settingsLanguageGerman";
        // A language without a label of its own is shown by its code.
        QTest::newRow("other") << "es"
                               << "plain:es";
        // "iw" is the old code for Hebrew. The label carries today's "he", so the code is
        // normalised before it is shown and does not simply echo the input.
        QTest::newRow("deprecated code") << "iw"
                                         << "plain:he";
    }
    void languageAndThemeLabels()
    {
        QFETCH(QString, code);
        QFETCH(QString, label);
        QCOMPARE(keyText(localeDisplayLabel(code)), label);
        // The theme labels do not depend on the row; they are plain key texts and are simply
        // checked again with each language.
        QCOMPARE(themeModeDisplayLabel(ThemeMode::Light), QStringLiteral("settingsThemeLight"));
        QCOMPARE(themeModeDisplayLabel(ThemeMode::Dark), QStringLiteral("settingsThemeDark"));
        QCOMPARE(themeModeDisplayLabel(ThemeMode::System), QStringLiteral("settingsThemeSystem"));
    }
};

// The test class is declared in this source file, so its generated moc code has to be included
// here, after the class, for the slots to be found and run.
QTEST_MAIN(TestSettingsForms)
#include "tst_settings_forms.moc"
