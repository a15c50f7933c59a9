// The application's root: binders, the router on screen, the language switch, and the
// session-scoped invalidation.

#include "core/localization/locale_provider.h"
#include "core/router/app_router.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/services/auth_session_navigation.h"
#include "features/exams/domain/exams_providers.h"
#include "features/home/domain/home_providers.h"
#include "features/listening/domain/listening_providers.h"
#include "features/reading/domain/reading_providers.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "features/writing/domain/writing_providers.h"
#include "main/app_main.h"
#include "main/session_scope.h"
#include "main/vesk_app.h"

#include "support/fake_preferences.h"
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

template <typename T> Override loggingFamily(const FutureProviderFamily<T, QString> &family, QStringList &log)
{
    return override(family, [&log](Ref &ref, QString arg) -> QCoro::Task<T> {
        ref.onDispose([&log, arg] { log << QStringLiteral("member ") + arg; });
        co_return T();
    });
}

void collect(QQuickItem *item, QList<QQuickItem *> &found)
{
    if (item->objectName() == QLatin1String("placeholderPageName"))
        found << item;
    const auto children = item->childItems();
    for (auto *child : children)
        collect(child, found);
}

// The name shown by the visible placeholder page.
QString placeholderName(QQuickItem *root)
{
    QList<QQuickItem *> labels;
    collect(root, labels);
    for (auto *label : labels) {
        if (label->isVisible())
            return label->property("text").toString();
    }
    return {};
}

} // namespace

class TestVeskApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sessionScopeInvalidatesInOrder()
    {
        QStringList log;
        ProviderContainer container({
            loggingValue(writingCorrectionHandledAttemptIdProvider, log),
            logging(isGuestSessionProvider, log),
            logging(userFromSecureStorageProvider, log),
            logging(homeDataProvider, log),
            logging(examsCatalogProvider, log),
            logging(listeningExerciseTypesProvider, log),
            loggingFamily(listeningAttemptsProvider, log),
            logging(readingExercisePayloadProvider, log),
            logging(readingExerciseTypesProvider, log),
            logging(speakingExerciseTypesProvider, log),
        });
        (void)container.read(speakingExerciseTypesProvider);
        (void)container.read(readingExerciseTypesProvider);
        (void)container.read(readingExercisePayloadProvider);
        (void)container.read(listeningAttemptsProvider(QStringLiteral("2")));
        (void)container.read(listeningAttemptsProvider(QStringLiteral("1")));
        (void)container.read(listeningExerciseTypesProvider);
        (void)container.read(examsCatalogProvider);
        (void)container.read(homeDataProvider);
        (void)container.read(userFromSecureStorageProvider);
        (void)container.read(isGuestSessionProvider);
        (void)container.read(writingCorrectionHandledAttemptIdProvider);
        QVERIFY(log.isEmpty());

        invalidateSessionScopedProviders(container);

        // Read order above is reversed on purpose: the invalidation order is the routine's own.
        QCOMPARE(log.mid(0, 6),
            (QStringList{"writingCorrectionHandledAttemptId", "isGuestSession", "userFromSecureStorage", "homeData",
                "examsCatalog", "listeningExerciseTypes"}));
        QCOMPARE(QSet<QString>(log.begin() + 6, log.begin() + 8), (QSet<QString>{"member 1", "member 2"}));
        QCOMPARE(log.mid(8), (QStringList{"readingExercisePayload", "readingExerciseTypes", "speakingExerciseTypes"}));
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
        QTRY_COMPARE(placeholderName(page.rootItem()), QStringLiteral("OnboardingPage"));

        app->router()->go(QStringLiteral("/reading/config?type=2"));
        QTRY_COMPARE(placeholderName(page.rootItem()), QStringLiteral("ReadingConfigPage"));
        QCOMPARE(qtTrId("lesenPart").arg(2), QStringLiteral("Teil 2"));
        page.screenshot(QStringLiteral("app_shell_reading_config"));

        container->notifier(localeProvider).changeLocale(QStringLiteral("fr"));
        QCOMPARE(app->language(), QStringLiteral("fr"));
        QCOMPARE(qtTrId("lesenPart").arg(2), QStringLiteral("Partie 2"));
        QCOMPARE(app->router()->currentLocation(), QStringLiteral("/reading/config?type=2"));
        QCOMPARE(placeholderName(page.rootItem()), QStringLiteral("ReadingConfigPage"));

        container->notifier(localeProvider).changeLocale(QStringLiteral("es"));
        QCOMPARE(app->language(), QStringLiteral("de"));
        setAppContainer(nullptr);
    }

    void sessionHooksDropTheLearnersData()
    {
        QStringList log;
        test::PageHarness page;
        auto overrides = appOverrides();
        overrides.push_back(logging(homeDataProvider, log));
        overrides.push_back(loggingValue(loginStateProvider, log));
        ProviderContainer container(std::move(overrides));
        setAppContainer(&container);
        QVERIFY2(page.load(QUrl(QStringLiteral("qrc:/qt/qml/Vesk/main/VeskAppRoot.qml"))), qPrintable(page.errors()));

        const auto loadBoth = [&] {
            (void)container.read(homeDataProvider);
            (void)container.read(loginStateProvider);
        };
        loadBoth();
        AuthSessionNavigation::goToLogin(); // session ended: forms reset too
        QCOMPARE(log, (QStringList{"loginState", "homeData"}));

        log.clear();
        loadBoth();
        AuthSessionNavigation::notifySessionEstablished();
        QCOMPARE(log, QStringList{"homeData"});

        log.clear();
        loadBoth();
        AuthSessionNavigation::handleGuestExpired();
        QCOMPARE(log, QStringList{"homeData"});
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
