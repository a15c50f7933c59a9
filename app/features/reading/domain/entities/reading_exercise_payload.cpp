#include "features/reading/domain/entities/reading_exercise_payload.h"

#include "shared/utils/json_values.h"

#include <QJsonArray>

namespace vesk {

namespace {

const QString kTextTitle = QStringLiteral("textTitle");
const QString kEmailMcq = QStringLiteral("emailMcq");
const QString kSituationAnnouncement = QStringLiteral("situationAnnouncement");

ReadingTeilSlot readSlot(const QJsonObject &element, int position)
{
    QString id;
    if (const auto source
        = json::firstPresent(element, {QStringLiteral("id"), QStringLiteral("teilId"), QStringLiteral("teil_id")}))
        id = json::textOf(*source);
    if (id.isEmpty())
        id = QString::number(position);

    std::optional<QString> kind = json::readOptionalString(element, QStringLiteral("kind"));
    if (kind)
        kind = kind->trimmed().toLower();

    const auto kindIs = [&kind](std::initializer_list<const char *> names) {
        if (!kind)
            return false;
        for (const char *name : names) {
            if (*kind == QLatin1String(name))
                return true;
        }
        return false;
    };
    // A "questions" key decides before the Teil 3 names do.
    if (kindIs({"emailmcq", "email_mcq", "mcq"}) || element.contains(QStringLiteral("questions")))
        return ReadingTeilSlot::emailMcq(id, ReadingTeil2::fromJson(element));
    if (kindIs({"situationannouncement", "situation_announcement", "situation"})
        || element.contains(QStringLiteral("situations")))
        return ReadingTeilSlot::situationAnnouncement(id, ReadingTeil3::fromJson(element));
    return ReadingTeilSlot::textTitle(id, ReadingTeil1::fromJson(element));
}

QJsonObject teilJson(const ReadingTeilSlot &slot)
{
    return std::visit([](const auto &teil) { return teil.toJson(); }, slot.data);
}

const QString &kindName(ReadingTeilKind kind)
{
    switch (kind) {
    case ReadingTeilKind::EmailMcq:
        return kEmailMcq;
    case ReadingTeilKind::SituationAnnouncement:
        return kSituationAnnouncement;
    case ReadingTeilKind::TextTitle:
        break;
    }
    return kTextTitle;
}

} // namespace

ReadingTeilSlot ReadingTeilSlot::textTitle(QString id, ReadingTeil1 teil)
{
    return ReadingTeilSlot{std::move(id), std::move(teil)};
}

ReadingTeilSlot ReadingTeilSlot::emailMcq(QString id, ReadingTeil2 teil)
{
    return ReadingTeilSlot{std::move(id), std::move(teil)};
}

ReadingTeilSlot ReadingTeilSlot::situationAnnouncement(QString id, ReadingTeil3 teil)
{
    return ReadingTeilSlot{std::move(id), std::move(teil)};
}

ReadingExercisePayload parseReadingExercisePayload(const QJsonObject &json)
{
    ReadingExercisePayload payload;
    payload.contentRevision = json::readString(json, QStringLiteral("contentRevision"));
    payload.issuedAt = json::readString(json, QStringLiteral("issuedAt"));

    const QJsonValue teile = json.value(QStringLiteral("teile"));
    if (teile.isArray() && !teile.toArray().isEmpty()) {
        int position = 0;
        for (const auto &element : teile.toArray()) {
            ++position; // skipped elements still count
            if (element.isObject())
                payload.teile.append(readSlot(element.toObject(), position));
        }
        return payload;
    }

    if (const QJsonValue teil1 = json.value(QStringLiteral("teil1")); teil1.isObject())
        payload.teile.append(ReadingTeilSlot::textTitle(QStringLiteral("1"), ReadingTeil1::fromJson(teil1.toObject())));
    if (const QJsonValue teil2 = json.value(QStringLiteral("teil2")); teil2.isObject())
        payload.teile.append(ReadingTeilSlot::emailMcq(QStringLiteral("2"), ReadingTeil2::fromJson(teil2.toObject())));
    if (const QJsonValue teil3 = json.value(QStringLiteral("teil3")); teil3.isObject())
        payload.teile.append(
            ReadingTeilSlot::situationAnnouncement(QStringLiteral("3"), ReadingTeil3::fromJson(teil3.toObject())));
    return payload;
}

QJsonObject serializeReadingExercisePayload(const ReadingExercisePayload &payload)
{
    QJsonObject result{
        {QStringLiteral("contentRevision"), payload.contentRevision},
        {QStringLiteral("issuedAt"), payload.issuedAt},
    };
    QJsonArray teile;
    for (const auto &slot : payload.teile) {
        const QJsonObject teil = teilJson(slot);
        QJsonObject element{{QStringLiteral("id"), slot.id}, {QStringLiteral("kind"), kindName(slot.kind())}};
        for (auto it = teil.begin(); it != teil.end(); ++it)
            element.insert(it.key(), it.value());
        teile.append(element);

        // Older readers look for the classic three Teile under fixed keys.
        if (slot.id == QLatin1String("1") && slot.kind() == ReadingTeilKind::TextTitle)
            result.insert(QStringLiteral("teil1"), teil);
        else if (slot.id == QLatin1String("2") && slot.kind() == ReadingTeilKind::EmailMcq)
            result.insert(QStringLiteral("teil2"), teil);
        else if (slot.id == QLatin1String("3") && slot.kind() == ReadingTeilKind::SituationAnnouncement)
            result.insert(QStringLiteral("teil3"), teil);
    }
    result.insert(QStringLiteral("teile"), teile);
    return result;
}

ReadingExercisePayload ReadingExercisePayload::fromJson(const QJsonObject &json)
{
    return parseReadingExercisePayload(json);
}

QJsonObject ReadingExercisePayload::toJson() const
{
    return serializeReadingExercisePayload(*this);
}

ReadingExercisePayload ReadingExercisePayload::classic(ReadingTeil1 teil1, ReadingTeil2 teil2, ReadingTeil3 teil3)
{
    return ReadingExercisePayload{
        QStringLiteral("product-tour-lesen"),
        QStringLiteral("2026-01-01T00:00:00Z"),
        {ReadingTeilSlot::textTitle(QStringLiteral("1"), std::move(teil1)),
            ReadingTeilSlot::emailMcq(QStringLiteral("2"), std::move(teil2)),
            ReadingTeilSlot::situationAnnouncement(QStringLiteral("3"), std::move(teil3))},
    };
}

std::optional<ReadingTeilSlot> ReadingExercisePayload::slotById(const QString &slotId) const
{
    for (const auto &slot : teile) {
        if (slot.id == slotId)
            return slot;
    }
    return std::nullopt;
}

} // namespace vesk
