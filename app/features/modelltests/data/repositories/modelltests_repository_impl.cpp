#include "features/modelltests/data/repositories/modelltests_repository_impl.h"

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/state_error.h"

#include <QDebug>

#include <exception>

namespace vesk {

namespace {

ModelltestOfTheWeek readBody(const QJsonValue &body)
{
    if (body.isNull() || body.isUndefined() || (body.isString() && body.toString().isEmpty()))
        throw StateError(QStringLiteral("Modelltests of-the-week: empty response body"));
    if (!body.isObject())
        throw json::JsonError(QStringLiteral("Modelltests of-the-week: the answer is not a JSON object"));
    return ModelltestOfTheWeek::fromJson(body.toObject());
}

} // namespace

ModelltestsRepositoryImpl::ModelltestsRepositoryImpl(HttpClient &client, ModelltestsLocalStorage storage)
    : m_client(client)
    , m_storage(std::move(storage))
{
}

QCoro::Task<ModelltestOfTheWeek> ModelltestsRepositoryImpl::getOfTheWeek()
{
    std::exception_ptr failure;
    try {
        const HttpResponse response = co_await m_client.get(ApiEndpoints::modelltestOfTheWeek);
        const ModelltestOfTheWeek week = readBody(response.data);
        try {
            m_storage.saveOfTheWeek(response.data.toObject());
        } catch (const std::exception &error) {
            // The answer is good: a copy that could not be kept costs only the offline fallback.
            qWarning().noquote() << "Model test of the week: the answer could not be stored:" << error.what();
        }
        co_return week;
    } catch (...) {
        failure = std::current_exception();
    }
    if (const auto stored = m_storage.readOfTheWeek())
        co_return *stored;
    std::rethrow_exception(failure);
}

} // namespace vesk
