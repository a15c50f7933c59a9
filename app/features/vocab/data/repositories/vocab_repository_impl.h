#pragma once

#include "core/utils/clock.h"
#include "core/utils/shared_task.h"
#include "features/vocab/data/local/vocab_local_storage.h"
#include "features/vocab/domain/repositories/vocab_repository.h"

#include <functional>
#include <memory>

namespace vesk {

class HttpClient;

// The vocabulary over the API client and the device store.
//
// The pack is served from the device while it is fresh (same gloss language; before its period
// ends, or within 6 hours of its fetch when it has none), else fetched: one fetch at a time,
// shared by every caller. A fetch with entries replaces the stored pack and takes the server's
// statuses for entries without a pending change; an empty pack is shown but not stored. When the
// fetch fails the stored pack is served, whatever its language and age. Every entry handed out
// carries the learner's local status.
//
// A progress change is written to the device first and queued as pending, then sent with the
// pending queue: at every pack load, after every change and when the binder sees the connection
// return. A change the server accepts or refuses for good (4xx but 408 and 429) leaves the
// queue; any other failure stops the flush and keeps the rest for later. A flush sends for the
// session it started in: it stops once that session's end begins or another session is entered.
//
// Every read-modify-write of the store runs without a suspension in between, so two operations
// never undo each other's change.
class VocabRepositoryImpl final : public VocabRepository, public std::enable_shared_from_this<VocabRepositoryImpl> {
public:
    using LanguageGetter = std::function<QString()>;

    static constexpr qint64 freshWithoutPeriodSeconds = 6 * 60 * 60;
    static constexpr int searchLimit = 20;

    // `client` and `clock` must outlive the repository's calls; `lang` gives the gloss
    // language ("de", "en" or "fr") at each call.
    VocabRepositoryImpl(HttpClient &client, VocabLocalStorage storage, const Clock &clock, LanguageGetter lang);

    // No body: StateError "vocab of-the-week: empty body".
    [[nodiscard]] QCoro::Task<VocabOfTheWeek> getOfTheWeek() override;
    // From the pack when it holds the entry with senses, else fetched (not stored); no body:
    // StateError "vocab entry: empty body". Fails whenever the pack cannot be had.
    [[nodiscard]] QCoro::Task<VocabEntry> getEntry(QString entryId) override;
    // Asks the server for at most 20 entries; without an answer from it, searches the stored
    // pack (lemma and meanings) instead, when there is one.
    [[nodiscard]] QCoro::Task<QList<VocabEntry>> search(QString query) override;
    // Fails only when the device store cannot be written.
    [[nodiscard]] QCoro::Task<void> updateProgress(QString entryId, VocabStatus status) override;
    [[nodiscard]] QCoro::Task<void> flushPending() override;
    // Id "vocab_quiz_" and the UTC epoch milliseconds; stored on the device only.
    [[nodiscard]] QCoro::Task<ExerciseAttempt> saveQuizAttempt(
        int durationSeconds, QString remark, int scorePercent) override;
    [[nodiscard]] QCoro::Task<QList<ExerciseAttempt>> getQuizAttempts() override;

private:
    [[nodiscard]] QCoro::Task<VocabOfTheWeek> doFetchWeek();
    [[nodiscard]] QCoro::Task<void> doFlushPending();
    [[nodiscard]] VocabOfTheWeek overlay(const VocabOfTheWeek &week) const;
    // The same for the stored pack, kept while the pack and the progress stay as they are.
    [[nodiscard]] VocabOfTheWeek overlayStored(const std::shared_ptr<const VocabOfTheWeek> &week) const;
    [[nodiscard]] std::optional<VocabStatus> localStatus(const QString &entryId) const;
    [[nodiscard]] bool isFresh(const VocabOfTheWeek &week, const VocabWeekCache &cache) const;
    [[nodiscard]] std::optional<QList<VocabEntry>> searchCachedPack(const QString &query) const;

    HttpClient &m_client;
    VocabLocalStorage m_storage;
    const Clock &m_clock;
    LanguageGetter m_lang;
    SharedTask<VocabOfTheWeek> m_weekFetch;
    SharedTask<void> m_flush;
    struct Overlaid {
        std::shared_ptr<const VocabOfTheWeek> from;
        QMap<QString, QString> progress;
        VocabOfTheWeek result;
    };
    mutable Overlaid m_overlaid;
};

} // namespace vesk
