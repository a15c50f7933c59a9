#pragma once

#include "core/localization/text_key.h"
#include "shared/models/exercise_attempt.h"
#include "shared/widgets/empty_state_reason.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// Picture paths of the module cards, tiles and thumbnails. A Teil picture is the module's
// asset of model test 1; module keys are "horen", "lesen", "sprachbausteine", "schreiben",
// "sprechen" (other keys name their own cover).

// The Teil picture for `teil` (limited to 1..99) when the key is given and has one, else the
// trimmed image path when not empty, else none: a bundled Teil picture wins over the server's.
[[nodiscard]] std::optional<QString> resolvePreferredModuleTeilImagePath(
    const std::optional<QString> &moduleKey, int teil, const QString &imagePath);
// The trimmed image path when not empty; without a key the speaking cover; else the Teil
// picture when there is one, else the module's cover.
[[nodiscard]] QString resolveModuleImagePath(
    const std::optional<QString> &imagePath, const std::optional<QString> &moduleKey, std::optional<int> teil);
// The asset a failed web picture falls back to: none without a key, else the Teil picture
// when there is one, else the module's cover.
[[nodiscard]] std::optional<QString> resolveModuleImageFallbackAsset(
    const std::optional<QString> &moduleKey, std::optional<int> teil);

// The picture a module card loads: the module cover when the card has no path, none for an
// empty path, else the path; and only a web address or a bundled module picture, so that an
// unknown asset path from content is never loaded (an empty text then: the card's icon).
[[nodiscard]] QString moduleCardImagePath(const std::optional<QString> &imagePath, const QString &moduleKey);

// A Teil number as the pages show it, 1..99.
[[nodiscard]] int moduleTeilNumber(int part);

// How an attempt of the history is drawn.
enum class AttemptTone { Primary, Tertiary, Error, Muted };
// An attempt not yet assessed: still in the offline queue, or held by the server unassessed.
[[nodiscard]] bool isPendingAttempt(const ExerciseAttempt &attempt);
// Whether the running app's offline queue holds this attempt (true without a running app).
[[nodiscard]] bool isQueuedAttempt(const QString &attemptId);
// Muted while pending, else by score: 80 and up primary, below 50 error, between tertiary.
[[nodiscard]] AttemptTone attemptTone(const ExerciseAttempt &attempt);

// The hub's error state: no connection for the network layer's no-internet error, else
// loading failed.
[[nodiscard]] EmptyStateReason::Value moduleHubErrorReason(const std::exception_ptr &error);

// The rules of the module hub and configuration pages, for their QML. Nullable arguments
// come as null/undefined or text.
class VkModulePages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Tone { Primary, Tertiary, Error, Muted };
    Q_ENUM(Tone)

    static VkModulePages *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static int teilNumber(int part) { return moduleTeilNumber(part); }
    Q_INVOKABLE static int progressPercent(int progress);
    Q_INVOKABLE static bool isCompleted(int progress) { return progress > 99; }
    Q_INVOKABLE static QString partCardTitle(const QString &label, const QString &title, const QString &separator);

    // Null or text.
    Q_INVOKABLE static QVariant preferredTeilImagePath(const QVariant &moduleKey, int part, const QString &imagePath);
    Q_INVOKABLE static QString imagePath(const QVariant &imagePath, const QVariant &moduleKey, const QVariant &part);
    Q_INVOKABLE static QVariant fallbackAsset(const QVariant &moduleKey, const QVariant &part);
    Q_INVOKABLE static QString cardImagePath(const QVariant &imagePath, const QString &moduleKey);
    // The module key of a card: the page's key when given and not empty, else the type's id.
    Q_INVOKABLE static QString cardModuleKey(const QVariant &moduleKey, const QString &typeId);

    // The first type of the list with this id, or null (also for an empty id).
    Q_INVOKABLE static QVariant findType(const QVariantList &types, const QString &typeId);

    Q_INVOKABLE static bool isPending(const QVariant &attempt);
    Q_INVOKABLE static int tone(const QVariant &attempt);
    // The attempt's first line while pending: the waiting-to-be-sent text while the offline queue
    // holds it, else the sent text; otherwise its feedback (as it is).
    Q_INVOKABLE static vesk::TextKey attemptTitle(const QVariant &attempt);
    Q_INVOKABLE static QString attemptBadge(const QVariant &attempt);
    // Its date as the pages show it, else its label or raw date, else the unknown-date text.
    Q_INVOKABLE static vesk::TextKey attemptWhen(const QVariant &attempt);
    // "<label>: 2 min 5 s", or an empty text without a duration.
    Q_INVOKABLE static QString attemptDurationLine(const QVariant &attempt, const QString &label);

private:
    using QObject::QObject;
};

} // namespace vesk
