#include "features/listening/data/listening_repository_impl.h"

#include "core/network/api_endpoints.h"
#include "core/network/transport/http_client.h"
#include "features/exam_day/utils/exam_audio_play_url.h"
#include "shared/utils/json_errors.h"
#include "shared/utils/state_error.h"

namespace vesk {

QCoro::Task<ListeningAudioPlay> ListeningRepositoryImpl::playAudio(QString audioId)
{
    HttpClient &http = client();
    const HttpResponse response = co_await http.post(ApiEndpoints::listeningAudioPlay(audioId));
    if (response.data.isNull() || response.data.isUndefined()
        || (response.data.isString() && response.data.toString().isEmpty()))
        throw StateError(QStringLiteral("Listening audio play: empty response body"));
    if (!response.data.isObject())
        throw json::JsonError(QStringLiteral("Listening audio play: the answer is not a JSON object"));
    ListeningAudioPlay play = ListeningAudioPlay::fromJson(response.data.toObject());
    // The client's base is the build's API base URL; tests point both at their own server.
    play.url = resolveExamAudioPlayUrl(play.url, http.options().baseUrl);
    co_return play;
}

} // namespace vesk
