#include "features/prep_tips/data/prep_tips_repository_impl.h"

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "shared/utils/state_error.h"

#include <QJsonArray>

#include <exception>

namespace vesk {

PrepTipsRepositoryImpl::PrepTipsRepositoryImpl(HttpClient &client, PrepTipsLocalStorage storage)
    : m_client(client)
    , m_storage(std::move(storage))
{
}

QCoro::Task<QList<PrepTipSummary>> PrepTipsRepositoryImpl::listTips()
{
    std::exception_ptr failure;
    try {
        const HttpResponse response = co_await m_client.get(ApiEndpoints::prepTips);
        if (!response.data.isArray())
            throw StateError(QStringLiteral("Prep tips list: expected JSON array"));
        QList<PrepTipSummary> tips;
        const QJsonArray items = response.data.toArray();
        for (const auto &item : items) {
            if (item.isObject())
                tips.append(PrepTipSummary::fromJson(item.toObject()));
        }
        m_storage.saveTipsList(tips);
        co_return m_storage.readTipsList().value_or(tips);
    } catch (...) {
        failure = std::current_exception();
    }
    if (auto stored = m_storage.readTipsList())
        co_return *stored;
    std::rethrow_exception(failure);
}

QCoro::Task<PrepTip> PrepTipsRepositoryImpl::getTip(QString skill, int teil)
{
    const HttpResponse response = co_await m_client.get(ApiEndpoints::prepTip(skill, teil));
    if (response.data.isNull() || response.data.isUndefined())
        throw StateError(QStringLiteral("Prep tip: empty response body"));
    // An answer of another kind would otherwise show as a sheet without a title.
    if (!response.data.isObject())
        throw StateError(QStringLiteral("Prep tip: expected JSON object"));
    co_return PrepTip::fromJson(response.data.toObject());
}

} // namespace vesk
