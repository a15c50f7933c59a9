// The practice context follows the router: entering "/exams" switches to the exams context
// once and reloads the eleven attempt-based providers once; moves inside either side reload
// nothing. The bucket providers follow the context.

#include "core/router/app_router.h"
#include "features/exams/domain/exams_providers.h"
#include "features/listening/domain/listening_providers.h"
#include "features/reading/domain/reading_providers.h"
#include "features/speaking/domain/speaking_providers.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "features/writing/domain/writing_providers.h"
#include "main/app_features.h"
#include "main/app_main.h"
#include "shared/providers/demo_mode_provider.h"
#include "shared/providers/practice_context_providers.h"

#include <QTest>

using namespace vesk;

namespace {

template <typename P> Override logging(const P &provider, QStringList &log)
{
    return override(provider, [&log, name = provider.name()](Ref &ref) -> QCoro::Task<typename P::Data> {
        ref.onDispose([&log, name] { log << name; });
        co_return typename P::Data();
    });
}

template <typename T> Override loggingFamily(const FutureProviderFamily<T, QString> &family, QStringList &log)
{
    return override(family, [&log, name = family.name()](Ref &ref, QString) -> QCoro::Task<T> {
        ref.onDispose([&log, name] { log << name; });
        co_return T();
    });
}

// Each reloaded once; the order is the features' tagging order, which nothing relies on.
const QStringList eleven{"examsCatalog", "listeningAttempts", "listeningExerciseTypes", "readingAttempts",
    "readingExerciseTypes", "speakingAttempts", "speakingExerciseTypes", "sprachbausteineAttempts",
    "sprachbausteineExerciseTypes", "writingAttempts", "writingExerciseTypes"};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TestPracticeContext : public QObject {
    Q_OBJECT

private:
    QStringList m_log;
    std::shared_ptr<Router> m_router;
    std::unique_ptr<ProviderContainer> m_container;

    void readAll()
    {
        ProviderContainer &c = *m_container;
        (void)c.read(speakingExerciseTypesProvider);
        (void)c.read(speakingAttemptsProvider(QStringLiteral("1")));
        (void)c.read(writingExerciseTypesProvider);
        (void)c.read(writingAttemptsProvider(QStringLiteral("1")));
        (void)c.read(sprachbausteineExerciseTypesProvider);
        (void)c.read(sprachbausteineAttemptsProvider(QStringLiteral("2")));
        (void)c.read(readingExerciseTypesProvider);
        (void)c.read(readingAttemptsProvider(QStringLiteral("3")));
        (void)c.read(listeningExerciseTypesProvider);
        (void)c.read(listeningAttemptsProvider(QStringLiteral("1")));
        (void)c.read(examsCatalogProvider);
        m_log.clear();
    }

    bool go(const QString &location)
    {
        m_router->go(location);
        return test::waitFor([&] { return m_router->currentLocation() == location && !m_router->isNavigating(); });
    }

    [[nodiscard]] PracticeContext context() { return m_container->read(practiceContextProvider); }

private Q_SLOTS:
    void init()
    {
        m_log.clear();
        m_router = std::make_shared<Router>(appRouterConfig(*appFeatures(),
            [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }));
        // The app's container: the features tag the providers the context change reloads.
        m_container = createAppContainer({
            override(appRouterProvider, m_router),
            logging(examsCatalogProvider, m_log),
            loggingFamily(listeningAttemptsProvider, m_log),
            logging(listeningExerciseTypesProvider, m_log),
            loggingFamily(readingAttemptsProvider, m_log),
            logging(readingExerciseTypesProvider, m_log),
            loggingFamily(sprachbausteineAttemptsProvider, m_log),
            logging(sprachbausteineExerciseTypesProvider, m_log),
            loggingFamily(writingAttemptsProvider, m_log),
            logging(writingExerciseTypesProvider, m_log),
            loggingFamily(speakingAttemptsProvider, m_log),
            logging(speakingExerciseTypesProvider, m_log),
        });
        QVERIFY(go(QStringLiteral("/")));
    }

    void cleanup()
    {
        m_container.reset();
        m_router.reset();
    }

    void examPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exams");
        QTest::newRow("catalogue") << "/exams" << true;
        QTest::newRow("under it") << "/exams/horen/1/config" << true;
        QTest::newRow("trailing slash") << "/exams/" << true;
        QTest::newRow("same letters, other path") << "/examsx" << false;
        QTest::newRow("exam day") << "/exam-day" << false;
        QTest::newRow("module") << "/listening" << false;
        QTest::newRow("nested elsewhere") << "/listening/exams" << false;
        QTest::newRow("empty") << "" << false;
    }

    void examPaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, exams);
        QCOMPARE(isExamsPath(path), exams);
    }

    void enteringAndLeavingTheCatalogueReloadsOnce()
    {
        readAll();
        QVERIFY(m_container->read(practiceContextRouteBinderProvider));
        QCOMPARE(context(), PracticeContext::module);
        QVERIFY(go(QStringLiteral("/listening")));
        QCOMPARE(m_log, QStringList());

        QVERIFY(go(QStringLiteral("/exams/horen/1/config")));
        QCOMPARE(context(), PracticeContext::exams);
        QCOMPARE(sorted(m_log), eleven);
        QCOMPARE(m_container->read(activePracticeStorageBucketProvider),
            (PracticeStorageBucket{PracticeExperienceMode::account, PracticeContext::exams}));
        QCOMPARE(m_container->read(modulePracticeStorageBucketProvider),
            (PracticeStorageBucket{PracticeExperienceMode::account, PracticeContext::module}));

        readAll();
        QVERIFY(go(QStringLiteral("/exams")));
        QVERIFY(go(QStringLiteral("/exams/lesen/2/config")));
        QCOMPARE(m_log, QStringList());

        QVERIFY(go(QStringLiteral("/home")));
        QCOMPARE(context(), PracticeContext::module);
        QCOMPARE(sorted(m_log), eleven);
        QCOMPARE(m_container->read(activePracticeStorageBucketProvider).context, PracticeContext::module);
    }

    void theFirstSettingReloadsNothing()
    {
        QVERIFY(go(QStringLiteral("/exams")));
        readAll();
        QVERIFY(m_container->read(practiceContextRouteBinderProvider));
        QCOMPARE(context(), PracticeContext::exams);
        QCOMPARE(m_log, QStringList());
    }

    void setContextWithTheSameValueTellsNobody()
    {
        int changes = 0;
        auto subscription = m_container->listen(practiceContextProvider, [&](auto, auto) { ++changes; });
        m_container->notifier(practiceContextProvider).setContext(PracticeContext::module);
        QCOMPARE(changes, 0);
        m_container->notifier(practiceContextProvider).setContext(PracticeContext::exams);
        QCOMPARE(changes, 1);
    }

    void demoFlagsAreOff()
    {
        QCOMPARE(m_container->read(isDemoExperienceProvider), false);
        QCOMPARE(m_container->read(demoModeProvider), false);
    }
};

QTEST_GUILESS_MAIN(TestPracticeContext)
#include "tst_practice_context.moc"
