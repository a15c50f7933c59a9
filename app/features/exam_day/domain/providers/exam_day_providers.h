#pragma once

#include "core/providers/providers.h"
#include "features/exam_day/data/local/exam_answers_local_storage.h"
#include "features/exam_day/data/local/exam_day_local_storage.h"
#include "features/exam_day/data/repositories/exam_day_repository.h"

#include <memory>

namespace vesk {

extern const Provider<std::shared_ptr<ExamDayLocalStorage>> examDayLocalStorageProvider;
extern const Provider<std::shared_ptr<ExamAnswersLocalStorage>> examAnswersStorageProvider;
// Over the container's HTTP client and the exam-day store; rebuilt when either changes.
extern const Provider<std::shared_ptr<ExamDayRepository>> examDayRepositoryProvider;

// The pages read these and invalidate them to reload; each is dropped at every session change.
extern const FutureProvider<QList<ExamSessionSummary>> examSessionsProvider;
extern const FutureProvider<ExamNotifications> examNotificationsProvider;
extern const FutureProviderFamily<ExamAttempt, QString> examAttemptProvider;

} // namespace vesk
