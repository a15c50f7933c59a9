#include "features/vocab/data/mappers/vocab_json_mapper.h"

#include "features/vocab/utils/vocab_text.h"
#include "shared/utils/json_values.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace vesk {

namespace {

// The value's text form, trimmed; none for null, missing or empty.
std::optional<QString> str(const QJsonValue &value)
{
    const QString text = json::looseText(value).trimmed();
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

// Any number truncated (0 beyond the range of int); a present value that is no number throws.
int number(const QJsonObject &json, const QString &key)
{
    const auto value = json::present(json, key);
    if (!value)
        return 0;
    if (!value->isDouble())
        json::throwType(key, "a number");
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
    for (const auto &entry : json::looseObjects(value))
        entries.append(VocabJsonMapper::entryFromJson(entry));
    std::stable_sort(entries.begin(), entries.end(), [](const VocabEntry &a, const VocabEntry &b) {
        return VocabText::sortKey(a.lemma) < VocabText::sortKey(b.lemma);
    });
    return entries;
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
    for (const auto &sense : json::looseObjects(json.value(QStringLiteral("senses"))))
        entry.senses.append(senseFromJson(sense));
    std::stable_sort(entry.senses.begin(), entry.senses.end(),
        [](const VocabSense &a, const VocabSense &b) { return a.sortOrder < b.sortOrder; });
    if (const QJsonValue conjugation = json.value(QStringLiteral("conjugation")); conjugation.isObject())
        entry.conjugation = conjugationFromJson(conjugation.toObject());

    const QJsonValue pos = json.value(QStringLiteral("pos"));
    entry.pos = pos.isUndefined() ? VocabPos::Other : vocabPosFromId(json::textOf(pos));
    entry.gender = str(json.value(QStringLiteral("gender")));
    entry.id = json::looseText(json.value(QStringLiteral("id")));
    entry.lemma = VocabText::lemma(json::looseText(json.value(QStringLiteral("lemma"))), entry.pos == VocabPos::Noun);
    if (entry.pos == VocabPos::Noun)
        entry.article = VocabText::article(str(json.value(QStringLiteral("article"))), entry.gender);
    entry.plural = text(json.value(QStringLiteral("plural")), VocabText::capitalize);
    entry.cefrLevel
        = text(json.value(QStringLiteral("cefrLevel")), [](const QString &level) { return level.toUpper(); });
    entry.auxiliary = text(json.value(QStringLiteral("auxiliary")), toLower);

    if (json::present(json, QStringLiteral("separable")))
        entry.separable = json::readBool(json, QStringLiteral("separable"));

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
    week.title = json::looseText(json.value(QStringLiteral("title")));
    if (const QJsonValue period = json.value(QStringLiteral("period")); period.isObject()) {
        week.periodStart = json::looseDate(period.toObject().value(QStringLiteral("start")));
        week.periodEnd = json::looseDate(period.toObject().value(QStringLiteral("end")));
    }
    week.nouns = entryList(json.value(QStringLiteral("nouns")));
    week.verbs = entryList(json.value(QStringLiteral("verbs")));
    week.adjectives = entryList(json.value(QStringLiteral("adjectives")));
    week.adverbs = entryList(json.value(QStringLiteral("adverbs")));
    week.prepositions = entryList(json.value(QStringLiteral("prepositions")));
    return week;
}

} // namespace vesk
