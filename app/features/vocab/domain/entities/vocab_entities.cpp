#include "features/vocab/domain/entities/vocab_entities.h"

#include "shared/models/model_text.h"
#include "shared/utils/json_values.h"

#include <algorithm>

namespace vesk {

namespace {

bool isUsable(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty();
}

} // namespace

QString vocabPosId(VocabPos pos)
{
    switch (pos) {
    case VocabPos::Noun:
        return QStringLiteral("noun");
    case VocabPos::Verb:
        return QStringLiteral("verb");
    case VocabPos::Adj:
        return QStringLiteral("adj");
    case VocabPos::Adv:
        return QStringLiteral("adv");
    case VocabPos::Prep:
        return QStringLiteral("prep");
    case VocabPos::Other:
        break;
    }
    return QStringLiteral("other");
}

VocabPos vocabPosFromId(const std::optional<QString> &id)
{
    if (!id)
        return VocabPos::Other;
    for (VocabPos pos : {VocabPos::Noun, VocabPos::Verb, VocabPos::Adj, VocabPos::Adv, VocabPos::Prep}) {
        if (*id == vocabPosId(pos))
            return pos;
    }
    return VocabPos::Other;
}

QString vocabStatusId(VocabStatus status)
{
    return status == VocabStatus::Known ? QStringLiteral("known") : QStringLiteral("learning");
}

std::optional<VocabStatus> vocabStatusFromId(const std::optional<QString> &id)
{
    if (id == QStringLiteral("learning"))
        return VocabStatus::Learning;
    if (id == QStringLiteral("known"))
        return VocabStatus::Known;
    return std::nullopt;
}

std::optional<VocabGender> vocabGenderFromArticle(const std::optional<QString> &article)
{
    if (!article)
        return std::nullopt;
    const QString normal = article->trimmed().toLower();
    if (normal == QLatin1String("der"))
        return VocabGender::Masculine;
    if (normal == QLatin1String("die"))
        return VocabGender::Feminine;
    if (normal == QLatin1String("das"))
        return VocabGender::Neuter;
    return std::nullopt;
}

QString VocabSense::meaningFor(const QString &lang) const
{
    if (localized)
        return meaning.value_or(QString());
    if (lang == QLatin1String("en") && isUsable(meaningEn))
        return *meaningEn;
    return meaningFr;
}

std::optional<QString> VocabSense::exampleTranslationFor(const QString &lang) const
{
    if (localized)
        return exampleGloss;
    if (lang == QLatin1String("en") && isUsable(exampleEn))
        return exampleEn;
    return exampleFr;
}

std::optional<QString> VocabSense::noteFor(const QString &lang) const
{
    if (localized)
        return note;
    if (lang == QLatin1String("en") && isUsable(noteEn))
        return noteEn;
    return noteFr;
}

bool VocabConjugation::isEmpty() const
{
    return praesens.isEmpty() && praeteritum.isEmpty() && perfekt.isEmpty() && konjunktivIi.isEmpty()
        && imperativ.isEmpty();
}

std::optional<QString> VocabEntry::primaryExampleDe() const
{
    if (senses.isEmpty() || senses.first().exampleDe.trimmed().isEmpty())
        return std::nullopt;
    return senses.first().exampleDe;
}

VocabEntry VocabEntry::withProgressStatus(std::optional<VocabStatus> status) const
{
    VocabEntry copy = *this;
    if (status)
        copy.progressStatus = status;
    return copy;
}

QVariant VocabEntry::qmlArticle() const
{
    return model_text::variant(article);
}
QVariant VocabEntry::qmlPlural() const
{
    return model_text::variant(plural);
}
QVariant VocabEntry::qmlCefrLevel() const
{
    return model_text::variant(cefrLevel);
}
QVariantList VocabEntry::qmlSenses() const
{
    return json::variantList(senses);
}
QVariant VocabEntry::qmlProgressStatus() const
{
    return progressStatus ? QVariant(vocabStatusId(*progressStatus)) : QVariant();
}

QList<VocabEntry> VocabOfTheWeek::all() const
{
    return nouns + verbs + adjectives + adverbs + prepositions;
}

QList<VocabEntry> VocabOfTheWeek::group(VocabPos pos) const
{
    switch (pos) {
    case VocabPos::Noun:
        return nouns;
    case VocabPos::Verb:
        return verbs;
    case VocabPos::Adj:
        return adjectives;
    case VocabPos::Adv:
        return adverbs;
    case VocabPos::Prep:
        return prepositions;
    case VocabPos::Other:
        break;
    }
    return {};
}

int VocabOfTheWeek::totalCount() const
{
    return static_cast<int>(nouns.size() + verbs.size() + adjectives.size() + adverbs.size() + prepositions.size());
}

namespace {

int countWithStatus(const VocabOfTheWeek &week, VocabStatus status)
{
    const auto entries = week.all();
    return static_cast<int>(std::count_if(entries.cbegin(), entries.cend(),
        [status](const VocabEntry &entry) { return entry.progressStatus == status; }));
}

} // namespace

int VocabOfTheWeek::knownCount() const
{
    return countWithStatus(*this, VocabStatus::Known);
}

int VocabOfTheWeek::learningCount() const
{
    return countWithStatus(*this, VocabStatus::Learning);
}

QVariantList VocabOfTheWeek::entries(const QString &posId) const
{
    return json::variantList(group(vocabPosFromId(posId)));
}

int VocabOfTheWeek::count(const QString &posId) const
{
    return static_cast<int>(group(vocabPosFromId(posId)).size());
}

VocabOfTheWeek VocabOfTheWeek::withProgress(const QHash<QString, VocabStatus> &statuses) const
{
    const auto apply = [&statuses](QList<VocabEntry> entries) {
        for (auto &entry : entries) {
            if (const auto it = statuses.constFind(entry.id); it != statuses.constEnd())
                entry = entry.withProgressStatus(*it);
        }
        return entries;
    };
    VocabOfTheWeek copy = *this;
    copy.nouns = apply(nouns);
    copy.verbs = apply(verbs);
    copy.adjectives = apply(adjectives);
    copy.adverbs = apply(adverbs);
    copy.prepositions = apply(prepositions);
    return copy;
}

} // namespace vesk
