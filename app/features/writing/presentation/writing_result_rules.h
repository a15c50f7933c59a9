#pragma once

#include "features/writing/domain/entities/writing_correction_result.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// The colours of the tracked changes: kept words and insertions in `text`, deletions struck
// through in `removed` on `removedBackground` (which may be translucent: it is laid over
// `surface`, as the rich text engine draws no alpha).
struct WritingTrackChangesColors {
    QColor text;
    QColor removed;
    QColor removedBackground;
    QColor surface;
};

// The tracked changes as one rich text: a span per part, in order, nothing added between them;
// an insertion reads "[text]". Every part is escaped, so a correction never reads as markup,
// and blanks and line breaks stay as they are.
[[nodiscard]] QString writingTrackChangesMarkup(
    const QList<WritingCorrectionDiffPart> &diff, const WritingTrackChangesColors &colors);

// The score the verdict measures: 0 without one, else clamped to 0..100.
[[nodiscard]] int writingResultScore(const WritingCorrectionResult &result);

// What the writing result view and its page ask of C++: the figures of a correction, its
// tracked changes, the clipboard, the key of a stored correction and the page's ways out.
class WritingResultRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static WritingResultRules *create(QQmlEngine *, QJSEngine *);

    // For a WritingCorrectionResult; 0 (or nothing) for anything else.
    Q_INVOKABLE static int score(const QVariant &result);
    Q_INVOKABLE static int durationSeconds(const QVariant &result);
    // The Leitpunkte card ({name, label, value}) when the correction counts them: "<n>/<outOf>"
    // against the task's own number of points, the bare count while that number is not known
    // (outOf 0). The label is the caller's, in the learner's language.
    Q_INVOKABLE static QVariantList pointsFacts(const QVariant &result, const QString &label, int outOf = 0);
    // The number of Leitpunkte of `task` (a WritingExercisePayload) when it is the task the
    // correction is of; 0 when that cannot be told (no task, another task, no exercise id).
    Q_INVOKABLE static int pointsOutOf(const QVariant &result, const QVariant &task);
    // Whether the correction counts Leitpunkte of a task it names: only then is the task worth
    // loading for their number.
    Q_INVOKABLE static bool countsPointsOfATask(const QVariant &result);
    Q_INVOKABLE static QString feedback(const QVariant &result);
    Q_INVOKABLE static bool hasCorrectedTextSection(const QVariant &result);
    Q_INVOKABLE static bool hasTrackChanges(const QVariant &result);
    Q_INVOKABLE static QString trackChangesMarkup(const QVariant &result, const QColor &text, const QColor &removed,
        const QColor &removedBackground, const QColor &surface);

    // Puts the text on the clipboard; false when there is none to put it on.
    Q_INVOKABLE static bool copyToClipboard(const QString &text);

    // The argument of the stored-correction provider for an attempt of a Teil.
    Q_INVOKABLE static QVariant correctionKey(const QString &attemptId, const QString &teilId);

    // Whether the current location lies in the exam catalogue.
    Q_INVOKABLE static bool isUnderExams();
    // Under "/exams" the catalogue; else back, or the writing hub when there is nothing to go
    // back to.
    Q_INVOKABLE static void leave();
    // The writing page of the Teil again.
    Q_INVOKABLE static void retry(const QString &teilId);
    Q_INVOKABLE static void openTips(const QString &teilId);

private:
    using QObject::QObject;
};

} // namespace vesk
