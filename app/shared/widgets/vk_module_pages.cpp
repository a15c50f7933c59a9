/*
 * Decides which picture a module card or part shows and how an attempt of the history reads. The
 * free functions work on typed values and hold most of the decisions; the VkModulePages methods
 * translate for QML, reading loose arguments through optionalText, optionalInt, attemptOf and
 * typeIdOf and returning an invalid QVariant where there is no result. Tone, title and badge of an
 * attempt all ask isPendingAttempt before they use its score or feedback. Only isQueuedAttempt
 * looks beyond its arguments, into the offline queue of the app's container.
 */
#include "shared/widgets/vk_module_pages.h"

#include "core/constants/app_assets.h"
#include "core/network/network_error_l10n.h"
#include "core/providers/provider_container.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/duration_format.h"
#include "shared/models/exercise_type.h"
#include "shared/utils/exercise_progress_stats.h"
#include "shared/utils/module_part_card_title.h"
#include "shared/widgets/vk_app_image_paths.h"

#include <QJSEngine>
#include <QVariantMap>

#include <algorithm>

namespace vesk {

namespace {

// Stands in an attempt's feedback field in place of real feedback. It is compared exactly, so
// "Pending" with a capital would count as feedback.
const QString pendingFeedback = QStringLiteral("pending");

// Folds an empty text into an absent one, so that callers have one case to test. Blanks are not
// trimmed and count as text.
std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

// QML hands nullable texts and numbers as null/undefined or a value.
std::optional<QString> optionalText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // An empty text stays a value here. moduleCardImagePath relies on that: it gives no picture
    // for an empty path but the module's cover for an absent one.
    return value.toString();
}

std::optional<int> optionalInt(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const int number = value.toInt(&ok);
    // A value that does not convert counts as absent. Passing on the 0 that toInt returns would
    // make it a real part number or a duration of no seconds.
    return ok ? std::optional<int>(number) : std::nullopt;
}

// An attempt from QML: the record itself, or an object with its JSON fields (tests, samples).
ExerciseAttempt attemptOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<ExerciseAttempt>())
        return value.value<ExerciseAttempt>();
    // Anything but the record is read as a map. Missing fields become empty texts and a score of
    // 0, so an unsuitable value yields an empty attempt that is not pending, not an error.
    const QVariantMap map = value.toMap();
    ExerciseAttempt attempt;
    attempt.id = map.value(QStringLiteral("id")).toString();
    attempt.date = optionalText(map.value(QStringLiteral("date")));
    attempt.dateLabel = optionalText(map.value(QStringLiteral("dateLabel")));
    attempt.score = map.value(QStringLiteral("score")).toInt();
    attempt.feedback = map.value(QStringLiteral("feedback")).toString();
    attempt.durationSeconds = optionalInt(map.value(QStringLiteral("durationSeconds")));
    return attempt;
}

QString typeIdOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<ExerciseType>())
        return value.value<ExerciseType>().id;
    return value.toMap().value(QStringLiteral("id")).toString();
}

} // namespace

std::optional<QString> resolvePreferredModuleTeilImagePath(
    const std::optional<QString> &moduleKey, int teil, const QString &imagePath)
{
    // The part is limited before the lookup, so 0 asks for part 1; the two resolvers below pass
    // their number on as it is. A key without a picture for the part falls through to the given
    // path.
    if (moduleKey && !moduleKey->isEmpty()) {
        if (const auto picture = AppAssets::moduleTeilImageMt1(*moduleKey, moduleTeilNumber(teil)))
            return picture;
    }
    const QString trimmed = imagePath.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    return std::nullopt;
}

QString resolveModuleImagePath(
    const std::optional<QString> &imagePath, const std::optional<QString> &moduleKey, std::optional<int> teil)
{
    // The order is the reverse of resolvePreferredModuleTeilImagePath: a given path wins over the
    // bundled part picture. A path of blanks counts as none.
    const QString trimmed = imagePath.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    // This return also guards the dereferences of moduleKey further down.
    if (!nonEmpty(moduleKey))
        return AppAssets::moduleImage(QStringLiteral("sprechen"));
    if (teil) {
        if (const auto picture = AppAssets::moduleTeilImageMt1(*moduleKey, *teil))
            return *picture;
    }
    return AppAssets::moduleImage(*moduleKey);
}

std::optional<QString> resolveModuleImageFallbackAsset(const std::optional<QString> &moduleKey, std::optional<int> teil)
{
    // Without a key this gives nothing, where resolveModuleImagePath gives the speaking cover;
    // with one, both take the same last steps.
    if (!nonEmpty(moduleKey))
        return std::nullopt;
    if (teil) {
        if (const auto picture = AppAssets::moduleTeilImageMt1(*moduleKey, *teil))
            return picture;
    }
    return AppAssets::moduleImage(*moduleKey);
}

QString moduleCardImagePath(const std::optional<QString> &imagePath, const QString &moduleKey)
{
    const QString path = imagePath ? *imagePath : AppAssets::moduleImage(moduleKey);
    if (path.isEmpty())
        return {};
    // The cover chosen for an absent path has to pass this test too, so a key whose cover is not
    // among the bundled pictures ends with an empty text.
    if (VkAppImagePaths::isNetworkPath(path) || AppAssets::bundledModuleImages().contains(path))
        return path;
    return {};
}

int moduleTeilNumber(int part)
{
    return std::clamp(part, 1, 99);
}

bool isPendingAttempt(const ExerciseAttempt &attempt)
{
    return attempt.feedback == pendingFeedback;
}

bool isQueuedAttempt(const QString &attemptId)
{
    ProviderContainer *container = appContainer();
    if (!container)
        return true; // nothing to tell it by: as the merge made it
    // The queue is asked anew at each call. VkModulePages has no signal for changes in it, so a
    // text built on this answer stays as it was until QML calls again.
    const auto queue = container->read(offlineSubmitQueueProvider);
    const auto items = queue->loadAll();
    return std::any_of(items.cbegin(), items.cend(),
        [&attemptId](const OfflineSubmitQueueItem &item) { return item.attemptId == attemptId; });
}

AttemptTone attemptTone(const ExerciseAttempt &attempt)
{
    // Has to come before the score tests: a pending attempt with a score of 0 would otherwise be
    // drawn as an error.
    if (isPendingAttempt(attempt))
        return AttemptTone::Muted;
    if (attempt.score >= 80)
        return AttemptTone::Primary;
    // 80 has already left as primary, 49 leaves here, and 50 to 79 remain for tertiary.
    if (attempt.score < 50)
        return AttemptTone::Error;
    return AttemptTone::Tertiary;
}

EmptyStateReason::Value moduleHubErrorReason(const std::exception_ptr &error)
{
    return isNoInternetError(error) ? EmptyStateReason::NoConnection : EmptyStateReason::LoadFailed;
}

// All the rules are static, so the object carries no state; with the engine as its parent it goes
// when the engine goes.
VkModulePages *VkModulePages::create(QQmlEngine *, QJSEngine *engine)
{
    auto *pages = new VkModulePages(engine);
    QJSEngine::setObjectOwnership(pages, QJSEngine::JavaScriptOwnership);
    return pages;
}

int VkModulePages::progressPercent(int progress)
{
    return std::clamp(progress, 0, 100);
}

QString VkModulePages::partCardTitle(const QString &label, const QString &title, const QString &separator)
{
    return modulePartCardTitle(label, title, separator);
}

QVariant VkModulePages::preferredTeilImagePath(const QVariant &moduleKey, int part, const QString &imagePath)
{
    const auto path = resolvePreferredModuleTeilImagePath(optionalText(moduleKey), part, imagePath);
    return path ? QVariant(*path) : QVariant();
}

QString VkModulePages::imagePath(const QVariant &imagePath, const QVariant &moduleKey, const QVariant &part)
{
    return resolveModuleImagePath(optionalText(imagePath), optionalText(moduleKey), optionalInt(part));
}

QVariant VkModulePages::fallbackAsset(const QVariant &moduleKey, const QVariant &part)
{
    const auto path = resolveModuleImageFallbackAsset(optionalText(moduleKey), optionalInt(part));
    return path ? QVariant(*path) : QVariant();
}

QString VkModulePages::cardImagePath(const QVariant &imagePath, const QString &moduleKey)
{
    return moduleCardImagePath(optionalText(imagePath), moduleKey);
}

QString VkModulePages::cardModuleKey(const QVariant &moduleKey, const QString &typeId)
{
    const auto key = nonEmpty(optionalText(moduleKey));
    return key ? *key : typeId;
}

QVariant VkModulePages::findType(const QVariantList &types, const QString &typeId)
{
    // typeIdOf gives an empty text for an entry without an id, so an empty id would match the
    // first such entry.
    if (typeId.isEmpty())
        return {};
    const auto found
        = std::find_if(types.cbegin(), types.cend(), [&](const QVariant &type) { return typeIdOf(type) == typeId; });
    // The entry is returned in the form it came in, record or object.
    return found == types.cend() ? QVariant() : *found;
}

bool VkModulePages::isPending(const QVariant &attempt)
{
    return isPendingAttempt(attemptOf(attempt));
}

int VkModulePages::tone(const QVariant &attempt)
{
    // The two enums are matched name by name, so their orders need not agree. Without a default
    // label, compilers can warn when a new AttemptTone is not handled here.
    switch (attemptTone(attemptOf(attempt))) {
    case AttemptTone::Primary:
        return Primary;
    case AttemptTone::Tertiary:
        return Tertiary;
    case AttemptTone::Error:
        return Error;
    case AttemptTone::Muted:
        break;
    }
    return Muted;
}

TextKey VkModulePages::attemptTitle(const QVariant &attempt)
{
    const ExerciseAttempt record = attemptOf(attempt);
    if (!isPendingAttempt(record))
        return TextKey::plain(record.feedback);
    // "Pending" is also what the server says of a text it holds and has not yet assessed: only
    // what the offline queue still holds waits to be sent.
    return isQueuedAttempt(record.id) ? TextKey(QT_TRID_NOOP("moduleConfigAttemptPending"))
                                      : TextKey(QT_TRID_NOOP("moduleConfigAttemptSent"));
}

QString VkModulePages::attemptBadge(const QVariant &attempt)
{
    const ExerciseAttempt record = attemptOf(attempt);
    // The ellipsis keeps an unassessed attempt from showing its placeholder score. A real score is
    // printed unclamped: 105 gives "105%".
    return isPendingAttempt(record) ? QStringLiteral("…") : QString::number(record.score) + QLatin1Char('%');
}

TextKey VkModulePages::attemptWhen(const QVariant &attempt)
{
    const ExerciseAttempt record = attemptOf(attempt);
    const QString when = ExerciseProgressStats::formatWhen(record.date, record.dateLabel, QString());
    // QT_TRID_NOOP only marks the id for the translation tools and returns it unchanged. A known
    // date is finished text and so goes in as plain.
    return when.isEmpty() ? TextKey(QT_TRID_NOOP("moduleConfigUnknownDate")) : TextKey::plain(when);
}

QString VkModulePages::attemptDurationLine(const QVariant &attempt, const QString &label)
{
    const ExerciseAttempt record = attemptOf(attempt);
    // Just an absent duration drops the line; 0 seconds is a value and is still formatted.
    if (!record.durationSeconds)
        return {};
    return label + QStringLiteral(": ") + formatDuration(*record.durationSeconds);
}

} // namespace vesk
