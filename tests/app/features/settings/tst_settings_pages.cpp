// The settings pages in the running app against the stand-in backend: what a learner sees and
// chooses, what is stored and sent, where the app goes and what the snack bar says.

#include "core/analytics/analytics_storage.h"
#include "core/localization/locale_provider.h"
#include "core/providers/feedback_sound_provider.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/storage/ov_secure_storage.h"
#include "core/theme/theme_mode_provider.h"
#include "core/utils/run_detached.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/services/auth_service.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/settings/domain/providers/settings_providers.h"
#include "main/app_main.h"
#include "shared/widgets/vk_snack_bar.h"

#include "app/features/auth/standin_scope.h"
#include "support/await_task.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/page_harness.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

using namespace vesk;
using vesk::test::awaitTask;

namespace {

const QString learnerEmail = QStringLiteral("mira.hoffmann@example.com");
const QString learnerPassword = QStringLiteral("Lernen-B1-2024");

void collectStackViews(QQuickItem *item, QList<QQuickItem *> &found)
{
    if (item->inherits("QQuickStackView"))
        found << item;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectStackViews(child, found);
}

// True once no page transition runs: a click during one lands where the page is not yet.
bool settled(QQuickItem *root)
{
    QList<QQuickItem *> stacks;
    collectStackViews(root, stacks);
    for (QQuickItem *stack : std::as_const(stacks)) {
        if (stack->property("busy").toBool())
            return false;
    }
    return true;
}

// The running app on a window of `size`, its API client on a scope of the stand-in.
class SettingsApp {
public:
    // `showcase`: whether the tour's overlay is there to show a replayed tour.
    explicit SettingsApp(const QString &scope, QSize size = {1280, 800}, bool showcase = false)
        : standin(scope)
    {
        test::PageHarness::Options options;
        options.windowSize = size;
        options.engineSetup = [this, showcase](QQmlEngine &) {
            const QString base = standin.baseUrl();
            container = createAppContainer(
                {override(apiHttpClientProvider,
                     [base](Ref &ref) {
                         return std::make_shared<ApiHttpClient>(ApiHttpClient::defaultOptions(base),
                             ref.read(ovSecureStorageProvider), ref.read(sessionEndHandlerProvider));
                     }),
                    override(productTourShowcaseOnScreenProvider, showcase)});
            setAppContainer(container.get());
        };
        page = std::make_unique<test::PageHarness>(options);
        // Answered, so that the consent banner does not cover the foot of the page.
        AnalyticsConsentStorage(&page->plugins().fakePreferences()).setConsent(true);
        // A device past the first-run intro: a signed-out learner lands on "/".
        page->plugins().fakePreferences().setBool(QStringLiteral("start_seen"), true);
        loaded = page->load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml")));
    }
    ~SettingsApp()
    {
        page.reset();
        setAppContainer(nullptr);
    }

    [[nodiscard]] Router *router() const { return rootNavigator().router(); }

    // Signs the sample learner in through the app's account service, as the sign-in page would.
    void signIn(const QString &password = learnerPassword)
    {
        (void)awaitTask(container->read(authServiceProvider)->login(learnerEmail, password));
        container->invalidate(userFromSecureStorageProvider);
    }

    // A session whose stored account details are missing: the settings are open (a token is
    // stored) but show no account.
    void signInWithoutUser()
    {
        page->plugins().fakeSecureStore().setValue(OvSecureStorage::authTokenKey, QStringLiteral("token-without-user"));
        container->invalidate(userFromSecureStorageProvider);
    }

    [[nodiscard]] bool open(const QString &location, const QString &item)
    {
        if (!test::waitFor([] { return rootNavigator().isMounted(); }))
            return false;
        router()->go(location);
        return test::waitFor([&] { return router()->currentLocation() == location; })
            && page->waitForItem(item) != nullptr && test::waitFor([&] { return settled(page->rootItem()); });
    }

    [[nodiscard]] bool tap(const QString &item)
    {
        return test::waitFor([&] { return settled(page->rootItem()); }) && page->waitForItem(item) && page->click(item);
    }

    // Replaces a field's text as a learner would type it.
    [[nodiscard]] bool type(const QString &field, const QString &text)
    {
        auto *input = page->findItem(field + QStringLiteral("Input"));
        if (!input)
            return false;
        input->setProperty("text", QString());
        return page->typeText(field + QStringLiteral("Input"), text);
    }

    [[nodiscard]] QString text(const QString &item) const
    {
        auto *found = page->findItem(item);
        return found ? found->property("text").toString() : QStringLiteral("<none>");
    }
    [[nodiscard]] bool shown(const QString &item) const
    {
        auto *found = page->findItem(item);
        return found && found->isVisible();
    }
    [[nodiscard]] SnackBarState snack() const { return container->read(snackBarProvider); }
    [[nodiscard]] test::FakePreferences &preferences() const { return page->plugins().fakePreferences(); }
    // A stored text, or "<none>".
    [[nodiscard]] QString stored(const QString &key) const
    {
        return preferences().getString(key).value_or(QStringLiteral("<none>"));
    }
    // A stored flag as a QVariant, invalid when none is stored.
    [[nodiscard]] QVariant storedFlag(const QString &key) const
    {
        const auto flag = preferences().getBool(key);
        return flag ? QVariant(*flag) : QVariant();
    }

    void screenshot(const QString &name) const
    {
        QTest::qWait(300);
        QVERIFY(!page->screenshot(name).isEmpty());
    }

    test::StandinScope standin;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<test::PageHarness> page;
    bool loaded = false;
};

} // namespace

class TestSettingsPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("storing the notifications setting")), 0);
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("saving the profile")), 0);
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("changing the password")), 0);
    }

    // Below 900 the page has an app bar, from 900 the heading with the preparation label; the
    // account section shows only with a stored user. Each state is saved as a screenshot.
    void layoutFollowsTheWindowAndTheUser_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("899 without a user") << 899 << false;
        QTest::newRow("899 signed in") << 899 << true;
        QTest::newRow("900 without a user") << 900 << false;
        QTest::newRow("900 signed in") << 900 << true;
    }
    void layoutFollowsTheWindowAndTheUser()
    {
        QFETCH(int, width);
        QFETCH(bool, signedIn);
        SettingsApp app(QStringLiteral("settings-layout"), QSize(width, 900));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        if (signedIn)
            app.signIn();
        else
            app.signInWithoutUser();
        QVERIFY(app.open(QStringLiteral("/reglages"), QStringLiteral("reglagesPage")));
        QTRY_COMPARE(app.shown(QStringLiteral("reglagesAppBar")), width < 900);
        QCOMPARE(app.shown(QStringLiteral("reglagesHeading")), width >= 900);
        QTRY_COMPARE(app.shown(QStringLiteral("reglagesAccountSection")), signedIn);
        QVERIFY(app.shown(QStringLiteral("settingsLogoutButton")));
        QCOMPARE(app.text(QStringLiteral("settingsVersion")), QStringLiteral("Version 1.0.0"));
        if (signedIn)
            QCOMPARE(app.text(QStringLiteral("settingsProfileTileSubtitle")), QStringLiteral("Mira Hoffmann"));
        QString name = QString::fromLatin1(QTest::currentDataTag());
        name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("_"));
        app.screenshot(QStringLiteral("settings_") + name);
    }

    // The language sheet switches the interface at once and stores the choice, also when it is
    // the language already shown; the theme sheet stores its mode.
    void sheetsApplyAndStoreTheChoice()
    {
        SettingsApp app(QStringLiteral("settings-sheets"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        app.signInWithoutUser();
        QVERIFY(app.open(QStringLiteral("/reglages"), QStringLiteral("reglagesPage")));
        QTRY_COMPARE(app.text(QStringLiteral("settingsLanguageTileValue")), QStringLiteral("Deutsch"));

        QVERIFY(app.tap(QStringLiteral("settingsLanguageTile")));
        QTRY_VERIFY(app.shown(QStringLiteral("settingsLanguageSheet_de")));
        QVERIFY(app.shown(QStringLiteral("settingsLanguageSheet_deCheck")));
        QVERIFY(!app.shown(QStringLiteral("settingsLanguageSheet_frCheck")));
        app.screenshot(QStringLiteral("settings_language_sheet"));
        QVERIFY(app.page->click(QStringLiteral("settingsLanguageSheet_fr")));
        QTRY_VERIFY(!app.shown(QStringLiteral("settingsLanguageSheet")));
        QCOMPARE(app.container->read(localeProvider), QStringLiteral("fr"));
        QTRY_COMPARE(app.stored(QStringLiteral("selected_locale")), QStringLiteral("fr"));
        // The page speaks French at once, the language names too.
        QTRY_COMPARE(app.text(QStringLiteral("settingsLanguageTileValue")), QString::fromUtf8("Français"));
        QCOMPARE(app.text(QStringLiteral("settingsThemeTileValue")), QString::fromUtf8("Système"));

        // The language already shown is stored again and closes the sheet.
        app.preferences().remove(QStringLiteral("selected_locale"));
        QVERIFY(app.tap(QStringLiteral("settingsLanguageTile")));
        QVERIFY(app.page->click(QStringLiteral("settingsLanguageSheet_fr")));
        QTRY_COMPARE(app.stored(QStringLiteral("selected_locale")), QStringLiteral("fr"));
        QTRY_VERIFY(!app.shown(QStringLiteral("settingsLanguageSheet")));

        QVERIFY(app.tap(QStringLiteral("settingsThemeTile")));
        QTRY_VERIFY(app.shown(QStringLiteral("settingsThemeSheet_systemCheck")));
        QVERIFY(app.page->click(QStringLiteral("settingsThemeSheet_dark")));
        QTRY_COMPARE(int(app.container->read(themeModeProvider)), int(ThemeMode::Dark));
        QCOMPARE(app.stored(QStringLiteral("selected_theme_mode")), QStringLiteral("dark"));
        QTRY_COMPARE(app.text(QStringLiteral("settingsThemeTileValue")), QStringLiteral("Sombre"));
        app.screenshot(QStringLiteral("settings_dark_fr"));

        // A tap beside the sheet closes it without a choice.
        QVERIFY(app.tap(QStringLiteral("settingsThemeTile")));
        QVERIFY(app.page->click(QStringLiteral("settingsThemeSheetScrim")));
        QTRY_VERIFY(!app.shown(QStringLiteral("settingsThemeSheet")));
        QCOMPARE(int(app.container->read(themeModeProvider)), int(ThemeMode::Dark));
    }

    // The switches: notifications stored first, the notice only when switched on; sounds stored.
    void switchesStoreTheirFlags()
    {
        SettingsApp app(QStringLiteral("settings-switches"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        app.signInWithoutUser();
        QVERIFY(app.open(QStringLiteral("/reglages"), QStringLiteral("reglagesPage")));
        auto *notifications = app.page->findItem(QStringLiteral("settingsNotificationsTileSwitch"));
        auto *sounds = app.page->findItem(QStringLiteral("settingsSoundsTileSwitch"));
        QVERIFY(notifications && sounds);
        QVERIFY(notifications->property("checked").toBool());
        QVERIFY(!app.preferences().contains(QStringLiteral("settings_notifications_enabled")));

        QVERIFY(app.page->click(notifications));
        QTRY_COMPARE(app.storedFlag(QStringLiteral("settings_notifications_enabled")), QVariant(false));
        QTRY_VERIFY(!notifications->property("checked").toBool());
        QTest::qWait(100);
        QVERIFY(!app.snack().shown());

        QVERIFY(app.page->click(notifications));
        QTRY_COMPARE(app.snack().message.id, QStringLiteral("settingsNotificationsSoon"));
        QCOMPARE(app.storedFlag(QStringLiteral("settings_notifications_enabled")), QVariant(true));
        QVERIFY(notifications->property("checked").toBool());

        // A store that refuses leaves the switch where it was, without a notice.
        VkSnackBar::dismissCurrent();
        app.preferences().failNextWrite();
        QVERIFY(app.page->click(notifications));
        QTest::qWait(100);
        QTRY_VERIFY(notifications->property("checked").toBool());
        QVERIFY(!app.snack().shown());

        QVERIFY(sounds->property("checked").toBool());
        QVERIFY(app.page->click(sounds));
        QTRY_VERIFY(!sounds->property("checked").toBool());
        QCOMPARE(app.container->read(soundsEnabledProvider), false);
        QCOMPARE(app.storedFlag(QStringLiteral("vesk_sounds_enabled_v1")), QVariant(false));
    }

    // The tour replay leaves the settings for the home page, where the tour begins; without an
    // overlay to show it, no tour runs.
    void tourReplayStartsOnHome_data()
    {
        QTest::addColumn<bool>("showcase");
        QTest::newRow("with the showcase") << true;
        QTest::newRow("without it") << false;
    }
    void tourReplayStartsOnHome()
    {
        QFETCH(bool, showcase);
        SettingsApp app(QStringLiteral("settings-tour"), {1280, 800}, showcase);
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        // A real session: home loads the learner's progress, and a token the server refuses would
        // end the session and leave home for "/".
        app.signIn();
        QVERIFY(app.open(QStringLiteral("/reglages"), QStringLiteral("reglagesPage")));
        QVERIFY(app.tap(QStringLiteral("settingsTourTile")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/home"));
        const auto tour = app.container->read(productTourCoordinatorProvider);
        QCOMPARE(tour.isActive, showcase);
        QCOMPARE(tour.stepIndex, 0);
        if (showcase)
            app.container->notifier(productTourCoordinatorProvider).skip();
    }

    // Logout clears the session and leaves for "/".
    void logoutEndsTheSession()
    {
        SettingsApp app(QStringLiteral("settings-logout"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        app.signIn();
        QVERIFY(app.open(QStringLiteral("/reglages"), QStringLiteral("reglagesPage")));
        // The account section moves the button down when it appears.
        QTRY_VERIFY(app.shown(QStringLiteral("reglagesAccountSection")));
        QVERIFY(app.tap(QStringLiteral("settingsLogoutButton")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/"));
        QTRY_VERIFY(!app.page->plugins().fakeSecureStore().contains(QStringLiteral("auth_token")));
        QTRY_COMPARE(app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/auth/logout")).size(), 1);
    }

    // A saved profile goes back to the settings, which show the new name; the names are sent
    // trimmed. A second visit shows the stored names in the fields.
    void profileSaveShowsTheNewName()
    {
        SettingsApp app(QStringLiteral("settings-profile"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        app.signIn();
        QVERIFY(app.open(QStringLiteral("/reglages"), QStringLiteral("reglagesPage")));
        QTRY_VERIFY(app.shown(QStringLiteral("settingsProfileTile")));
        QVERIFY(app.tap(QStringLiteral("settingsProfileTile")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/reglages/profile"));
        QTRY_COMPARE(app.text(QStringLiteral("profileFirstNameFieldInput")), QStringLiteral("Mira"));
        QCOMPARE(app.text(QStringLiteral("profileLastNameFieldInput")), QStringLiteral("Hoffmann"));
        QCOMPARE(app.text(QStringLiteral("profileEmail")), learnerEmail);
        app.screenshot(QStringLiteral("settings_profile_edit"));

        QVERIFY(app.type(QStringLiteral("profileFirstNameField"), QStringLiteral(" Mira-Sophie ")));
        QVERIFY(app.page->click(QStringLiteral("profileSaveButton")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/reglages"));
        QCOMPARE(app.snack().message.id, QStringLiteral("profileSaved"));
        const auto sent = app.standin.requests(QStringLiteral("PATCH"), QStringLiteral("/api/auth/profile"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value("body").toObject(),
            QJsonObject({{"firstName", "Mira-Sophie"}, {"lastName", "Hoffmann"}}));
        QCOMPARE(app.standin.bodyKeyOrders(QStringLiteral("PATCH"), QStringLiteral("/api/auth/profile")).first(),
            QStringList({"firstName", "lastName"}));
        QTRY_COMPARE(app.text(QStringLiteral("settingsProfileTileSubtitle")), QStringLiteral("Mira-Sophie Hoffmann"));

        QVERIFY(app.tap(QStringLiteral("settingsProfileTile")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/reglages/profile"));
        QTRY_COMPARE(app.text(QStringLiteral("profileFirstNameFieldInput")), QStringLiteral("Mira-Sophie"));
        QVERIFY(!app.page->findItem(QStringLiteral("profileSaveButton"))->property("isLoading").toBool());
    }

    // A one-letter name is refused under its field and nothing is sent; typing removes the message.
    void oneLetterNameIsRefusedLocally()
    {
        SettingsApp app(QStringLiteral("settings-profile-short"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        app.signIn();
        QVERIFY(app.open(QStringLiteral("/reglages/profile"), QStringLiteral("profileEditPage")));
        QTRY_COMPARE(app.text(QStringLiteral("profileFirstNameFieldInput")), QStringLiteral("Mira"));
        QVERIFY(app.type(QStringLiteral("profileLastNameField"), QStringLiteral("H")));
        QVERIFY(app.page->click(QStringLiteral("profileSaveButton")));
        QTRY_COMPARE(
            app.text(QStringLiteral("profileLastNameFieldError")), QStringLiteral("Mindestens 2 Zeichen erforderlich"));
        QVERIFY(!app.shown(QStringLiteral("profileFirstNameFieldError")));
        QTest::qWait(100);
        QVERIFY(app.standin.requests(QStringLiteral("PATCH"), QStringLiteral("/api/auth/profile")).isEmpty());
        QCOMPARE(app.router()->currentLocation(), QStringLiteral("/reglages/profile"));
        app.screenshot(QStringLiteral("settings_profile_refused"));
        QVERIFY(app.page->typeText(QStringLiteral("profileLastNameFieldInput"), QStringLiteral("o")));
        QTRY_VERIFY(!app.shown(QStringLiteral("profileLastNameFieldError")));
    }

    // A refusal of the backend and a lost connection both show the save-failed text; the page and
    // what was typed stay.
    void profileSaveFailureShowsItsText_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("e-mail not modifiable") << "EMAIL_NOT_MODIFIABLE";
        QTest::newRow("connection lost") << "offline";
    }
    void profileSaveFailureShowsItsText()
    {
        QFETCH(QString, failure);
        SettingsApp app(QStringLiteral("settings-profile-failure"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        app.signIn();
        QVERIFY(app.open(QStringLiteral("/reglages/profile"), QStringLiteral("profileEditPage")));
        QTRY_COMPARE(app.text(QStringLiteral("profileFirstNameFieldInput")), QStringLiteral("Mira"));
        const QString path = QStringLiteral("/api/auth/profile");
        if (failure == QLatin1String("offline"))
            app.standin.drop(QStringLiteral("PATCH"), path);
        else
            app.standin.fail(QStringLiteral("PATCH"), path, 400,
                QJsonObject{{"statusCode", 400}, {"message", failure}, {"error", "Bad Request"}});
        QVERIFY(app.type(QStringLiteral("profileFirstNameField"), QStringLiteral("Miriam")));
        QVERIFY(app.page->click(QStringLiteral("profileSaveButton")));
        QTRY_COMPARE(app.snack().message.id, QStringLiteral("settingsProfileSaveFailed"));
        QCOMPARE(app.snack().type, int(VkSnackBar::Type::Error));
        QTRY_VERIFY(!app.page->findItem(QStringLiteral("profileSaveButton"))->property("isLoading").toBool());
        QCOMPARE(app.router()->currentLocation(), QStringLiteral("/reglages/profile"));
        QCOMPARE(app.text(QStringLiteral("profileFirstNameFieldInput")), QStringLiteral("Miriam"));
    }

    // A new password equal to the current one passes the form but is refused before anything is
    // sent.
    void samePasswordIsRefusedLocally()
    {
        SettingsApp app(QStringLiteral("settings-password-same"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        app.signIn();
        QVERIFY(app.open(QStringLiteral("/reglages/change-password"), QStringLiteral("changePasswordPage")));
        QVERIFY(app.type(QStringLiteral("currentPasswordField"), learnerPassword));
        QVERIFY(app.type(QStringLiteral("newPasswordField"), learnerPassword));
        QVERIFY(app.type(QStringLiteral("confirmPasswordField"), learnerPassword));
        QVERIFY(app.page->click(QStringLiteral("changePasswordButton")));
        QTRY_COMPARE(app.snack().message.id, QStringLiteral("authSamePassword"));
        QTest::qWait(100);
        QVERIFY(app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/auth/change-password")).isEmpty());
        QCOMPARE(app.router()->currentLocation(), QStringLiteral("/reglages/change-password"));
    }

    // A wrong current password shows its text; the client does not try a token refresh for it.
    void wrongCurrentPasswordShowsItsText()
    {
        SettingsApp app(QStringLiteral("settings-password-wrong"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        app.signIn();
        QVERIFY(app.open(QStringLiteral("/reglages/change-password"), QStringLiteral("changePasswordPage")));
        const QString next = QStringLiteral("Neu-Lernen-2025!");
        QVERIFY(app.type(QStringLiteral("currentPasswordField"), QStringLiteral("Falsch-123!")));
        QVERIFY(app.type(QStringLiteral("newPasswordField"), next));
        QVERIFY(app.type(QStringLiteral("confirmPasswordField"), next));
        QVERIFY(app.page->click(QStringLiteral("changePasswordButton")));
        QTRY_COMPARE(app.snack().message.id, QStringLiteral("settingsInvalidCurrentPassword"));
        QTRY_VERIFY(!app.page->findItem(QStringLiteral("changePasswordButton"))->property("isLoading").toBool());
        QCOMPARE(app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/auth/change-password")).size(), 1);
        QVERIFY(app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh")).isEmpty());
        QCOMPARE(app.router()->currentLocation(), QStringLiteral("/reglages/change-password"));
        QCOMPARE(app.text(QStringLiteral("currentPasswordFieldInput")), QStringLiteral("Falsch-123!"));
        QVERIFY(app.page->plugins().fakeSecureStore().contains(QStringLiteral("auth_token")));
        app.screenshot(QStringLiteral("settings_change_password_refused"));
    }

    // Passwords go exactly as typed; a success stores the new session, returns to the settings and
    // leaves no password behind: the next visit shows empty fields.
    void passwordChangeSucceeds()
    {
        SettingsApp app(QStringLiteral("settings-password-done"));
        QVERIFY2(app.loaded, qPrintable(app.page->errors()));
        app.signIn();
        QVERIFY(app.open(QStringLiteral("/reglages"), QStringLiteral("reglagesPage")));
        QTRY_VERIFY(app.shown(QStringLiteral("settingsPasswordTile")));
        QVERIFY(app.tap(QStringLiteral("settingsPasswordTile")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/reglages/change-password"));
        const QString next = QStringLiteral(" Neu Lernen-2025! ");
        QVERIFY(app.type(QStringLiteral("currentPasswordField"), learnerPassword));
        QVERIFY(app.type(QStringLiteral("newPasswordField"), next));
        QVERIFY(app.type(QStringLiteral("confirmPasswordField"), next));
        QVERIFY(app.page->click(QStringLiteral("changePasswordButton")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/reglages"));
        QCOMPARE(app.snack().message.id, QStringLiteral("changePasswordSuccess"));
        const auto sent = app.standin.requests(QStringLiteral("POST"), QStringLiteral("/api/auth/change-password"));
        QCOMPARE(sent.size(), 1);
        // The stand-in's log hides the passwords; the sign-in below shows they went as typed.
        const QList<QStringList> members{{"currentPassword", "newPassword"}};
        QCOMPARE(
            app.standin.bodyKeyOrders(QStringLiteral("POST"), QStringLiteral("/api/auth/change-password")), members);
        QCOMPARE(app.container->read(changePasswordStateProvider), ChangePasswordState{});

        QVERIFY(app.tap(QStringLiteral("settingsPasswordTile")));
        QTRY_COMPARE(app.router()->currentLocation(), QStringLiteral("/reglages/change-password"));
        QVERIFY(app.page->waitForItem(QStringLiteral("currentPasswordFieldInput")));
        QCOMPARE(app.text(QStringLiteral("currentPasswordFieldInput")), QString());
        QCOMPARE(app.text(QStringLiteral("newPasswordFieldInput")), QString());
        // The new password is the account's now, exactly as typed.
        QCOMPARE(
            app.standin.statusOf(QStringLiteral("POST"), QStringLiteral("/api/auth/login"),
                QJsonObject{{"email", learnerEmail}, {"password", next}, {"deviceId", QString(32, QLatin1Char('a'))}}),
            200);
    }
};

QTEST_MAIN(TestSettingsPages)
#include "tst_settings_pages.moc"
