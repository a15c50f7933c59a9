#pragma once

#include "features/prep_tips/data/local/prep_tips_local_storage.h"
#include "features/prep_tips/domain/prep_tips_repository.h"

namespace vesk {

class HttpClient;

// The tips over the API client. The list is stored after each good answer and served from
// there when a later request fails; a sheet is never stored.
class PrepTipsRepositoryImpl final : public PrepTipsRepository {
public:
    // `client` must outlive the repository's calls.
    PrepTipsRepositoryImpl(HttpClient &client, PrepTipsLocalStorage storage);

    // An answer that is not a JSON array fails (StateError "Prep tips list: expected JSON
    // array"); items that are not objects are skipped; a summary of the wrong kind fails the
    // whole answer. Any failure serves the stored list, even an empty one; without one the
    // failure is thrown.
    [[nodiscard]] QCoro::Task<QList<PrepTipSummary>> listTips() override;
    // No body: StateError "Prep tip: empty response body"; a body that is no object:
    // StateError "Prep tip: expected JSON object". HTTP failures arrive as HttpClientError
    // (a 404 holds a NotFoundException).
    [[nodiscard]] QCoro::Task<PrepTip> getTip(QString skill, int teil) override;

private:
    HttpClient &m_client;
    PrepTipsLocalStorage m_storage;
};

} // namespace vesk
