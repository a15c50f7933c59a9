#include "core/storage/practice_storage_bucket.h"

namespace vesk {

QString practiceExperienceModeName(PracticeExperienceMode mode)
{
    return mode == PracticeExperienceMode::demo ? QStringLiteral("demo") : QStringLiteral("account");
}

QString practiceContextName(PracticeContext context)
{
    return context == PracticeContext::exams ? QStringLiteral("exams") : QStringLiteral("module");
}

QString PracticeStorageBucket::prefsKey(const QString &base) const
{
    if (mode == PracticeExperienceMode::account && context == PracticeContext::module)
        return base;
    return base + QStringLiteral("__") + practiceExperienceModeName(mode) + QLatin1Char('_')
        + practiceContextName(context);
}

QString PracticeStorageBucket::toString() const
{
    return QStringLiteral("PracticeStorageBucket(") + name() + QLatin1Char(')');
}

QString PracticeStorageBucket::name() const
{
    return practiceExperienceModeName(mode) + QLatin1Char('_') + practiceContextName(context);
}

std::optional<PracticeStorageBucket> PracticeStorageBucket::fromName(const QString &name)
{
    for (const auto &bucket : all()) {
        if (bucket.name() == name)
            return bucket;
    }
    return std::nullopt;
}

QList<PracticeStorageBucket> PracticeStorageBucket::all()
{
    return {{PracticeExperienceMode::account, PracticeContext::module},
        {PracticeExperienceMode::account, PracticeContext::exams},
        {PracticeExperienceMode::demo, PracticeContext::module},
        {PracticeExperienceMode::demo, PracticeContext::exams}};
}

} // namespace vesk
