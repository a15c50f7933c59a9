#include "features/exam_day/domain/providers/exam_day_providers.h"

#include "core/providers/http_client_provider.h"
#include "shared/utils/json_values.h"

namespace vesk {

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

const FutureProvider<QList<ExamSessionSummary>> examSessionsProvider{"examSessions",
    [](Ref &ref) -> QCoro::Task<QList<ExamSessionSummary>> {
        const auto repository = ref.watch(examDayRepositoryProvider);
        co_return co_await repository->getSessions();
    },
    [](const QList<ExamSessionSummary> &sessions) { return QVariant(json::variantList(sessions)); }};

const FutureProvider<ExamNotifications> examNotificationsProvider{"examNotifications",
    [](Ref &ref) -> QCoro::Task<ExamNotifications> {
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
