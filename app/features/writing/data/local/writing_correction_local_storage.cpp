#include "features/writing/data/local/writing_correction_local_storage.h"

#include "core/storage/ordered_json_object.h"
#include "vesk/platform/preferences.h"

#include <exception>

namespace vesk {

namespace {

// A correction result's members in their stored order, its diff parts' and items' too.
const ordered_json::Layout &resultLayout()
{
    static const ordered_json::Layout diffPart{{QStringLiteral("op"), QStringLiteral("text")}};
    static const ordered_json::Layout item{{QStringLiteral("original"), QStringLiteral("corrected"),
        QStringLiteral("explanation"), QStringLiteral("errorType")}};
    static const ordered_json::Layout result{
        {QStringLiteral("attemptId"), QStringLiteral("exerciseId"), QStringLiteral("status"), QStringLiteral("score"),
            QStringLiteral("feedback"), QStringLiteral("originalText"), QStringLiteral("correctedText"),
            QStringLiteral("diff"), QStringLiteral("corrections"), QStringLiteral("durationSeconds"),
            QStringLiteral("pointsAddressed")},
        {{QStringLiteral("diff"), &diffPart}, {QStringLiteral("corrections"), &item}}};
    return result;
}

} // namespace

namespace {

template <typename V> V *valueOf(QList<std::pair<QString, V>> &entries, const QString &key)
{
    for (auto &entry : entries) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

template <typename V> void putEntry(QList<std::pair<QString, V>> &entries, const QString &key, V value)
{
    if (V *stored = valueOf(entries, key))
        *stored = std::move(value);
    else
        entries.append({key, std::move(value)});
}

} // namespace

WritingCorrectionLocalStorage::WritingCorrectionLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

std::optional<WritingCorrectionResult> WritingCorrectionLocalStorage::getCorrection(
    const QString &attemptId, const QString &teilId) const
{
    auto entries = readAll();
    const Attempts *attempts = valueOf(entries, teilId);
    if (!attempts)
        return std::nullopt;
    for (const auto &[id, result] : *attempts) {
        if (id == attemptId)
            return result;
    }
    return std::nullopt;
}

void WritingCorrectionLocalStorage::saveCorrection(
    const QString &attemptId, const WritingCorrectionResult &result, const QString &teilId)
{
    auto entries = readAll();
    Attempts attempts;
    if (const Attempts *stored = valueOf(entries, teilId))
        attempts = *stored;
    putEntry(attempts, attemptId, result);
    putEntry(entries, teilId, attempts);
    writeAll(entries);
}

void WritingCorrectionLocalStorage::clearAll()
{
    m_preferences.get().remove(storageKey);
}

WritingCorrectionLocalStorage::Entries WritingCorrectionLocalStorage::readAll() const
{
    const auto text = m_preferences.get().getString(storageKey);
    if (!text || text->isEmpty())
        return {};
    const auto teils = ordered_json::parseObject(text->toUtf8());
    if (!teils)
        return {};
    Entries entries;
    try {
        for (const auto &teil : *teils) {
            // Members that are not objects are skipped at both levels.
            const auto inner = ordered_json::parseObject(teil.json);
            if (!inner)
                continue;
            Attempts attempts;
            for (const auto &attempt : *inner) {
                const auto value = ordered_json::parseValue(attempt.json);
                if (!value || !value->isObject())
                    continue;
                attempts.append({attempt.key, WritingCorrectionResult::fromJson(value->toObject())});
            }
            entries.append({teil.key, attempts});
        }
    } catch (const std::exception &) {
        return {};
    }
    return entries;
}

void WritingCorrectionLocalStorage::writeAll(const Entries &entries)
{
    ordered_json::Members teils;
    for (const auto &[teilId, attempts] : entries) {
        ordered_json::Members inner;
        for (const auto &[attemptId, result] : attempts)
            ordered_json::put(inner, attemptId, ordered_json::valueText(result.toJson(), resultLayout()));
        ordered_json::put(teils, teilId, ordered_json::objectText(inner));
    }
    m_preferences.get().setString(storageKey, QString::fromUtf8(ordered_json::objectText(teils)));
}

} // namespace vesk
