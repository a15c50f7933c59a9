#pragma once

#include "features/writing/domain/entities/writing_exercise_payload.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace vesk {

// What the task brief of a writing Teil shows, in its order; every text is shown as plain text.
struct WritingBriefContent {
    QString intro;
    bool hasStimulus = false;
    // The stimulus letter: heading, body, "• " features, call to action, contact name and lines.
    QString stimulusHeading;
    QString stimulusBody;
    QStringList stimulusFeatures;
    QString stimulusCallToAction;
    bool hasContact = false;
    QString contactName;
    QStringList contactLines;
    QString instructions;
    // "1. " + point, in the planned order when one is given.
    QStringList numberedPoints;
    QString closingReminder;
    // "✓ " + item.
    QStringList checklist;
    // The Teil card's prompt, shown only for a payload that holds no task at all.
    QString fallback;

    [[nodiscard]] QVariantMap toVariantMap() const;
    bool operator==(const WritingBriefContent &) const = default;
};

// The brief of `payload`. `orderedBulletPoints` (the preparation's planned order) replaces the
// payload's points; `checklist` is the preparation's, none or empty shows none. The fallback
// is tested on the payload itself: empty intro and instructions (not blank: empty), no stimulus,
// no points.
[[nodiscard]] WritingBriefContent writingBriefContent(const WritingExercisePayload &payload,
    const QString &fallbackText, const std::optional<QStringList> &orderedBulletPoints,
    const std::optional<QStringList> &checklist);

} // namespace vesk
