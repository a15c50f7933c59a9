#pragma once

#include "core/registration/feature_registry.h"
#include "core/storage/local_store_support.h"

#include <QCoroTask>
#include <QStringList>

#include <functional>

#include <vector>

namespace vesk {

// Removes everything on the device that belongs to the signed-in account, by the steps the
// features register (FeatureRegistry::wipeStep): content caches, attempt histories, queued
// submissions, the listening audio cache, the peer-room sessions and every peer-room host token the
// device keeps. Device settings, the device id, first-run flags and the exam day's saved answers
// stay.
//
// A session end the learner did not choose (a refused refresh, a revoked session) keeps the
// learner's unsent work: the steps registered as unsentWork are skipped and the work waits,
// tagged with the account, for that account's next sign-in. Only the learner's own sign-out,
// or another account's sign-in, removes it. Every way into a session (sign-in, e-mail
// verification, password reset) goes through clearForSignIn.
class AppSessionLocalStorage {
public:
    enum class Scope {
        everything,
        keepUnsentWork,
    };

    // Without a preferences store, the shared one is taken at the first wipe.
    explicit AppSessionLocalStorage(
        std::vector<FeatureRegistry::WipeStep> steps, platform::PreferencesPlugin *preferences = nullptr);

    // The wipe of the running app: the steps of its features over the shared preferences store.
    // Throws std::logic_error while no app container is installed.
    [[nodiscard]] static AppSessionLocalStorage forRunningApp();
    // forRunningApp().clearAll().
    [[nodiscard]] static QCoro::Task<void> clearRunningApp();
    // The running app's wipe after a session end the learner did not choose: the unsent work stays,
    // kept for `accountId` (see clearKeepingUnsentWorkFor).
    [[nodiscard]] static QCoro::Task<void> clearRunningAppKeepingUnsentWork(QString accountId);

    // Reads the account id of the session stored before a sign-in ("" when there is none or it
    // cannot be read).
    using StoredAccountReader = std::function<QCoro::Task<QString>()>;

    // Runs every step in rank order; a step that fails is reported and skipped, and the next
    // one runs. Fails only when there is no preferences store at all. The object must live until
    // the returned task ends.
    [[nodiscard]] QCoro::Task<void> clearAll(Scope scope = Scope::everything);
    // The wipe after a session end the learner did not choose (see the class comment). An empty
    // `accountId` (it could not be read) keeps the work as well, for the account it is already kept
    // for, else for the account of the session it was queued in, else for nobody named: the next
    // sign-in decides.
    [[nodiscard]] QCoro::Task<void> clearKeepingUnsentWorkFor(QString accountId);
    // The wipe as `accountId` enters a session: the unsent work of that very account stays and is
    // the new session's; anyone else's, and work whose account is not known, goes unsent with
    // the rest. The work belongs to the account it was kept for, else to the account of the
    // session it was queued in; work of neither belongs to the account of the session stored
    // before, which `storedAccount` reads (only when that is needed). What is queued afterwards
    // is `accountId`'s.
    [[nodiscard]] QCoro::Task<void> clearForSignIn(QString accountId, StoredAccountReader storedAccount);
    [[nodiscard]] QCoro::Task<void> clearForSignIn(QString accountId);

    // The steps' names, in the order they run.
    [[nodiscard]] QStringList stepNames() const;

private:
    std::vector<FeatureRegistry::WipeStep> m_steps;
    StorePreferences m_preferences;
};

} // namespace vesk
