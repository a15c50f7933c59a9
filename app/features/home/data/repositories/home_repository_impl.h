#pragma once

#include "core/storage/local_store_support.h"

#include <QCoroTask>
#include <QJsonObject>

#include <optional>

namespace vesk {

class HttpClient;

// Where the learner's progress comes from.
class HomeRepository {
public:
    virtual ~HomeRepository() = default;
    // The "/api/progress/me" answer, or the stored copy when the request fails.
    [[nodiscard]] virtual QCoro::Task<QJsonObject> getHomeData() = 0;
};

// Asks the backend first; the last good answer, kept on the device, stands in when the request
// fails, its answer is empty ("{}" or no body) or is not read as progress.
class HomeRepositoryImpl final : public HomeRepository {
public:
    static inline const QString cacheKey = QStringLiteral("vesk_progress_me_cache_v1");

    // `client` must outlive the repository's calls.
    explicit HomeRepositoryImpl(HttpClient &client, platform::PreferencesPlugin *preferences = nullptr);

    // An answer is read as HomeData before it replaces the stored copy, so an answer that the
    // reader refuses never costs the last good one. Without a stored copy the failure itself
    // is thrown (an empty answer: StateError "Empty progress/me response").
    [[nodiscard]] QCoro::Task<QJsonObject> getHomeData() override;

private:
    [[nodiscard]] std::optional<QJsonObject> readCache() const;
    void writeCache(const QJsonObject &response);

    HttpClient &m_client;
    StorePreferences m_preferences;
};

} // namespace vesk
