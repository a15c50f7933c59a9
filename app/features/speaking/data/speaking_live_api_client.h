#pragma once

#include "features/speaking/domain/entities/speaking_live.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <optional>

namespace vesk {

class HttpClient;
class HttpClientError;

// The examiner's REST calls.
class SpeakingLiveApi {
public:
    virtual ~SpeakingLiveApi() = default;
    // Exactly one of the two: a topic (its trimmed id not empty) or a Teil number.
    [[nodiscard]] virtual QCoro::Task<SpeakingLiveSession> requestLiveToken(
        std::optional<int> teilNumber, std::optional<QString> topicId)
        = 0;
    [[nodiscard]] virtual QCoro::Task<void> endLiveSession(QString sessionId) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<SivraTopic>> listSivraTopics() = 0;
};

// SpeakingLiveApi over the app's client (base URL, access token, common error handling). A
// failed call throws SpeakingException with one of the examiner's keys, or the application's
// network exception that the client's error wraps (see mapHttpError).
class SpeakingLiveApiClient final : public SpeakingLiveApi {
public:
    explicit SpeakingLiveApiClient(HttpClient &client)
        : m_client(&client)
    {
    }

    [[nodiscard]] QCoro::Task<SpeakingLiveSession> requestLiveToken(
        std::optional<int> teilNumber, std::optional<QString> topicId) override;
    [[nodiscard]] QCoro::Task<void> endLiveSession(QString sessionId) override;
    [[nodiscard]] QCoro::Task<QList<SivraTopic>> listSivraTopics() override;

    // What a failed call throws: a 429 with a JSON object body gives its known "messageKey"
    // (else sivraBusyNow); no internet gives speakingSivraNoConnection; a wrapped exception is
    // passed on as it is; anything else gives speakingLiveRequestFailed.
    [[nodiscard]] static std::exception_ptr mapHttpError(const HttpClientError &error);

private:
    HttpClient *m_client;
};

} // namespace vesk
