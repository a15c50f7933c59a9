#pragma once

#include "core/storage/local_store_support.h"

#include <QList>
#include <QString>

#include <optional>

namespace vesk {

// The Teile of an attempt's Sprechen sent from this device, under "exam_day_speaking_sent_" +
// attempt id: the Teil numbers as decimal texts, in the order they were sent. The entry outlives
// the logout wipe, so that a sent Teil is never offered again on this device.
class ExamSpeakingSentMarks {
public:
    static inline const QString keyPrefix = QStringLiteral("exam_day_speaking_sent_");

    explicit ExamSpeakingSentMarks(QString attemptId, platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] QString key() const { return keyPrefix + m_attemptId; }

    // Reads the stored entry, a missing one as empty. The first item that is no number, or a
    // store that fails, ends the reading: the Teile read before it stay.
    void load();
    // Adds the Teil, then writes every mark. A store that fails is ignored: the mark then lasts
    // as long as this object.
    void mark(int teil);

    [[nodiscard]] const QList<int> &teile() const { return m_teile; }
    [[nodiscard]] bool contains(int teil) const { return m_teile.contains(teil); }
    // The first of 1, 2 and 3 not sent; nothing once all three are.
    [[nodiscard]] std::optional<int> firstUnsent() const;

private:
    QString m_attemptId;
    StorePreferences m_preferences;
    QList<int> m_teile; // in the order marked, each once
};

} // namespace vesk
