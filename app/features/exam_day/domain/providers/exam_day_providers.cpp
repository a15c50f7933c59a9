/*
 * Builds the exam-day storages and the repository, and exposes what the repository loads as
 * providers. The repository is made from the HTTP client and the exam-day storage, and the
 * sessions, notifications and attempt providers watch it. Sessions are a stream, fed by a first
 * load and by the lists stored later; the other two each await a single answer.
 */
#include "features/exam_day/domain/providers/exam_day_providers.h"

#include "core/providers/http_client_provider.h"
#include "core/utils/run_detached.h"
#include "shared/utils/json_values.h"

namespace vesk {

namespace {

QCoro::Task<void> firstSessions(
    std::shared_ptr<ExamDayRepository> repository, StreamSink<QList<ExamSessionSummary>> sink)
{
    // The task runs detached, so no caller awaits its exceptions; the sink carries them to the
    // readers of the stream.
    try {
        sink.add(co_await repository->getSessions());
    } catch (...) {
        sink.addError(std::current_exception());
    }
}

} // namespace

const Provider<std::shared_ptr<ExamDayLocalStorage>> examDayLocalStorageProvider{
    "examDayLocalStorage", [](Ref &) { return std::make_shared<ExamDayLocalStorage>(); }, {}};

const Provider<std::shared_ptr<ExamAnswersLocalStorage>> examAnswersStorageProvider{
    "examAnswersStorage", [](Ref &) { return std::make_shared<ExamAnswersLocalStorage>(); }, {}};

const Provider<std::shared_ptr<ExamDayRepository>> examDayRepositoryProvider{"examDayRepository",
    [](Ref &ref) {
        return std::make_shared<ExamDayRepository>(
            *ref.watch(httpClientProvider), *ref.watch(examDayLocalStorageProvider));
    },
    {}};

const StreamProvider<QList<ExamSessionSummary>> examSessionsProvider{"examSessions",
    [](Ref &ref, StreamSink<QList<ExamSessionSummary>> sink) {
        const auto repository = ref.watch(examDayRepositoryProvider);
        // What the server says later (the refresh behind the stored list, a pull) follows the
        // first answer, for as long as this build lives.
        auto following = repository->onSessionsStored([sink](const auto &sessions) { sink.add(sessions); });
        // The callback has an empty body: it is there to own the subscription, which would
        // otherwise be destroyed when this function returns.
        ref.onDispose([following = std::move(following)] {});
        // Started after the subscription, so that a list stored during the first load is not
        // missed.
        runDetached(firstSessions(repository, sink), examSessionsLoadTask);
    },
    [](const QList<ExamSessionSummary> &sessions) { return QVariant(json::variantList(sessions)); }};

const FutureProvider<ExamNotifications> examNotificationsProvider{"examNotifications",
    [](Ref &ref) -> QCoro::Task<ExamNotifications> {
        // The local shared pointer keeps the repository alive while the answer is awaited.
        const auto repository = ref.watch(examDayRepositoryProvider);
        co_return co_await repository->getNotifications();
    },
    {}};

const FutureProviderFamily<ExamAttempt, QString> examAttemptProvider{"examAttempt",
    [](Ref &ref, QString attemptId) -> QCoro::Task<ExamAttempt> {
        const auto repository = ref.watch(examDayRepositoryProvider);
        co_return co_await repository->getAttempt(attemptId);
    },
    {}};

} // namespace vesk
