#pragma once

#include "core/storage/local_store_support.h"
#include "features/listening/domain/entities/listening_exercise_payload.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vesk {

// The listening payloads of every model test in one preference entry: an object from
// "<model test>:<Teil id>" to the payload, in insertion order (a replaced payload keeps its
// place). Reads never throw; preference errors on write reach the caller.
//
// The map last read or written is kept decoded (one decode per payload, shared by every
// instance) and decoded again only when the entry holds another text; a save encodes only the
// payload it stores.
class ListeningExerciseLocalStorage {
public:
    static inline const QString storageKey = QStringLiteral("vesk_listening_exercises_v1");
    using Entries = QList<std::pair<QString, ListeningExercisePayload>>;

    explicit ListeningExerciseLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] std::optional<ListeningExercisePayload> readPayload(const QString &teilId, int modelltest) const;
    // Stores the payload and keeps every other entry; over an unreadable map the new entry
    // is the only one.
    void savePayload(const QString &teilId, const ListeningExercisePayload &payload, int modelltest);
    void clearAll();

    // "1:3" for Teil "3" of model test 1.
    [[nodiscard]] static QString cacheKey(const QString &teilId, int modelltest);

    struct Stored;

private:
    // Every payload in stored order; empty when the map or any one payload cannot be read.
    [[nodiscard]] const Stored &readAll() const;

    StorePreferences m_preferences;
};

} // namespace vesk
