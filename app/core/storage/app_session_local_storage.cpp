#include "core/storage/app_session_local_storage.h"

#include "core/storage/ov_secure_storage.h"
#include "core/storage/speaking_attempts_local_storage.h"
#include "core/storage/writing_attempts_local_storage.h"
#include "core/sync/offline_submit_queue.h"
#include "features/exam_day/data/local/exam_day_local_storage.h"
#include "features/grammar_daily/data/local/grammar_daily_local_stores.h"
#include "features/listening/data/local/listening_attempts_local_storage.h"
#include "features/listening/data/local/listening_exercise_local_storage.h"
#include "features/listening/data/local/listening_teils_local_storage.h"
#include "features/listening/services/listening_audio_cache.h"
#include "features/modelltests/data/local/modelltests_local_storage.h"
#include "features/prep_tips/data/local/prep_tips_local_storage.h"
#include "features/reading/data/local/reading_attempts_local_storage.h"
#include "features/reading/data/local/reading_exercise_local_storage.h"
#include "features/speaking/data/local/speaking_teils_local_storage.h"
#include "features/speaking_peer/data/local/speaking_peer_active_session_local_storage.h"
#include "features/speaking_peer/data/local/speaking_peer_host_token_storage.h"
#include "features/sprachbausteine/data/local/sprachbausteine_attempts_local_storage.h"
#include "features/sprachbausteine/data/local/sprachbausteine_exercise_local_storage.h"
#include "features/vocab/data/local/vocab_local_storage.h"
#include "features/writing/data/local/writing_correction_local_storage.h"
#include "features/writing/data/local/writing_exercise_local_storage.h"
#include "features/writing/data/local/writing_teils_local_storage.h"
#include "vesk/platform/preferences.h"

#include <QDebug>

#include <exception>
#include <memory>

namespace vesk {

namespace {

const QString progressMeCacheKey = QStringLiteral("vesk_progress_me_cache_v1");
const QString grammarQcmProgressScopeKey = QStringLiteral("vesk_grammar_qcm_progress_scope_v1");

void warnSkipped(const char *step, const char *reason)
{
    qWarning().noquote() << "AppSessionLocalStorage: step" << step << "failed:" << reason;
}

// One step of the wipe: a failure is reported and swallowed so that the next step still runs.
template <typename Step> void runStep(const char *name, Step &&step)
{
    try {
        step();
    } catch (const std::exception &error) {
        warnSkipped(name, error.what());
    } catch (...) {
        warnSkipped(name, "unknown error");
    }
}

} // namespace

AppSessionLocalStorage::AppSessionLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

AppSessionLocalStorage &AppSessionLocalStorage::instance()
{
    static AppSessionLocalStorage storage;
    return storage;
}

QCoro::Task<void> AppSessionLocalStorage::clearAll()
{
    // Without a preferences store the whole wipe fails; every caller ignores that.
    platform::PreferencesPlugin *preferences = &m_preferences.get();

    runStep("reading payloads", [&] { ReadingExerciseLocalStorage(preferences).clearPayload(); });
    runStep("reading attempts", [&] { ReadingAttemptsLocalStorage::clearAllBuckets(preferences); });
    runStep("listening attempts", [&] { ListeningAttemptsLocalStorage::clearAllBuckets(preferences); });
    runStep("listening Teile", [&] { ListeningTeilsLocalStorage(preferences).clearTypes(); });
    runStep("listening payloads", [&] { ListeningExerciseLocalStorage(preferences).clearAll(); });
    runStep("gap-text payloads", [&] { SprachbausteineExerciseLocalStorage(preferences).clearPayload(); });
    runStep("gap-text attempts", [&] { SprachbausteineAttemptsLocalStorage::clearAllBuckets(preferences); });
    runStep("writing Teile", [&] { WritingTeilsLocalStorage(preferences).clearTypes(); });
    runStep("writing payloads", [&] { WritingExerciseLocalStorage(preferences).clearAll(); });
    runStep("writing attempts", [&] { WritingAttemptsLocalStorage::clearAllBuckets(preferences); });
    runStep("speaking attempts", [&] { SpeakingAttemptsLocalStorage::clearAllBuckets(preferences); });
    runStep("writing corrections", [&] { WritingCorrectionLocalStorage(preferences).clearAll(); });
    runStep("home dashboard", [&] { preferences->remove(progressMeCacheKey); });
    runStep("model test of the week", [&] { ModelltestsLocalStorage(preferences).clearOfTheWeek(); });
    runStep("preparation tips", [&] { PrepTipsLocalStorage(preferences).clearTipsList(); });
    runStep("exam day", [&] { ExamDayLocalStorage(preferences).clearAll(); });
    runStep("grammar topic", [&] { GrammarDailyOfTheDayLocalStorage(preferences).clearAll(); });
    runStep("grammar practice", [&] { GrammarDailyPracticeLocalStorage(preferences).clearAll(); });
    runStep("QCM progress", [&] {
        GrammarQcmProgressLocalStorage(preferences).clearAll();
        preferences->remove(grammarQcmProgressScopeKey);
    });
    runStep("grammar attempts", [&] { GrammarDailyAttemptsLocalStorage(preferences).clear(); });
    runStep("QCM history", [&] { GrammarQcmHistoryLocalStorage(preferences).clear(); });
    runStep("vocabulary", [&] { VocabLocalStorage(preferences).clearAll(); });
    runStep("speaking Teile", [&] { SpeakingTeilsLocalStorage(preferences).clearTypes(); });
    runStep("offline queue", [&] { OfflineSubmitQueue(preferences).clear(); });
    runStep("listening audio", [&] { ListeningAudioCache::clearSessionData(*preferences); });

    try {
        SpeakingPeerActiveHostSessionLocalStorage hostSession(
            preferences, std::make_shared<SpeakingPeerHostTokenStorageImpl>(OvSecureStorage::instance()));
        co_await hostSession.clear();
    } catch (const std::exception &error) {
        warnSkipped("hosted room", error.what());
    } catch (...) {
        warnSkipped("hosted room", "unknown error");
    }

    runStep("visited room", [&] { SpeakingPeerActiveGuestSessionLocalStorage(preferences).clear(); });
}

} // namespace vesk
