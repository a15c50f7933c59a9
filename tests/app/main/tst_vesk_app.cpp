// The application's root: the registered binders, the router on screen, the language switch, and
// the session's turns dropping every provider the features tag for the session.

#include "core/localization/locale_provider.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/presentation/controllers/auth_form_providers.h"
#include "features/auth/services/auth_session_navigation.h"
#include "features/exam_day/domain/providers/exam_day_providers.h"
#include "features/exam_day/presentation/controllers/exam_day_result_page_controller.h"
#include "features/exams/domain/exams_providers.h"
#include "features/grammar_daily/domain/providers/grammar_daily_provider.h"
#include "features/home/domain/home_providers.h"
#include "features/listening/domain/listening_providers.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/prep_tips/domain/prep_tips_providers.h"
#include "features/reading/domain/reading_providers.h"
#include "features/settings/domain/providers/settings_providers.h"
#include "features/settings/services/settings_change_password_service.h"
#include "features/settings/services/settings_profile_service.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "features/ueben/domain/ueben_progress.h"
#include "features/vocab/domain/vocab_providers.h"
#include "features/writing/domain/writing_providers.h"
#include "main/app_main.h"
#include "main/vesk_app.h"

#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/fake_secure_store.h"
#include "support/page_harness.h"

#include <QQuickItem>
#include <QTest>

using namespace vesk;

namespace {

// Each session provider, overridden to log its disposal.
template <typename P> Override logging(const P &provider, QStringList &log)
{
    return override(provider, [&log, name = provider.name()](Ref &ref) -> QCoro::Task<typename P::Data> {
        ref.onDispose([&log, name] { log << name; });
        co_return typename P::Data();
    });
}

template <typename T> Override loggingValue(const Provider<T> &provider, QStringList &log)
{
    return override(provider, [&log, name = provider.name()](Ref &ref) {
        ref.onDispose([&log, name] { log << name; });
        return T();
    });
}

template <typename T> Override loggingStream(const StreamProvider<T> &provider, QStringList &log)
{
    return override(provider, [&log, name = provider.name()](Ref &ref, StreamSink<T> sink) {
        ref.onDispose([&log, name] { log << name; });
        sink.add(T());
    });
}

// A sign-in form whose disposal is logged.
Override loggingForm(const NotifierProvider<AuthNotifier> &provider, QStringList &log)
{
    return override(provider, [&log, name = provider.name()](Ref &ref) {
        ref.onDispose([&log, name] { log << name; });
        return std::make_unique<AuthNotifier>(nullptr, LoginState{});
    });
}

// A plain state notifier whose disposal is logged.
template <typename N> Override loggingNotifier(const NotifierProvider<N> &provider, QStringList &log)
{
    return override(provider, [&log, name = provider.name()](Ref &ref) {
        ref.onDispose([&log, name] { log << name; });
        return std::make_unique<N>();
    });
}

template <typename T> Override loggingFamily(const FutureProviderFamily<T, QString> &family, QStringList &log)
{
    return override(family, [&log, name = family.name()](Ref &ref, QString arg) -> QCoro::Task<T> {
        ref.onDispose([&log, name, arg] { log << name + QLatin1Char(' ') + arg; });
        co_return T();
    });
}

// A family of another key, its members named in the log by `nameOf`.
template <typename T, typename K>
Override loggingKeyedFamily(
    const FutureProviderFamily<T, K> &family, QStringList &log, std::function<QString(const K &)> nameOf)
{
    return override(family, [&log, nameOf, name = family.name()](Ref &ref, K key) -> QCoro::Task<T> {
        ref.onDispose([&log, name, member = nameOf(key)] { log << name + QLatin1Char(' ') + member; });
        co_return T();
    });
}

// A notifier made by `make`, whose disposal is logged.
template <typename N>
Override loggingMadeNotifier(
    const NotifierProvider<N> &provider, QStringList &log, std::function<std::unique_ptr<N>(Ref &)> make)
{
    return override(provider, [&log, make, name = provider.name()](Ref &ref) {
        ref.onDispose([&log, name] { log << name; });
        return make(ref);
    });
}

// A provider of the session's tags, replaced by one that logs its disposal, and how to build it
// (a family: two members).
struct Probe {
    QString name;
    std::function<Override(QStringList &)> logTo;
    std::function<void(ProviderContainer &)> build;
    QStringList disposals; // what the log shows once it is dropped
};

template <typename P> Probe futureProbe(const P &provider)
{
    return {provider.name(), [&provider](QStringList &log) { return logging(provider, log); },
        [&provider](ProviderContainer &container) { (void)container.read(provider); }, {provider.name()}};
}

template <typename T> Probe valueProbe(const Provider<T> &provider)
{
    return {provider.name(), [&provider](QStringList &log) { return loggingValue(provider, log); },
        [&provider](ProviderContainer &container) { (void)container.read(provider); }, {provider.name()}};
}

template <typename T> Probe streamProbe(const StreamProvider<T> &provider)
{
    return {provider.name(), [&provider](QStringList &log) { return loggingStream(provider, log); },
        [&provider](ProviderContainer &container) { (void)container.read(provider); }, {provider.name()}};
}

Probe formProbe(const NotifierProvider<AuthNotifier> &provider)
{
    return {provider.name(), [&provider](QStringList &log) { return loggingForm(provider, log); },
        [&provider](ProviderContainer &container) { (void)container.read(provider); }, {provider.name()}};
}

template <typename N> Probe notifierProbe(const NotifierProvider<N> &provider)
{
    return {provider.name(), [&provider](QStringList &log) { return loggingNotifier(provider, log); },
        [&provider](ProviderContainer &container) { (void)container.read(provider); }, {provider.name()}};
}

template <typename T> Probe familyProbe(const FutureProviderFamily<T, QString> &family)
{
    return {family.name(), [&family](QStringList &log) { return loggingFamily(family, log); },
        [&family](ProviderContainer &container) {
            (void)container.read(family(QStringLiteral("1")));
            (void)container.read(family(QStringLiteral("2")));
        },
        {family.name() + QStringLiteral(" 1"), family.name() + QStringLiteral(" 2")}};
}

template <typename T, typename K>
Probe keyedFamilyProbe(
    const FutureProviderFamily<T, K> &family, K first, K second, std::function<QString(const K &)> nameOf)
{
    return {family.name(), [&family, nameOf](QStringList &log) { return loggingKeyedFamily(family, log, nameOf); },
        [&family, first, second](ProviderContainer &container) {
            (void)container.read(family(first));
            (void)container.read(family(second));
        },
        {family.name() + QLatin1Char(' ') + nameOf(first), family.name() + QLatin1Char(' ') + nameOf(second)}};
}

template <typename N>
Probe madeNotifierProbe(const NotifierProvider<N> &provider, std::function<std::unique_ptr<N>(Ref &)> make)
{
    return {provider.name(), [&provider, make](QStringList &log) { return loggingMadeNotifier(provider, log, make); },
        [&provider](ProviderContainer &container) { (void)container.read(provider); }, {provider.name()}};
}

// Every provider the features tag for the session, by tag. A provider tagged without a probe here
// fails sessionProbesCoverEveryTaggedProvider: the test always covers the whole list.
QList<Probe> sessionProbes()
{
    return {notifierProbe(writingCorrectionHandledAttemptIdProvider), notifierProbe(writingPrepSessionProvider),
        futureProbe(isGuestSessionProvider), futureProbe(userFromSecureStorageProvider), futureProbe(homeDataProvider),
        futureProbe(examsCatalogProvider), futureProbe(listeningExerciseTypesProvider),
        familyProbe(listeningAttemptsProvider), futureProbe(readingExercisePayloadProvider),
        futureProbe(readingExerciseTypesProvider), familyProbe(readingAttemptsProvider),
        futureProbe(sprachbausteineExercisePayloadProvider), futureProbe(sprachbausteineExerciseTypesProvider),
        familyProbe(sprachbausteineAttemptsProvider), futureProbe(writingExerciseTypesProvider),
        familyProbe(writingExercisePayloadProvider), familyProbe(writingAttemptsProvider),
        futureProbe(speakingExerciseTypesProvider), familyProbe(speakingAttemptsProvider),
        notifierProbe(speakingSessionConfigProvider), notifierProbe(speakingPendingEvaluationProvider),
        streamProbe(examSessionsProvider), futureProbe(examNotificationsProvider), familyProbe(examAttemptProvider),
        familyProbe(examResultQueryProvider), futureProbe(grammarDailyTopicProvider),
        futureProbe(grammarDailyExercisesProvider), futureProbe(grammarDailyAttemptsProvider),
        streamProbe(grammarPracticeSessionsProvider), familyProbe(grammarPracticeSessionResultProvider),
        futureProbe(vocabOfTheWeekProvider), familyProbe(vocabEntryProvider), familyProbe(vocabSearchProvider),
        futureProbe(vocabQuizAttemptsProvider), familyProbe(listeningExerciseProvider),
        familyProbe(listeningExerciseSessionProvider), futureProbe(readingExerciseProvider),
        keyedFamilyProbe(writingCorrectionResultProvider,
            WritingCorrectionKey{QStringLiteral("1"), QStringLiteral("a")},
            WritingCorrectionKey{QStringLiteral("2"), QStringLiteral("b")},
            std::function<QString(const WritingCorrectionKey &)>(
                [](const WritingCorrectionKey &key) { return key.first + QLatin1Char('/') + key.second; })),
        futureProbe(speakingSivraTopicsProvider), futureProbe(modelltestOfTheWeekProvider),
        futureProbe(activeTrainingModelltestNumberProvider), futureProbe(uebenSkillProgressProvider),
        futureProbe(prepTipsListProvider),
        keyedFamilyProbe(prepTipProvider, PrepTipKey{QStringLiteral("horen"), 1},
            PrepTipKey{QStringLiteral("lesen"), 2},
            std::function<QString(const PrepTipKey &)>(
                [](const PrepTipKey &key) { return key.skill + QLatin1Char('/') + QString::number(key.teil); })),
        madeNotifierProbe(
            profileEditStateProvider, std::function<std::unique_ptr<ProfileEditNotifier>(Ref &)>([](Ref &ref) {
                return std::make_unique<ProfileEditNotifier>(ref.read(settingsProfileServiceProvider), ref.container());
            })),
        madeNotifierProbe(
            changePasswordStateProvider, std::function<std::unique_ptr<ChangePasswordNotifier>(Ref &)>([](Ref &ref) {
                return std::make_unique<ChangePasswordNotifier>(ref.read(settingsChangePasswordServiceProvider));
            }))};
}

QList<Probe> sessionEndProbes()
{
    return {
        formProbe(loginStateProvider), formProbe(forgotPasswordStateProvider), formProbe(resetPasswordStateProvider)};
}

QStringList namesOf(const QList<Probe> &probes)
{
    QStringList names;
    for (const auto &probe : probes)
        names << probe.name;
    return names;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

void collect(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (item->objectName() == objectName)
        found << item;
    const auto children = item->childItems();
    for (auto *child : children)
        collect(child, objectName, found);
}

// The first visible item of that objectName below `root`.
QQuickItem *visibleItem(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> items;
    collect(root, objectName, items);
    for (auto *item : items) {
        if (item->isVisible())
            return item;
    }
    return nullptr;
}

} // namespace
class TestVeskApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The probes are exactly the tagged providers: none of them escapes the next test, and a
    // provider that lost its tag shows up here.
    void sessionProbesCoverEveryTaggedProvider()
    {
        const auto container = createAppContainer();
        QCOMPARE(sorted(container->taggedNames(sessionScope)), sorted(namesOf(sessionProbes())));
        QCOMPARE(sorted(container->taggedNames(sessionEndScope)), sorted(namesOf(sessionEndProbes())));
    }

    void sessionChangesDropEveryTaggedProvider_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("formsToo");
        QTest::newRow("signed out") << "ended" << true;
        QTest::newRow("revoked by the backend") << "revoked" << true;
        QTest::newRow("guest expired") << "guest expired" << false;
        QTest::newRow("signed in") << "established" << false;
    }
    void sessionChangesDropEveryTaggedProvider()
    {
        QFETCH(QString, change);
        QFETCH(bool, formsToo);
        const QList<Probe> session = sessionProbes();
        const QList<Probe> sessionEnd = sessionEndProbes();
        QStringList log;
        std::vector<Override> overrides;
        for (const auto &probe : session + sessionEnd)
            overrides.push_back(probe.logTo(log));
        auto container = createAppContainer(std::move(overrides));
        setAppContainer(container.get());
        test::PageHarness page;
        QVERIFY2(page.load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"))), qPrintable(page.errors()));
        for (const auto &probe : session + sessionEnd)
            probe.build(*container);
        QVERIFY(log.isEmpty());

        if (change == QLatin1String("ended"))
            AuthSessionNavigation::goToLogin();
        else if (change == QLatin1String("revoked"))
            AuthSessionNavigation::handleSessionRevoked();
        else if (change == QLatin1String("guest expired"))
            AuthSessionNavigation::handleGuestExpired();
        else
            AuthSessionNavigation::notifySessionEstablished();

        QStringList expected;
        for (const auto &probe : session + (formsToo ? sessionEnd : QList<Probe>{}))
            expected += probe.disposals;
        QCOMPARE(sorted(log), sorted(expected));
        setAppContainer(nullptr);
    }

    void startsOnOnboardingInGermanAndSwitchesLanguageInPlace()
    {
        std::unique_ptr<ProviderContainer> container;
        test::PageHarness::Options options;
        options.engineSetup = [&](QQmlEngine &) {
            container = createAppContainer();
            setAppContainer(container.get());
        };
        test::PageHarness page(options);
        QVERIFY2(page.load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"))), qPrintable(page.errors()));
        auto *app = page.rootItem()->findChild<VeskApp *>();
        QVERIFY(app);
        QCOMPARE(app->activatedBinders(),
            (QStringList{"writingCorrectionWsBinder", "speakingPeerDeepLinkBinder", "practiceContextRouteBinder",
                "firebaseInitialized", "analyticsAttributionBootstrap", "listeningTourModeSync",
                "offlineSubmitQueueReconnectBinder", "vocabReconnectBinder"}));
        QCOMPARE(app->language(), QStringLiteral("de"));
        // A fresh device starts on the first-run intro.
        QVERIFY(page.waitForItem(QStringLiteral("appPurposeOnboardingPage")));
        QCOMPARE(app->router()->currentLocation(), QStringLiteral("/app-intro"));

        // The module pages are the signed-in learner's.
        page.plugins().fakeSecureStore().setValue(QStringLiteral("auth_token"), QStringLiteral("access-1"));
        app->router()->go(QStringLiteral("/reading/exercise?type=2"));
        QTRY_VERIFY(visibleItem(page.rootItem(), QStringLiteral("readingExercisePage")));
        QQuickItem *exercise = visibleItem(page.rootItem(), QStringLiteral("readingExercisePage"));
        QVERIFY(!visibleItem(page.rootItem(), QStringLiteral("routePlaceholderPage")));
        QQuickItem *title = visibleItem(exercise, QStringLiteral("readingExerciseTitle"));
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), QStringLiteral("Lesen · Teil 2 · Training"));
        QCOMPARE(qtTrId("lesenPart").arg(2), QStringLiteral("Teil 2"));
        page.screenshot(QStringLiteral("app_shell_reading_exercise"));

        // The same page stays; its texts change in place.
        container->notifier(localeProvider).changeLocale(QStringLiteral("fr"));
        QCOMPARE(app->language(), QStringLiteral("fr"));
        QCOMPARE(qtTrId("lesenPart").arg(2), QStringLiteral("Partie 2"));
        QCOMPARE(app->router()->currentLocation(), QStringLiteral("/reading/exercise?type=2"));
        QCOMPARE(visibleItem(page.rootItem(), QStringLiteral("readingExercisePage")), exercise);
        QCOMPARE(title->property("text").toString(), QStringLiteral("Lesen · Teil 2 · Entraînement"));

        container->notifier(localeProvider).changeLocale(QStringLiteral("es"));
        QCOMPARE(app->language(), QStringLiteral("de"));
        QCOMPARE(title->property("text").toString(), QStringLiteral("Lesen · Teil 2 · Training"));
        setAppContainer(nullptr);
    }

    void sessionHooksDropTheLearnersData()
    {
        QStringList log;
        test::PageHarness page;
        const auto owned = createAppContainer({logging(homeDataProvider, log), loggingForm(loginStateProvider, log)});
        ProviderContainer &container = *owned;
        setAppContainer(&container);
        QVERIFY2(page.load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"))), qPrintable(page.errors()));

        const auto loadBoth = [&] {
            (void)container.read(homeDataProvider);
            (void)container.read(loginStateProvider);
        };
        const auto homeDataBuilt = [&] { return container.read(homeDataProvider).hasValue(); };
        loadBoth();
        QVERIFY(homeDataBuilt());
        AuthSessionNavigation::goToLogin(); // session ended: forms reset too
        QCOMPARE(log, (QStringList{"loginState", "homeData"}));

        // Until the next session nothing of the ended one is built again, whoever reads it (a
        // page still on its way out); the sign-in form is.
        log.clear();
        loadBoth();
        QVERIFY(!homeDataBuilt());
        QVERIFY(container.read(homeDataProvider).isLoading());
        AuthSessionNavigation::notifySessionEstablished();
        QVERIFY(log.isEmpty());

        loadBoth();
        QVERIFY(homeDataBuilt());
        AuthSessionNavigation::notifySessionEstablished();
        QCOMPARE(log, QStringList{"homeData"});

        log.clear();
        loadBoth();
        AuthSessionNavigation::handleGuestExpired();
        QCOMPARE(log, QStringList{"homeData"});
        loadBoth();
        QVERIFY(!homeDataBuilt());
        // New credentials stored: the session's data loads again, even before (or without) the
        // established turn.
        container.read(sessionEventsProvider)->beginSession();
        QVERIFY(homeDataBuilt());
        setAppContainer(nullptr);
        AuthSessionNavigation::goToLogin(); // a hook outliving its container does nothing
    }

    void storedEnglishIsShownAfterStartUp()
    {
        test::PageHarness page;
        page.plugins().fakePreferences().setString(QStringLiteral("selected_locale"), QStringLiteral("en"));
        auto container = createAppContainer();
        setAppContainer(container.get());
        QVERIFY2(page.load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"))), qPrintable(page.errors()));
        auto *app = page.rootItem()->findChild<VeskApp *>();
        QVERIFY(app);
        QTRY_COMPARE(app->language(), QStringLiteral("en"));
        QCOMPARE(qtTrId("message"), QStringLiteral("Message"));
        setAppContainer(nullptr);
    }
};

QTEST_MAIN(TestVeskApp)
#include "tst_vesk_app.moc"
