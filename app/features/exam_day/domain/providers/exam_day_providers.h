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
// The session list: the repository's first answer (the stored list, or the server's when none is
// stored), then every list the repository stores from the server while it lives (the refresh
// behind the stored list, a pull).
extern const StreamProvider<QList<ExamSessionSummary>> examSessionsProvider;
// The name of its first load (runDetached), for tests that wait for it.
inline const QString examSessionsLoadTask = QStringLiteral("exam-day sessions load");
extern const FutureProvider<ExamNotifications> examNotificationsProvider;
extern const FutureProviderFamily<ExamAttempt, QString> examAttemptProvider;

} // namespace vesk
