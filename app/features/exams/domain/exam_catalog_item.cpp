/*
 * Gives catalogue items and module groups their text form, their hashes and the values QML reads.
 * The enum names serve both the text form and the source and status properties, so renaming one
 * also changes what QML sees. A group builds its text and its hash from those of its items.
 */
#include "features/exams/domain/exam_catalog_item.h"

#include "shared/models/model_text.h"

#include <QHashFunctions>
#include <QStringList>

namespace vesk {

namespace {

QString dateText(const std::optional<QDateTime> &time)
{
    return time ? time->toString(Qt::ISODateWithMs) : QStringLiteral("null");
}

} // namespace

// No default label, so a compiler can point out an enumerator without a name; a value outside the
// enum gives an empty string.
QString examItemStatusName(ExamItemStatus status)
{
    switch (status) {
    case ExamItemStatus::neverOpened:
        return QStringLiteral("neverOpened");
    case ExamItemStatus::inProgress:
        return QStringLiteral("inProgress");
    case ExamItemStatus::completed:
        return QStringLiteral("completed");
    }
    return {};
}

QString examItemSourceName(ExamItemSource source)
{
    switch (source) {
    case ExamItemSource::officialVesk:
        return QStringLiteral("officialVesk");
    case ExamItemSource::kolvani:
        return QStringLiteral("kolvani");
    }
    return {};
}

QString ExamCatalogItem::toString() const
{
    using model_text::field;
    return model_text::record(QStringLiteral("ExamCatalogItem"),
        {field("id", id), field("moduleId", moduleId), field("modelltestId", modelltestId), field("teilId", teilId),
            field("title", title), field("source", examItemSourceName(source)),
            field("status", examItemStatusName(status)), field("scorePercent", scorePercent),
            field("lastAttemptAt", dateText(lastAttemptAt)), field("durationMinutes", durationMinutes),
            field("isOfficial", isOfficial), field("imagePath", imagePath)});
}

// QML has no type for std::optional, so the optional fields are exposed through a QVariant, unlike
// the plain members.
QVariant ExamCatalogItem::qmlScorePercent() const
{
    return model_text::variant(scorePercent);
}

QVariant ExamCatalogItem::qmlLastAttemptAt() const
{
    return model_text::variant(lastAttemptAt);
}

// The score is hashed together with whether it exists, so a missing score and a real -1 do not
// feed in the same values. A field added to the struct joins the defaulted comparison by itself,
// but has to be added here by hand.
size_t qHash(const ExamCatalogItem &item, size_t seed) noexcept
{
    return qHashMulti(seed, item.id, item.moduleId, item.modelltestId, item.teilId, item.title,
        static_cast<int>(item.source), static_cast<int>(item.status), item.scorePercent.value_or(-1),
        item.scorePercent.has_value(), dateText(item.lastAttemptAt), item.durationMinutes, item.isOfficial,
        item.imagePath);
}

QString ExamModuleGroup::toString() const
{
    QStringList items;
    for (const ExamCatalogItem &item : m_items)
        items.append(item.toString());
    return model_text::record(QStringLiteral("ExamModuleGroup"),
        {model_text::field("moduleId", m_moduleId),
            QStringLiteral("items: [") + items.join(QStringLiteral(", ")) + QLatin1Char(']')});
}

// The module id's hash seeds the hash of the items. The range hash depends on order, in line with
// the list comparison: the same items in another order make a different group.
size_t qHash(const ExamModuleGroup &group, size_t seed) noexcept
{
    return qHashRange(group.items().cbegin(), group.items().cend(), qHash(group.moduleId(), seed));
}

} // namespace vesk
