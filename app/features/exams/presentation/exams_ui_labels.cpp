/*
 * Maps the catalogue's enums, module keys and items to text keys, icon names and the plain names
 * QML uses. The overloads taking names or a QVariant first convert their argument through the
 * FromName functions or itemOf(), then call the typed overload, so each text is chosen in one
 * place. What cannot be converted ends as an empty key or list, apart from the view-only case in
 * ctaLabel().
 */
#include "features/exams/presentation/exams_ui_labels.h"

#include "features/exams/utils/exams_module_navigation.h"

#include <QJSEngine>

namespace vesk {

namespace {

// The spaces belong to the text, because QML joins the parts as they stand.
const QString separator = QStringLiteral(" \u00b7 ");

std::optional<ExamCatalogItem> itemOf(const QVariant &value)
{
    if (!value.canConvert<ExamCatalogItem>())
        return std::nullopt;
    return value.value<ExamCatalogItem>();
}

} // namespace

// Searches the enum values for the one whose examItemStatusName() equals the text, so both
// directions share one set of names. A new status must be added to this list, or its name will not
// be found here. The comparison is case-sensitive.
std::optional<ExamItemStatus> examItemStatusFromName(const QString &name)
{
    for (const ExamItemStatus status :
        {ExamItemStatus::neverOpened, ExamItemStatus::inProgress, ExamItemStatus::completed}) {
        if (examItemStatusName(status) == name)
            return status;
    }
    return std::nullopt;
}

// Works like examItemStatusFromName(). In selectSource() the empty result means All, so an unknown
// name shows every source.
std::optional<ExamItemSource> examItemSourceFromName(const QString &name)
{
    for (const ExamItemSource source : {ExamItemSource::officialVesk, ExamItemSource::kolvani}) {
        if (examItemSourceName(source) == name)
            return source;
    }
    return std::nullopt;
}

QString examSortName(ExamSort sort)
{
    // There is no default branch, so compilers that check enum switches can report a missing
    // value. The return after the switch serves values outside the enum.
    switch (sort) {
    case ExamSort::recent:
        return QStringLiteral("recent");
    case ExamSort::name:
        return QStringLiteral("name");
    case ExamSort::score:
        return QStringLiteral("score");
    case ExamSort::todo:
        return QStringLiteral("todo");
    }
    return {};
}

std::optional<ExamSort> examSortFromName(const QString &name)
{
    for (const ExamSort sort : {ExamSort::recent, ExamSort::name, ExamSort::score, ExamSort::todo}) {
        if (examSortName(sort) == name)
            return sort;
    }
    return std::nullopt;
}

ExamsUiLabels *ExamsUiLabels::create(QQmlEngine *, QJSEngine *engine)
{
    // The constructor is private, so the instance is made here. With the engine as parent it is
    // destroyed along with it, and the parent also keeps the garbage collector from deleting it
    // earlier.
    auto *labels = new ExamsUiLabels(engine);
    QJSEngine::setObjectOwnership(labels, QJSEngine::JavaScriptOwnership);
    return labels;
}

TextKey ExamsUiLabels::moduleName(const QString &moduleKey)
{
    if (moduleKey == ExamsModuleNavigation::horen)
        return TextKey(QT_TRID_NOOP("examsModuleHoren"));
    if (moduleKey == ExamsModuleNavigation::lesen)
        return TextKey(QT_TRID_NOOP("examsModuleLesen"));
    if (moduleKey == ExamsModuleNavigation::sprachbausteine)
        return TextKey(QT_TRID_NOOP("examsModuleSprachbausteine"));
    if (moduleKey == ExamsModuleNavigation::schreiben)
        return TextKey(QT_TRID_NOOP("examsModuleSchreiben"));
    if (moduleKey == ExamsModuleNavigation::sprechenTeile)
        return TextKey(QT_TRID_NOOP("examsModuleSprechen"));
    // A plain key passes the text through without a translation, so an unfamiliar module still
    // gets a visible heading.
    return TextKey::plain(moduleKey);
}

TextKey ExamsUiLabels::statusLabel(ExamItemStatus status)
{
    switch (status) {
    case ExamItemStatus::neverOpened:
        return TextKey(QT_TRID_NOOP("examsStatusNeverOpened"));
    case ExamItemStatus::inProgress:
        return TextKey(QT_TRID_NOOP("examsStatusInProgress"));
    case ExamItemStatus::completed:
        return TextKey(QT_TRID_NOOP("examsStatusCompleted"));
    }
    return {};
}

TextKey ExamsUiLabels::sourceLabel(ExamItemSource source)
{
    switch (source) {
    case ExamItemSource::officialVesk:
        return TextKey(QT_TRID_NOOP("examsSourceOfficial"));
    case ExamItemSource::kolvani:
        return TextKey(QT_TRID_NOOP("examsSourceKolvani"));
    }
    return {};
}

TextKey ExamsUiLabels::sortLabel(ExamSort sort)
{
    switch (sort) {
    case ExamSort::recent:
        return TextKey(QT_TRID_NOOP("examsSortRecent"));
    case ExamSort::name:
        return TextKey(QT_TRID_NOOP("examsSortName"));
    case ExamSort::score:
        return TextKey(QT_TRID_NOOP("examsSortScore"));
    case ExamSort::todo:
        return TextKey(QT_TRID_NOOP("examsSortTodo"));
    }
    return {};
}

TextKey ExamsUiLabels::ctaLabel(ExamItemStatus status, const QString &moduleKey)
{
    // Tested before the status, so a view-only module says "view" even when its item is completed
    // or in progress. The overload taking a status name relies on this order.
    if (ExamsComposeRules::isViewOnly(moduleKey))
        return TextKey(QT_TRID_NOOP("examsCtaView"));
    switch (status) {
    case ExamItemStatus::completed:
        return TextKey(QT_TRID_NOOP("examsCtaRetry"));
    case ExamItemStatus::inProgress:
        return TextKey(QT_TRID_NOOP("examsCtaResume"));
    case ExamItemStatus::neverOpened:
        return TextKey(QT_TRID_NOOP("examsCtaStart"));
    }
    return {};
}

TextKey ExamsUiLabels::whenLabel(const ExamCatalogItem &item)
{
    if (!item.lastAttemptAt)
        return TextKey(QT_TRID_NOOP("examsWhenOpen"));
    // date() of the time as parsed: "…T23:30:00Z" stays on its own day in every local zone.
    const QDate day = item.lastAttemptAt->date();
    // Each number is padded to two digits with zeros: 3 July becomes "03.07". The year is left
    // out, so attempts a year apart look the same. The text is plain because it holds only digits
    // and a dot.
    return TextKey::plain(
        QStringLiteral("%1.%2").arg(day.day(), 2, 10, QLatin1Char('0')).arg(day.month(), 2, 10, QLatin1Char('0')));
}

QList<TextKey> ExamsUiLabels::itemMeta(const ExamCatalogItem &item)
{
    QList<TextKey> parts;
    // The separator is added together with the duration, so it never stands alone: 30 minutes
    // gives three keys (duration, " · ", source), 0 gives the source only.
    if (item.durationMinutes > 0) {
        parts.append(TextKey(QT_TRID_NOOP("examsDurationMinutes"), {QString::number(item.durationMinutes)}));
        parts.append(TextKey::plain(separator));
    }
    parts.append(sourceLabel(item.source));
    return parts;
}

QString ExamsUiLabels::moduleIcon(const QString &moduleKey)
{
    // Checks the same five module keys as moduleName(); a new module needs a branch in both, or it
    // falls back to its raw key and the general icon.
    if (moduleKey == ExamsModuleNavigation::horen)
        return QStringLiteral("headphones");
    if (moduleKey == ExamsModuleNavigation::lesen)
        return QStringLiteral("menu_book");
    if (moduleKey == ExamsModuleNavigation::sprachbausteine)
        return QStringLiteral("spellcheck");
    if (moduleKey == ExamsModuleNavigation::schreiben)
        return QStringLiteral("mode_edit_outline");
    if (moduleKey == ExamsModuleNavigation::sprechenTeile)
        return QStringLiteral("mic_none");
    return QStringLiteral("assignment");
}

TextKey ExamsUiLabels::statusLabel(const QString &statusName)
{
    const auto status = examItemStatusFromName(statusName);
    // Dereferencing the status selects the enum overload; the same pattern serves the source and
    // sort forms below.
    return status ? statusLabel(*status) : TextKey();
}

TextKey ExamsUiLabels::sourceLabel(const QString &sourceName)
{
    const auto source = examItemSourceFromName(sourceName);
    return source ? sourceLabel(*source) : TextKey();
}

TextKey ExamsUiLabels::sortLabel(const QString &sortName)
{
    const auto sort = examSortFromName(sortName);
    return sort ? sortLabel(*sort) : TextKey();
}

TextKey ExamsUiLabels::ctaLabel(const QString &statusName, const QString &moduleKey)
{
    const auto status = examItemStatusFromName(statusName);
    // An unknown status gives up only when the label would depend on it; a view-only module gets
    // its label regardless.
    if (!status && !ExamsComposeRules::isViewOnly(moduleKey))
        return {};
    // neverOpened is a mere filler here: it is used only when the name was unknown, and then the
    // module is view-only, so the typed overload returns before looking at the status.
    return ctaLabel(status.value_or(ExamItemStatus::neverOpened), moduleKey);
}

TextKey ExamsUiLabels::whenLabel(const QVariant &item)
{
    // itemOf() is empty for a value that holds no catalogue item. That gives an empty key, which
    // differs from the "open" text of an item without an attempt.
    const auto record = itemOf(item);
    return record ? whenLabel(*record) : TextKey();
}

QVariantList ExamsUiLabels::itemMeta(const QVariant &item)
{
    const auto record = itemOf(item);
    // The typed list has to be wrapped by textKeyList(), since QML gets each key as a QVariant.
    return record ? textKeyList(itemMeta(*record)) : QVariantList();
}

// Keeps the order and the number of keys, which matters because the reader joins them one after
// another, separators included. An empty input gives an empty list.
QVariantList textKeyList(const QList<TextKey> &keys)
{
    QVariantList list;
    list.reserve(keys.size());
    for (const TextKey &key : keys)
        list.append(QVariant::fromValue(key));
    return list;
}

} // namespace vesk
