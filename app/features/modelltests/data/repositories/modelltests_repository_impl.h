#pragma once

#include "features/modelltests/data/local/modelltests_local_storage.h"
#include "features/modelltests/domain/repositories/modelltests_repository.h"

namespace vesk {

class HttpClient;

// Asks the backend first and falls back to the last good answer kept on the device.
class ModelltestsRepositoryImpl final : public ModelltestsRepository {
public:
    // `client` must outlive the repository's calls.
    ModelltestsRepositoryImpl(HttpClient &client, ModelltestsLocalStorage storage);

    // GET "/api/modelltests/of-the-week". An answer is read before it is stored: one that the
    // record refuses keeps the earlier good copy on the device, which then stands in for it
    // like for any other failure. Without a good copy the failure itself is thrown (a body that
    // is no object, or none: StateError "Modelltests of-the-week: empty response body").
    [[nodiscard]] QCoro::Task<ModelltestOfTheWeek> getOfTheWeek() override;

private:
    HttpClient &m_client;
    ModelltestsLocalStorage m_storage;
};

} // namespace vesk
