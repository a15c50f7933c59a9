#include "core/network/transport/http_types.h"

namespace vesk {

namespace http_headers {

std::optional<QByteArray> find(const HttpHeaders &headers, const QByteArray &name)
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

void set(HttpHeaders &headers, const QByteArray &name, const QByteArray &value)
{
    remove(headers, name);
    headers.append({name, value});
}

void remove(HttpHeaders &headers, const QByteArray &name)
{
    headers.removeIf([&name](const auto &entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace http_headers

void CancelToken::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    Q_EMIT cancelled();
}

} // namespace vesk
