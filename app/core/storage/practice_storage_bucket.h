#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

namespace vesk {

// Always `account` here: the demo buckets are never written, only cleared.
enum class PracticeExperienceMode { account, demo };

// Where the learner practises: the module pages, or the exam catalogue under "/exams".
enum class PracticeContext { module, exams };

[[nodiscard]] QString practiceExperienceModeName(PracticeExperienceMode mode);
[[nodiscard]] QString practiceContextName(PracticeContext context);

// Which copy of a module's attempt history is active. Each (mode, context) pair keeps its own
// preference entries, so attempts from the catalogue and from the module pages live apart.
struct PracticeStorageBucket {
    PracticeExperienceMode mode = PracticeExperienceMode::account;
    PracticeContext context = PracticeContext::module;

    // The entry for this bucket: `base` itself for (account, module), else
    // base + "__" + mode + "_" + context.
    [[nodiscard]] QString prefsKey(const QString &base) const;
    // "PracticeStorageBucket(account_module)".
    [[nodiscard]] QString toString() const;
    // "account_module": the bucket as a record names it.
    [[nodiscard]] QString name() const;
    // The bucket of a name(); nullopt for any other text.
    [[nodiscard]] static std::optional<PracticeStorageBucket> fromName(const QString &name);

    // (account, module), (account, exams), (demo, module), (demo, exams).
    [[nodiscard]] static QList<PracticeStorageBucket> all();

    bool operator==(const PracticeStorageBucket &) const = default;
};

[[nodiscard]] inline size_t qHash(const PracticeStorageBucket &bucket, size_t seed = 0) noexcept
{
    return qHashMulti(seed, static_cast<int>(bucket.mode), static_cast<int>(bucket.context));
}

} // namespace vesk
