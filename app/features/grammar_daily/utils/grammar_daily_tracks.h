#pragma once

#include "shared/models/exercise_type.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <functional>
#include <optional>

namespace vesk {

// One track of the grammar choice page. Its subtitle and prompt are text ids; the title is the
// same in every language.
struct GrammarDailyTrack {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString imagePath MEMBER imagePath CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitleId MEMBER subtitleId CONSTANT)
    Q_PROPERTY(QString promptId MEMBER promptId CONSTANT)
    Q_PROPERTY(int durationMinutes MEMBER durationMinutes CONSTANT)

public:
    QString id;
    QString imagePath;
    QString title;
    QString subtitleId;
    QString promptId;
    int durationMinutes = 0;

    bool operator==(const GrammarDailyTrack &) const = default;
};

// The tracks shown, in order: "heute" (the lesson of the day) and "qcm" (practice by level).
[[nodiscard]] QList<GrammarDailyTrack> grammarDailyTracks();

// One exercise type per track, its texts through `translate` (a text id to words), parts from 1.
[[nodiscard]] QList<ExerciseType> grammarDailyChoiceTypes(const std::function<QString(const QString &)> &translate);

// The title without the blanks around it, or the fallback when that leaves nothing.
[[nodiscard]] QString qcmLevelsPageTitle(const QString &fallback, const std::optional<QString> &title);

} // namespace vesk

Q_DECLARE_METATYPE(vesk::GrammarDailyTrack)
