#pragma once

namespace vesk {

class AttemptsStoreBase;

// Before a module's history is read: the attempts set aside as damaged that read now go back
// into it, and the learner is told once (a snack bar) when some could not be recovered.
// Preference errors are left to the store's next write: the history is read all the same.
void offerSetAsideAttempts(AttemptsStoreBase &store);

} // namespace vesk
