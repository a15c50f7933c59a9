// The exam catalogue composed from module loaders: ids, titles, status and score of one item,
// the order across modules and model tests, failing and absent loaders, and the exams page's
// filter, search, sort and grouping.

#include "core/constants/app_assets.h"
#include "features/exams/services/exams_service.h"
#include "features/exams/utils/exam_catalog.h"

#include "support/await_task.h"
#include "support/optional_metatypes.h"

#include <QtTest>

#include <stdexcept>

using namespace vesk;
using test::awaitTask;

// Each cell of a data table is stored as a value of Qt's meta type system, and QFETCH asks for it
// back by the same type. The types used as columns are therefore declared at file scope, ahead of
// the first addColumn.
Q_DECLARE_METATYPE(QList<ExerciseAttempt>)
Q_DECLARE_METATYPE(ExamSort)
Q_DECLARE_METATYPE(ExamItemStatus)
Q_DECLARE_METATYPE(std::optional<ExamItemSource>)
Q_DECLARE_METATYPE(std::optional<ExamItemStatus>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The fixed duration and picture are there to be recognised later: itemFromType expects the 20
// minutes in the finished item, and itemImage expects this path wherever a Teil has no picture of
// its own. With the default progress of 0, only a history can change the status.
ExerciseType type(const QString &id, int part, const QString &title, int progress = 0)
{
    ExerciseType t;
    t.id = id;
    t.part = part;
    t.title = title;
    t.progress = progress;
    t.durationMinutes = 20;
    t.imagePath = QStringLiteral("assets/images/own.jpg");
    return t;
}

// The date stays raw text, as a history delivers it, so that a row can also pass text that is no
// date, or an empty string.
ExerciseAttempt attempt(const QString &id, const std::optional<QString> &date, int score)
{
    ExerciseAttempt a;
    a.id = id;
    a.date = date;
    a.score = score;
    return a;
}

// The list is taken by value because a coroutine copies its parameters into its own frame. With a
// reference the task would depend on an object of the caller that may be gone before the task is
// finished.
QCoro::Task<QList<ExerciseType>> typesOf(QList<ExerciseType> types)
{
    co_return types;
}

QCoro::Task<QList<ExerciseType>> failingTypes()
{
    throw std::runtime_error("module offline");
    // Never reached, but it makes this function a coroutine. The exception is then kept in the
    // task and rethrown where the task is awaited; without this line it would leave the loader
    // call itself.
    co_return {};
}

QCoro::Task<QList<ExerciseAttempt>> attemptsOf(QList<ExerciseAttempt> attempts)
{
    co_return attempts;
}

// Fails in the same way as failingTypes: the call returns a task, and the error shows only when
// that task is awaited.
QCoro::Task<QList<ExerciseAttempt>> failingAttempts()
{
    throw std::runtime_error("history offline");
    co_return {};
}

// The loader owns a copy of the list and starts a new task for each call, so it can be called
// repeatedly and outlive the list it was made from.
ExamTypeLoader typesLoader(const QList<ExerciseType> &types)
{
    return [types] { return typesOf(types); };
}

// An empty history is a successful answer, unlike failingAttempts: it stands for a Teil that
// nobody has tried yet.
ExamAttemptLoader noAttempts()
{
    return [](const QString &) { return attemptsOf({}); };
}

// Ids, parts and titles count together from 1, so teile(2) gives "1" with "Teil 1" and "2" with
// "Teil 2". A count of 0 gives an empty list.
QList<ExerciseType> teile(int count)
{
    QList<ExerciseType> list;
    for (int i = 1; i <= count; ++i)
        list.append(type(QString::number(i), i, QStringLiteral("Teil %1").arg(i)));
    return list;
}

// Every module with the given number of Teile and no attempts.
struct Loaders {
    // Both maps use the module key. They are separate so that a test can break or remove one
    // loader of a module and leave the other in place.
    QHash<QString, ExamTypeLoader> types;
    QHash<QString, ExamAttemptLoader> attempts;

    // Returns the object itself so that calls can be chained. Calling it again with the same key
    // replaces both loaders of that module.
    Loaders &module(const QString &key, int count)
    {
        types.insert(key, typesLoader(teile(count)));
        attempts.insert(key, noAttempts());
        return *this;
    }
};

// Reduces a result to its ids, so that one comparison checks which items are there and in which
// order, and a mismatch prints readable names.
QStringList ids(const QList<ExamCatalogItem> &items)
{
    QStringList list;
    for (const ExamCatalogItem &item : items)
        list.append(item.id);
    return list;
}

// Writes the id in the catalogue's own form: "horen", 1 and "2" give "horen-mt1-t2". Source,
// duration and picture keep the defaults of the type, which the text form in values() relies on.
// Without a time, lastAttemptAt stays unset instead of holding an invalid date.
ExamCatalogItem item(const QString &module, int mt, const QString &teil, const QString &title,
    ExamItemStatus status = ExamItemStatus::neverOpened, std::optional<int> score = std::nullopt,
    const QString &when = QString())
{
    ExamCatalogItem i;
    i.id = module + QStringLiteral("-mt") + QString::number(mt) + QStringLiteral("-t") + teil;
    i.moduleId = module;
    i.modelltestId = mt;
    i.teilId = teil;
    i.title = title;
    i.status = status;
    i.scorePercent = score;
    if (!when.isEmpty())
        i.lastAttemptAt = QDateTime::fromString(when, Qt::ISODate);
    return i;
}

// A small catalogue in catalogue order, as the exams page receives it.
QList<ExamCatalogItem> sample()
{
    // The filter and sort tables depend on these details: two items share the score 80, two have
    // neither score nor date, one title begins with a small letter, and the dates do not follow
    // the catalogue order. A change here changes the expected lists there.
    return {
        item("horen", 1, "1", "Modelltest 1 · Teil 1", ExamItemStatus::inProgress, 80, "2025-02-01T10:00:00Z"),
        item("horen", 1, "2", "Modelltest 1 · Teil 2"),
        item("lesen", 1, "1", "Modelltest 1 · Anzeigen", ExamItemStatus::completed, 80, "2025-03-01T10:00:00Z"),
        item("lesen", 2, "1", "modelltest 2 – Lesen", ExamItemStatus::inProgress, 40, "2025-01-15T08:00:00Z"),
        item("schreiben", 1, "1", "Modelltest 1 · E-Mail"),
    };
}

} // namespace

// The tests go from the inside out: the title, one item, the Teile of one module, the whole
// catalogue from the service, then what the page does with the list. QtTest runs a slot once for
// each row of the slot with the same name and the ending _data.
class TestExamCatalog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void displayTitle_data()
    {
        QTest::addColumn<int>("modelltest");
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");

        QTest::newRow("title as label") << 1 << 2 << "2"
                                        << "Teil 2" << QStringLiteral("Modelltest 1 · Teil 2");
        QTest::newRow("trimmed") << 2 << 1 << "1"
                                 << "  Anzeigen " << QStringLiteral("Modelltest 2 · Anzeigen");
        // The title's own number wins over the argument: model test 1 is passed in, the title says
        // 2, and it comes back unchanged and without a prefix.
        QTest::newRow("names its model test")
            << 1 << 1 << "1"
            << "Modelltest 2 – Hörverstehen" << QStringLiteral("Modelltest 2 – Hörverstehen");
        QTest::newRow("any case, trimmed") << 2 << 1 << "1"
                                           << " MODELLTEST 1 " << QStringLiteral("MODELLTEST 1");
        // Three spaces trim to nothing, so the part supplies the label. The type id "x" is not
        // used as long as the part is not 0.
        QTest::newRow("blank title: part") << 1 << 3 << "x"
                                           << "   " << QStringLiteral("Modelltest 1 · Teil 3");
        QTest::newRow("blank title, part 0: type id") << 1 << 0 << "b"
                                                      << "" << QStringLiteral("Modelltest 1 · Teil b");
    }
    void displayTitle()
    {
        QFETCH(int, modelltest);
        QFETCH(int, part);
        QFETCH(QString, typeId);
        QFETCH(QString, title);
        QFETCH(QString, expected);
        QCOMPARE(examCatalogDisplayTitle(modelltest, part, typeId, title), expected);
    }

    void itemFromType_data()
    {
        QTest::addColumn<ExerciseType>("teil");
        QTest::addColumn<QList<ExerciseAttempt>>("history");
        QTest::addColumn<int>("modelltest");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<ExamItemStatus>("status");
        QTest::addColumn<std::optional<int>>("score");
        QTest::addColumn<QString>("lastAttemptAt"); // ISO text, empty for none

        // The older attempt comes first on purpose: taking the first entry would give 30, while
        // the rows below expect the 70 of March.
        const QList<ExerciseAttempt> twoDated{
            attempt("a1", QStringLiteral("2025-02-01"), 30), attempt("a2", QStringLiteral("2025-03-01"), 70)};

        QTest::newRow("untouched") << type("2", 2, "Teil 2") << QList<ExerciseAttempt>() << 1 << "horen-mt1-t2"
                                   << "Modelltest 1 · Teil 2" << ExamItemStatus::neverOpened << std::optional<int>()
                                   << QString();
        QTest::newRow("model test 2") << type("3", 3, "Teil 3") << QList<ExerciseAttempt>() << 2 << "horen-mt2-t3"
                                      << "Modelltest 2 · Teil 3" << ExamItemStatus::neverOpened << std::optional<int>()
                                      << QString();
        // Progress alone completes a Teil, but a score comes only from an attempt, so the score
        // stays unset here.
        QTest::newRow("progress 100 without history")
            << type("1", 1, "Teil 1", 100) << QList<ExerciseAttempt>() << 1 << "horen-mt1-t1"
            << "Modelltest 1 · Teil 1" << ExamItemStatus::completed << std::optional<int>() << QString();
        // A date without a time is read as midnight. The expected text has no zone at its end
        // because none was sent.
        QTest::newRow("newest attempt scores") << type("1", 1, "Teil 1", 40) << twoDated << 1 << "horen-mt1-t1"
                                               << "Modelltest 1 · Teil 1" << ExamItemStatus::inProgress
                                               << std::optional<int>(70) << "2025-03-01T00:00:00.000";
        // The time must keep its +02:00. Converted to UTC it would read 08:15, the same moment but
        // a different text.
        QTest::newRow("offset kept as sent")
            << type("1", 1, "Teil 1", 40) << QList<ExerciseAttempt>{attempt("a", "2025-03-01T10:15:00+02:00", 55)} << 1
            << "horen-mt1-t1"
            << "Modelltest 1 · Teil 1" << ExamItemStatus::inProgress << std::optional<int>(55)
            << "2025-03-01T10:15:00.000+02:00";
        // One attempt is enough for inProgress, even with progress 0 and a date that cannot be
        // read. Only lastAttemptAt is lost, which the empty text at the end of the row stands for.
        QTest::newRow("unparsable date keeps status and score")
            << type("1", 1, "Teil 1") << QList<ExerciseAttempt>{attempt("a", QStringLiteral("gestern"), 45)} << 1
            << "horen-mt1-t1"
            << "Modelltest 1 · Teil 1" << ExamItemStatus::inProgress << std::optional<int>(45) << QString();
        QTest::newRow("empty date") << type("1", 1, "Teil 1") << QList<ExerciseAttempt>{attempt("a", QString(), 10)}
                                    << 1 << "horen-mt1-t1"
                                    << "Modelltest 1 · Teil 1" << ExamItemStatus::inProgress << std::optional<int>(10)
                                    << QString();
        // Progress above 100 counts as completed too, and the status does not fall back to
        // inProgress because attempts exist. Score and date still come from the newest attempt.
        QTest::newRow("completed whatever the history")
            << type("1", 1, "Teil 1", 120) << twoDated << 2 << "horen-mt2-t1"
            << "Modelltest 2 · Teil 1" << ExamItemStatus::completed << std::optional<int>(70)
            << "2025-03-01T00:00:00.000";
    }
    void itemFromType()
    {
        QFETCH(ExerciseType, teil);
        QFETCH(QList<ExerciseAttempt>, history);
        QFETCH(int, modelltest);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(ExamItemStatus, status);
        QFETCH(std::optional<int>, score);
        QFETCH(QString, lastAttemptAt);

        const ExamCatalogItem got = examCatalogItemFromType(history, modelltest, QStringLiteral("horen"), teil);
        QCOMPARE(got.id, id);
        QCOMPARE(got.moduleId, QStringLiteral("horen"));
        QCOMPARE(got.modelltestId, modelltest);
        QCOMPARE(got.teilId, teil.id);
        QCOMPARE(got.title, title);
        QCOMPARE(got.status, status);
        QCOMPARE(got.scorePercent, score);
        // Compared as text because two QDateTime values are equal when they mean the same moment,
        // whatever their offsets. That would hide a lost +02:00. An unset date becomes the empty
        // string of the table.
        QCOMPARE(got.lastAttemptAt ? got.lastAttemptAt->toString(Qt::ISODateWithMs) : QString(), lastAttemptAt);
        QCOMPARE(got.durationMinutes, 20);
        QCOMPARE(got.source, ExamItemSource::officialVesk);
        QVERIFY(got.isOfficial);
    }

    // The picture is the model test's own for the Teil; part 0 falls back to the id, then to
    // Teil 1; a module without pictures keeps the type's image.
    void itemImage_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<ExerciseType>("teil");
        QTest::addColumn<int>("modelltest");
        QTest::addColumn<int>("teilNumber"); // 0: the type's own image

        // The id "x" is no number, yet the picture is that of Teil 2: a part other than 0 decides
        // before the id is looked at.
        QTest::newRow("part") << "horen" << type("x", 2, "") << 2 << 2;
        QTest::newRow("part 0: id as number") << "lesen" << type("3", 0, "") << 1 << 3;
        // With part 0 the id is tried as a number. "3" in the row above gives Teil 3, while "b"
        // gives none and ends at Teil 1.
        QTest::newRow("part 0, text id: Teil 1") << "horen" << type("b", 0, "") << 1 << 1;
        QTest::newRow("speaking pictures") << "sprechen_teile" << type("1", 1, "") << 1 << 1;
        QTest::newRow("Teil without a picture: type's own") << "schreiben" << type("2", 2, "") << 1 << 0;
        QTest::newRow("module without pictures: type's own") << "unbekannt" << type("1", 1, "") << 1 << 0;
    }
    void itemImage()
    {
        QFETCH(QString, module);
        QFETCH(ExerciseType, teil);
        QFETCH(int, modelltest);
        QFETCH(int, teilNumber);

        const ExamCatalogItem got = examCatalogItemFromType({}, modelltest, module, teil);
        if (teilNumber == 0) {
            QCOMPARE(got.imagePath, teil.imagePath);
        } else {
            const auto expected = AppAssets::examTeilImage(modelltest, module, teilNumber);
            // Must come before the next line reads *expected, which is undefined for an empty
            // optional. QVERIFY leaves the test function when it fails. It also makes sure that
            // the table names a Teil that really has a picture.
            QVERIFY(expected && !expected->isEmpty());
            QCOMPARE(got.imagePath, *expected);
        }
    }

    // Each Teil twice, once per model test, ordered as text: "10" before "2".
    void expandAcrossModelltests()
    {
        const QList<ExerciseType> types{type("2", 2, "Teil 2"), type("10", 10, "Teil 10"), type("1", 1, "Teil 1")};
        // Only Teil "2" has an entry. The ids "1" and "10" are missing from the map, which counts
        // as an empty history and not as an error.
        QHash<QString, QList<ExerciseAttempt>> histories{{"2", {attempt("a", "2025-01-01T00:00:00Z", 60)}}};
        const auto items = expandModuleTypesAcrossModelltests(histories, QStringLiteral("lesen"), types);
        QCOMPARE(ids(items),
            (QStringList{
                "lesen-mt1-t1", "lesen-mt1-t10", "lesen-mt1-t2", "lesen-mt2-t1", "lesen-mt2-t10", "lesen-mt2-t2"}));
        // The same history gives both model tests the same status and score.
        QCOMPARE(items[2].scorePercent, std::optional<int>(60));
        // Index 2 is Teil 2 in model test 1 and index 5 the same Teil in model test 2, because
        // each model test takes three places in the list.
        QCOMPARE(items[5].scorePercent, std::optional<int>(60));
        QCOMPARE(items[5].status, ExamItemStatus::inProgress);
        QCOMPARE(items[0].status, ExamItemStatus::neverOpened);
    }

    void catalogOrderAcrossModules()
    {
        Loaders loaders;
        // Given out of module order on purpose.
        loaders.module("lesen", 3).module("horen", 2);
        const ExamsService service(loaders.types, loaders.attempts);
        const auto catalog = awaitTask(service.getCatalog());
        // The order is by module, then model test, then Teil. "horen" leads although "lesen" was
        // added first, so the order cannot come from the way the loaders were registered.
        QCOMPARE(ids(catalog),
            (QStringList{"horen-mt1-t1", "horen-mt1-t2", "horen-mt2-t1", "horen-mt2-t2", "lesen-mt1-t1", "lesen-mt1-t2",
                "lesen-mt1-t3", "lesen-mt2-t1", "lesen-mt2-t2", "lesen-mt2-t3"}));
    }

    // A module that fails or has no loaders is left out; the rest still appear.
    void failingAndAbsentLoaders_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("how");

        QTest::newRow("writing throws") << "schreiben"
                                        << "throws";
        QTest::newRow("writing without loaders") << "schreiben"
                                                 << "absent";
        QTest::newRow("writing without attempt loader") << "schreiben"
                                                        << "no attempts loader";
        QTest::newRow("speaking throws") << "sprechen_teile"
                                         << "throws";
        QTest::newRow("speaking without loaders") << "sprechen_teile"
                                                  << "absent";
    }
    void failingAndAbsentLoaders()
    {
        QFETCH(QString, broken);
        QFETCH(QString, how);

        Loaders loaders;
        // Starts with every module of the catalogue working, one Teil each, and then breaks a
        // single one, so whatever else is missing from the result was lost through that one fault.
        for (const QString &key : examCatalogModuleOrder())
            loaders.module(key, 1);
        if (how == QLatin1String("throws")) {
            // insert replaces the working loader under the same key. The attempt loader stays, so
            // the failure comes from the types alone.
            loaders.types.insert(broken, [] { return failingTypes(); });
        } else if (how == QLatin1String("absent")) {
            loaders.types.remove(broken);
            loaders.attempts.remove(broken);
        } else {
            // The types still load in this case, but the module is expected to be left out all the
            // same: it needs both loaders.
            loaders.attempts.remove(broken);
        }
        const auto catalog = awaitTask(ExamsService(loaders.types, loaders.attempts).getCatalog());

        QStringList expected;
        for (const QString &key : examCatalogModuleOrder()) {
            // One Teil per module gives exactly two ids, one for each model test. The list is
            // built in module order because the comparison below checks the order as well.
            if (key != broken)
                expected << key + "-mt1-t1" << key + "-mt2-t1";
        }
        QCOMPARE(ids(catalog), expected);
    }

    // A failing history shows its Teil as never attempted (or completed by progress); the other
    // Teile keep theirs.
    void failingAttemptLoader()
    {
        QHash<QString, ExamTypeLoader> types{
            {"horen", typesLoader({type("1", 1, "Teil 1"), type("2", 2, "Teil 2", 100), type("3", 3, "Teil 3")})}};
        QHash<QString, ExamAttemptLoader> attempts{{"horen", [](const QString &teilId) {
                                                        if (teilId == QLatin1String("3"))
                                                            return attemptsOf({attempt("a", "2025-01-01", 90)});
                                                        return failingAttempts();
                                                    }}};
        const auto catalog = awaitTask(ExamsService(types, attempts).getCatalog());
        // Three Teile in two model tests make six items. The first three belong to model test 1
        // and stand for Teil 1, 2 and 3 in the checks that follow.
        QCOMPARE(catalog.size(), 6);
        QCOMPARE(catalog[0].status, ExamItemStatus::neverOpened);
        QCOMPARE(catalog[0].scorePercent, std::nullopt);
        // The history of Teil 2 fails too, but its progress of 100 completes it without one.
        QCOMPARE(catalog[1].status, ExamItemStatus::completed);
        QCOMPARE(catalog[2].status, ExamItemStatus::inProgress);
        QCOMPARE(catalog[2].scorePercent, std::optional<int>(90));
    }

    // A later Teil with the same id replaces the earlier history.
    void duplicateTeilIdTakesLaterHistory()
    {
        QHash<QString, ExamTypeLoader> types{{"lesen", typesLoader({type("1", 1, "A"), type("1", 1, "B")})}};
        // The counter is shared through a pointer, so copies of the loader count together and the
        // test can read the total afterwards.
        auto calls = std::make_shared<int>(0);
        QHash<QString, ExamAttemptLoader> attempts{{"lesen", [calls](const QString &) {
                                                        ++*calls;
                                                        return attemptsOf({attempt("a", "2025-01-01", *calls * 10)});
                                                    }}};
        const auto catalog = awaitTask(ExamsService(types, attempts).getCatalog());
        // The history is read once per Teil, even for a repeated id. The first call gives 10 and
        // the second 20; both are kept under the id "1", so the later one stands for all four
        // items, "A" and "B" in both model tests.
        QCOMPARE(*calls, 2);
        QCOMPARE(catalog.size(), 4);
        for (const ExamCatalogItem &i : catalog)
            QCOMPARE(i.scorePercent, std::optional<int>(20));
    }

    // A catalogue no longer wanted (its container gone while it was composed) reads nothing
    // more: the loaders use that container.
    void catalogueNoLongerWantedReadsNothingMore()
    {
        QHash<QString, ExamTypeLoader> types{
            {"horen", typesLoader({type("1", 1, "Teil 1"), type("2", 2, "Teil 2"), type("3", 3, "Teil 3")})},
            {"lesen", typesLoader({type("1", 1, "A")})}};
        auto wanted = std::make_shared<bool>(true);
        auto calls = std::make_shared<int>(0);
        // The first history read is itself what ends the interest in the catalogue, so the change
        // happens in the middle of a module and not between two modules.
        const ExamAttemptLoader loader = [wanted, calls](const QString &) {
            ++*calls;
            *wanted = false;
            return attemptsOf({attempt("a", "2025-01-01", 50)});
        };
        QHash<QString, ExamAttemptLoader> attempts{{"horen", loader}, {"lesen", loader}};
        const ExamsService service(types, attempts);
        (void)awaitTask(service.getCatalog([wanted] { return *wanted; }));
        // Four histories could be read. Three calls would mean that the question is asked only
        // between modules; the 1 shows that it is asked again before the second Teil of "horen".
        QCOMPARE(*calls, 1);
    }

    // "quiz" is not in the module order and disappears without an error. The other four are sorted
    // by module first and by model test second.
    void orderDropsUnknownModules()
    {
        const QList<ExamCatalogItem> mixed{item("lesen", 2, "1", "x"), item("quiz", 1, "1", "x"),
            item("horen", 2, "1", "x"), item("lesen", 1, "2", "x"), item("horen", 1, "1", "x")};
        QCOMPARE(ids(orderExamCatalogItems(mixed)),
            (QStringList{"horen-mt1-t1", "horen-mt2-t1", "lesen-mt1-t2", "lesen-mt2-t1"}));
    }

    void filter_data()
    {
        QTest::addColumn<std::optional<QString>>("module");
        QTest::addColumn<QString>("query");
        QTest::addColumn<std::optional<ExamItemSource>>("source");
        QTest::addColumn<std::optional<ExamItemStatus>>("status");
        QTest::addColumn<QStringList>("expected"); // the ids kept, in any order (order is sort's table)

        // These empty values have names because a cell must have exactly the type of its column. A
        // bare std::nullopt has a type of its own and would not fit.
        const std::optional<QString> noModule;
        const std::optional<ExamItemSource> anySource;
        const std::optional<ExamItemStatus> anyStatus;
        const QStringList all = ids(sample());

        QTest::newRow("nothing") << noModule << "" << anySource << anyStatus << all;
        QTest::newRow("empty module filter")
            << std::optional<QString>(QString()) << "" << anySource << anyStatus << all;
        QTest::newRow("module") << std::optional<QString>("lesen") << "" << anySource << anyStatus
                                << QStringList{"lesen-mt1-t1", "lesen-mt2-t1"};
        QTest::newRow("module compared exactly")
            << std::optional<QString>("Lesen") << "" << anySource << anyStatus << QStringList();
        // The query is trimmed and compared without regard to case. No title in the sample
        // contains "horen", so the match has to come from outside the title.
        QTest::newRow(" HOREN ") << noModule << " HOREN " << anySource << anyStatus
                                 << QStringList{"horen-mt1-t1", "horen-mt1-t2"};
        // Neither a title nor an id contains "official". The query finds the whole sample through
        // the name of the source.
        QTest::newRow("source name") << noModule << "official" << anySource << anyStatus << all;
        QTest::newRow("title, any case") << noModule << "anzeigen" << anySource << anyStatus
                                         << QStringList{"lesen-mt1-t1"};
        QTest::newRow("model test in the title")
            << noModule << "modelltest 2" << anySource << anyStatus << QStringList{"lesen-mt2-t1"};
        QTest::newRow("no match") << noModule << "sprechen" << anySource << anyStatus << QStringList();
        QTest::newRow("source officialVesk")
            << noModule << "" << std::optional(ExamItemSource::officialVesk) << anyStatus << all;
        QTest::newRow("source kolvani") << noModule << "" << std::optional(ExamItemSource::kolvani) << anyStatus
                                        << QStringList();
        QTest::newRow("status") << noModule << "" << anySource << std::optional(ExamItemStatus::inProgress)
                                << QStringList{"horen-mt1-t1", "lesen-mt2-t1"};
        // The conditions add up: the module leaves two items, the trimmed query keeps both, and
        // the status removes "lesen-mt2-t1", which is in progress.
        QTest::newRow("all together") << std::optional<QString>("lesen") << "  lesen " << anySource
                                      << std::optional(ExamItemStatus::completed) << QStringList{"lesen-mt1-t1"};
    }
    void filter()
    {
        QFETCH(std::optional<QString>, module);
        QFETCH(QString, query);
        QFETCH(std::optional<ExamItemSource>, source);
        QFETCH(std::optional<ExamItemStatus>, status);
        QFETCH(QStringList, expected);

        const QList<ExamCatalogItem> items = sample();
        const auto got = filterExamItems(items, module, query, ExamSort::name, source, status);
        QStringList gotIds = ids(got);
        // The result arrives sorted by name while the table lists ids in catalogue order. Sorting
        // both sides leaves only the question of which items were kept.
        gotIds.sort();
        expected.sort();
        QCOMPARE(gotIds, expected);
        QCOMPARE(ids(items), ids(sample())); // the input is left as it was
    }

    void sort_data()
    {
        QTest::addColumn<ExamSort>("sort");
        QTest::addColumn<QStringList>("expected");

        // March, February and January come first. The two items without a date follow in the order
        // they had in the sample.
        QTest::newRow("recent: newest first, untouched last, stable")
            << ExamSort::recent
            << QStringList{"lesen-mt1-t1", "horen-mt1-t1", "lesen-mt2-t1", "horen-mt1-t2", "schreiben-mt1-t1"};
        // Four titles share "Modelltest 1 · ", so the next letters decide: Anzeigen, E-Mail, Teil
        // 1, Teil 2. The title with the small "m" comes last, since small letters have higher
        // codes than capitals.
        QTest::newRow("name: character codes")
            << ExamSort::name
            << QStringList{"lesen-mt1-t1", "schreiben-mt1-t1", "horen-mt1-t1", "horen-mt1-t2", "lesen-mt2-t1"};
        // Both 80s keep their sample order, "horen" before "lesen"; then comes the 40, then the
        // two items without a score.
        QTest::newRow("score: equal scores in catalogue order, unscored last")
            << ExamSort::score
            << QStringList{"horen-mt1-t1", "lesen-mt1-t1", "lesen-mt2-t1", "horen-mt1-t2", "schreiben-mt1-t1"};
        QTest::newRow("todo: in progress, never opened, completed")
            << ExamSort::todo
            << QStringList{"horen-mt1-t1", "lesen-mt2-t1", "horen-mt1-t2", "schreiben-mt1-t1", "lesen-mt1-t1"};
    }
    void sort()
    {
        QFETCH(ExamSort, sort);
        QFETCH(QStringList, expected);
        // No module, an empty query and the default source and status keep all five items, so only
        // the sort order can change the list.
        QCOMPARE(ids(filterExamItems(sample(), std::nullopt, QString(), sort)), expected);
    }

    void group_data()
    {
        QTest::addColumn<QList<ExamCatalogItem>>("items");
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<QList<int>>("sizes");

        QTest::newRow("only writing") << QList<ExamCatalogItem>{item("schreiben", 1, "1", "a"),
            item("schreiben", 2, "1", "b")}
                                      << QStringList{"schreiben"} << QList<int>{2};
        // "sprechen_teile" is given first but its group comes second. The sizes 2 and 1 show that
        // both model tests of "horen" share one group and that "quiz" opens none.
        QTest::newRow("module order, unknown dropped") << QList<ExamCatalogItem>{item("sprechen_teile", 1, "1", "a"),
            item("quiz", 1, "1", "q"), item("horen", 2, "1", "b"), item("horen", 1, "1", "c")}
                                                       << QStringList{"horen", "sprechen_teile"} << QList<int>{2, 1};
        QTest::newRow("empty") << QList<ExamCatalogItem>() << QStringList() << QList<int>();
    }
    void group()
    {
        QFETCH(QList<ExamCatalogItem>, items);
        QFETCH(QStringList, modules);
        QFETCH(QList<int>, sizes);

        const auto groups = groupExamItemsByModule(items);
        QStringList gotModules;
        QList<int> gotSizes;
        for (const ExamModuleGroup &g : groups) {
            gotModules.append(g.moduleId());
            gotSizes.append(int(g.items().size()));
        }
        // Has to pass before groups[0] is read below: a failed QCOMPARE leaves the function, so
        // the index is used only when the expected groups exist.
        QCOMPARE(gotModules, modules);
        QCOMPARE(gotSizes, sizes);
        // Items keep the order they were given in.
        if (modules.contains("horen"))
            QCOMPARE(ids(groups[0].items()), (QStringList{"horen-mt2-t1", "horen-mt1-t1"}));
    }

    // Values: equal by every field, element by element for groups; the text form names each field.
    void values()
    {
        const ExamCatalogItem a = sample()[0];
        ExamCatalogItem b = a;
        QCOMPARE(a, b);
        // Equal values must have equal hashes to work as keys in a QHash. The reverse is not
        // checked for the changed item, since different values may share a hash.
        QCOMPARE(qHash(a), qHash(b));
        // Clears a single field, the score of 80, to show that one difference is enough to make
        // two items unequal.
        b.scorePercent.reset();
        QVERIFY(a != b);
        QCOMPARE(a.toString(),
            QStringLiteral("ExamCatalogItem(id: horen-mt1-t1, moduleId: horen, modelltestId: 1, teilId: 1, "
                           "title: Modelltest 1 · Teil 1, source: officialVesk, status: inProgress, scorePercent: 80, "
                           "lastAttemptAt: 2025-02-01T10:00:00.000Z, durationMinutes: 0, isOfficial: true, "
                           "imagePath: )"));

        const ExamModuleGroup g1(QStringLiteral("horen"), {a, b});
        const ExamModuleGroup g2(QStringLiteral("horen"), {a, b});
        // The same two items in reverse order make a different group: the order belongs to the
        // value.
        const ExamModuleGroup swapped(QStringLiteral("horen"), {b, a});
        QCOMPARE(g1, g2);
        QCOMPARE(qHash(g1), qHash(g2));
        QVERIFY(g1 != swapped);
        QVERIFY(g1.toString().startsWith(QStringLiteral("ExamModuleGroup(moduleId: horen, items: [ExamCatalogItem(")));
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestExamCatalog)
#include "tst_exam_catalog.moc"
