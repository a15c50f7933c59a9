#include "features/vocab/data/mappers/vocab_json_mapper.h"

#include "features/vocab/utils/vocab_text.h"
#include "shared/utils/iso_date_time.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/json_values.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace vesk {

namespace {

// The value's text form, trimmed; none for null, missing or empty.
std::optional<QString> str(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    QString text = json::textOf(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> text(const QJsonValue &value, const std::function<QString(const QString &)> &transform)
{
    auto result = str(value);
    if (result)
        *result = transform(*result);
    return result;
}

QString toLower(const QString &text)
{
    return text.toLower();
}

// Text form of a present value; "" when missing or null.
QString plainText(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined() ? QString() : json::textOf(value);
}

int number(const QJsonObject &json, const QString &key)
{
    const auto value = json::present(json, key);
    if (!value)
        return 0;
    if (!value->isDouble())
        throw json::JsonFormatError(QStringLiteral("Vocab JSON: \"%1\" is not a number").arg(key));
    return json::truncatedInt(*value).value_or(0);
}

VocabSense senseFromJson(const QJsonObject &json)
{
    VocabSense sense;
    sense.sortOrder = number(json, QStringLiteral("sortOrder"));
    const auto capitalized
        = [&json](const char *key) { return text(json.value(QLatin1String(key)), VocabText::capitalize); };
    sense.meaningFr = capitalized("meaningFr").value_or(QString());
    sense.meaningEn = capitalized("meaningEn");
    sense.exampleDe = capitalized("exampleDe").value_or(QString());
    sense.exampleFr = capitalized("exampleFr");
    sense.exampleEn = capitalized("exampleEn");
    sense.noteFr = capitalized("noteFr");
    sense.noteEn = capitalized("noteEn");
    sense.localized = json.contains(QStringLiteral("meaning"));
    sense.meaning = capitalized("meaning");
    sense.exampleGloss = capitalized("exampleGloss");
    sense.note = capitalized("note");
    return sense;
}

QString personKey(const QString &rawKey)
{
    const QString key = rawKey.trimmed();
    if (key == QLatin1String("Sie"))
        return key;
    static const QRegularExpression separators(QStringLiteral("[\\s/]+"));
    QString normal = key;
    normal.replace(separators, QStringLiteral("_"));
    normal = normal.toLower();
    normal.replace(QStringLiteral("sie_sie"), QStringLiteral("sie_Sie"));
    return normal;
}

VocabConjugation::Table tableFromJson(const QJsonValue &value)
{
    VocabConjugation::Table table;
    if (!value.isObject())
        return table;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        table.append({personKey(it.key()), VocabText::lowerFirst(json::textOf(it.value()))});
    std::stable_sort(table.begin(), table.end(),
        [](const auto &a, const auto &b) { return VocabText::personRank(a.first) < VocabText::personRank(b.first); });
    return table;
}

QList<VocabEntry> entryList(const QJsonValue &value)
{
    QList<VocabEntry> entries;
    for (const auto &element : value.toArray()) {
        if (element.isObject())
            entries.append(VocabJsonMapper::entryFromJson(element.toObject()));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const VocabEntry &a, const VocabEntry &b) {
        return VocabText::sortKey(a.lemma) < VocabText::sortKey(b.lemma);
    });
    return entries;
}

std::optional<QDateTime> periodDate(const QJsonObject &period, const QString &key)
{
    const auto value = str(period.value(key));
    return value ? parseIsoDateTime(*value) : std::nullopt;
}

} // namespace

VocabConjugation VocabJsonMapper::conjugationFromJson(const QJsonObject &json)
{
    return VocabConjugation{
        .praesens = tableFromJson(json.value(QStringLiteral("praesens"))),
        .praeteritum = tableFromJson(json.value(QStringLiteral("praeteritum"))),
        .perfekt = tableFromJson(json.value(QStringLiteral("perfekt"))),
        .konjunktivIi = tableFromJson(json.value(QStringLiteral("konjunktiv_ii"))),
        .imperativ = tableFromJson(json.value(QStringLiteral("imperativ"))),
    };
}

VocabEntry VocabJsonMapper::entryFromJson(const QJsonObject &json)
{
    VocabEntry entry;
    for (const auto &element : json.value(QStringLiteral("senses")).toArray()) {
        if (element.isObject())
            entry.senses.append(senseFromJson(element.toObject()));
    }
    std::stable_sort(entry.senses.begin(), entry.senses.end(),
        [](const VocabSense &a, const VocabSense &b) { return a.sortOrder < b.sortOrder; });
    if (const QJsonValue conjugation = json.value(QStringLiteral("conjugation")); conjugation.isObject())
        entry.conjugation = conjugationFromJson(conjugation.toObject());

    const QJsonValue pos = json.value(QStringLiteral("pos"));
    entry.pos = pos.isUndefined() ? VocabPos::Other : vocabPosFromId(json::textOf(pos));
    entry.gender = str(json.value(QStringLiteral("gender")));
    entry.id = plainText(json.value(QStringLiteral("id")));
    entry.lemma = VocabText::lemma(plainText(json.value(QStringLiteral("lemma"))), entry.pos == VocabPos::Noun);
    if (entry.pos == VocabPos::Noun)
        entry.article = VocabText::article(str(json.value(QStringLiteral("article"))), entry.gender);
    entry.plural = text(json.value(QStringLiteral("plural")), VocabText::capitalize);
    entry.cefrLevel
        = text(json.value(QStringLiteral("cefrLevel")), [](const QString &level) { return level.toUpper(); });
    entry.auxiliary = text(json.value(QStringLiteral("auxiliary")), toLower);

    const QJsonValue separable = json.value(QStringLiteral("separable"));
    if (separable.isBool())
        entry.separable = separable.toBool();
    else if (!separable.isNull() && !separable.isUndefined())
        throw json::JsonFormatError(QStringLiteral("Vocab JSON: \"separable\" is not a boolean"));

    entry.partizipIi = text(json.value(QStringLiteral("partizipIi")), VocabText::lowerFirst);
    entry.comparative = text(json.value(QStringLiteral("comparative")), VocabText::lowerFirst);
    entry.superlative = text(json.value(QStringLiteral("superlative")), VocabText::lowerFirst);
    entry.governsCase = text(json.value(QStringLiteral("governsCase")), toLower);
    if (const QJsonValue status = json.value(QStringLiteral("progressStatus")); !status.isUndefined())
        entry.progressStatus = vocabStatusFromId(json::textOf(status));
    return entry;
}

VocabOfTheWeek VocabJsonMapper::weekFromJson(const QJsonObject &json)
{
    VocabOfTheWeek week;
    week.modelltestNumber = number(json, QStringLiteral("modelltestNumber"));
    week.title = plainText(json.value(QStringLiteral("title")));
    if (const QJsonValue period = json.value(QStringLiteral("period")); period.isObject()) {
        week.periodStart = periodDate(period.toObject(), QStringLiteral("start"));
        week.periodEnd = periodDate(period.toObject(), QStringLiteral("end"));
    }
    week.nouns = entryList(json.value(QStringLiteral("nouns")));
    week.verbs = entryList(json.value(QStringLiteral("verbs")));
    week.adjectives = entryList(json.value(QStringLiteral("adjectives")));
    week.adverbs = entryList(json.value(QStringLiteral("adverbs")));
    week.prepositions = entryList(json.value(QStringLiteral("prepositions")));
    return week;
}

} // namespace vesk
