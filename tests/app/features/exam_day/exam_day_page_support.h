#pragma once

// What the exam-day page tests share: the app's router, the app's container with the exam-day
// repository over the stand-in, finding an item by name below another, and the layout audit at
// four widths, light and dark, in the three languages.

#include "core/router/app_router.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/exam_day/data/repositories/exam_day_repository.h"
#include "features/exam_day/domain/providers/exam_day_providers.h"
#include "main/app_features.h"
#include "main/app_main.h"

#include "../page_stage.h"
#include "../standin_api.h"
#include "support/layout_audit.h"
#include "support/page_harness.h"
#include "support/page_settled.h"

#include <QQuickItem>
#include <QTest>

namespace vesk::test {

// The app's container, installed for the test, whose exam-day repository talks to the stand-in
// in a scope of its own as the signed-in sample learner, with the router and the page harness the
// test shows its pages in. The stores the repository writes are the harness's, and a page's load
// or background refresh may still be under way when the test ends (the exam-day list the router
// starts at, say): so at the end the fixture waits (bounded) for the named background work and
// the client's calls while the harness is still there, and only then lets the harness, the
// router and the container go.
struct ExamDayStandinApp {
    ExamDayStandinApp(const QString &scopeName, QStringList awaitedTasks)
        : api(scopeName)
        , m_awaitedTasks(std::move(awaitedTasks))
    {
        setAppContainer(container.get());
        api.signIn();
    }
    ~ExamDayStandinApp()
    {
        settle();
        m_stage.leave();
        setAppContainer(nullptr);
    }
    // Waits (bounded) for the named background work and the calls still under way.
    void settle()
    {
        (void)test::waitFor(
            [this] {
                return std::all_of(m_awaitedTasks.cbegin(), m_awaitedTasks.cend(),
                    [](const QString &task) { return runningDetachedTasks(task) == 0; });
            },
            10000);
        (void)api.waitForCalls();
    }
    ExamDayStandinApp(const ExamDayStandinApp &) = delete;
    ExamDayStandinApp &operator=(const ExamDayStandinApp &) = delete;

    // The app's routes, starting at `start`, with no sign-in check; one per test.
    Router &router(const QString &start = QStringLiteral("/exam-day")) { return m_stage.router(start); }
    // The window the test's pages show in; one per test.
    PageHarness &page(PageHarness::Options options = {}) { return m_stage.page(std::move(options)); }

    StandinApi api;
    std::unique_ptr<ProviderContainer> container
        = createAppContainer({override(examDayRepositoryProvider, [this](Ref &) -> std::shared_ptr<ExamDayRepository> {
              return std::make_shared<ExamDayRepository>(api.client());
          })});

private:
    QStringList m_awaitedTasks;
    PageStage m_stage;
};

// The first item named `name` at or below `root`, or null.
inline QQuickItem *childNamed(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = childNamed(child, name))
            return found;
    }
    return nullptr;
}

// The rows of a layout audit: width, dark, language.
inline void addLayoutAuditRows()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("language");
    for (const int width : {360, 500, 800, 1280}) {
        for (const bool dark : {false, true}) {
            for (const QString &language : {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr")})
                QTest::addRow("%d %s %s", width, dark ? "dark" : "light", qPrintable(language))
                    << width << dark << language;
        }
    }
}

// Waits until `ready` is shown and no page moves, saves the screenshot `shot` and audits the
// window. Findings are logged under `name`, which then joins `faulty`. False when `ready` never
// showed.
[[nodiscard]] inline bool auditShownPage(PageHarness &page, const QString &ready, const QString &shot,
    const QString &name, QStringList &faulty, const LayoutAuditOptions &options = {})
{
    QQuickItem *item = page.waitForItem(ready, 8000);
    if (!item || !test::waitFor([&] { return item->isVisible() && pageSettled(page.rootItem()); }, 8000))
        return false;
    QTest::qWait(100);
    page.screenshot(shot);
    const auto findings = auditLayout(page.rootItem(), options);
    if (!findings.isEmpty()) {
        faulty << name;
        for (const QString &line : describeFindings(findings).split(QLatin1Char('\n')))
            qInfo().noquote() << name << line;
    }
    return true;
}

} // namespace vesk::test
