/*
 * Fetches the progress JSON from the backend and keeps a copy in the preferences to fall back on.
 * An answer that HomeData can read is stored and returned. On a failure the stored copy is
 * returned instead, and the original failure reaches the caller only when there is no readable
 * copy.
 */
#include "features/home/data/repositories/home_repository_impl.h"

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "features/home/data/models/home_data.h"
#include "shared/utils/state_error.h"
#include "vesk/platform/preferences.h"

#include <QDebug>

#include <exception>

namespace vesk {

HomeRepositoryImpl::HomeRepositoryImpl(HttpClient &client, platform::PreferencesPlugin *preferences)
    : m_client(client)
    , m_preferences(preferences)
{
}

QCoro::Task<QJsonObject> HomeRepositoryImpl::getHomeData()
{
    std::exception_ptr failure;
    try {
        const HttpResponse response = co_await m_client.get(ApiEndpoints::progressMe);
        const QJsonObject body = response.data.toObject();
        // An empty object counts as a failure too, so "{}" leads to the stored copy.
        if (!response.data.isObject() || body.isEmpty())
            throw StateError(QStringLiteral("Empty progress/me response"));
        (void)HomeData::fromProgressMe(body); // refused answers never replace the stored copy
        writeCache(body);
        co_return body;
    } catch (...) {
        failure = std::current_exception();
    }
    if (const auto stored = readCache())
        co_return *stored;
    std::rethrow_exception(failure);
}

std::optional<QJsonObject> HomeRepositoryImpl::readCache() const
{
    try {
        const auto value = store_json::decode(m_preferences.get().getString(cacheKey));
        // Stored text that decodes to something other than an object counts as no copy, without a
        // warning.
        if (value && value->isObject())
            return value->toObject();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Home: the stored progress could not be read:" << error.what();
    }
    return std::nullopt;
}

void HomeRepositoryImpl::writeCache(const QJsonObject &response)
{
    try {
        // A std::exception from the write is only logged, so getHomeData still returns the fresh
        // answer instead of falling back to the older copy.
        m_preferences.get().setString(cacheKey, store_json::encode(response));
    } catch (const std::exception &error) {
        qWarning().noquote() << "Home: the progress could not be stored:" << error.what();
    }
}

} // namespace vesk
