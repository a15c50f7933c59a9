/*
 * Holds the exercise body's stateless rules: formatting a play time, recognising two refusals of
 * an audio play, and turning a playable source into what the player may open. Both refusal tests
 * share one helper that looks for a message key or a business code. The source conversion accepts
 * the kinds it knows and throws for the rest.
 */
#include "features/listening/presentation/listening_exercise_body_rules.h"

#include "core/network/nest_api_error.h"
#include "core/network/network_exceptions.h"
#include "core/network/transport/http_client_error.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace vesk {

namespace {

bool isRefusal(const std::exception_ptr &error, const QString &messageKey, const QString &businessCode)
{
    if (!error)
        return false;
    const auto isKey = [&](const NetworkException *exception) {
        const auto *auth = dynamic_cast<const AuthException *>(exception);
        return auth && auth->messageKey() == messageKey;
    };
    try {
        // An exception_ptr can only be examined by throwing it again. An error of an unrelated
        // type ends in the last handler and counts as no refusal.
        std::rethrow_exception(error);
    } catch (const HttpClientError &clientError) {
        if (isKey(clientError.networkException().get()))
            return true;
        // The wrapped exception did not match, so the code in the response body decides. Without a
        // response the answer is false.
        const auto &response = clientError.response();
        return response && NestApiError::businessCode(response->data) == businessCode;
    } catch (const NetworkException &exception) {
        return isKey(&exception);
    } catch (...) {
        return false;
    }
}

} // namespace

QString listeningFormatDuration(qint64 milliseconds)
{
    // Negative values count as 0 and parts of a second are cut off: 125900 ms gives 125 seconds,
    // shown as "02:05".
    const qint64 seconds = qMax<qint64>(0, milliseconds) / 1000;
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool isListeningNoPlaysLeftError(const std::exception_ptr &error)
{
    return isRefusal(error, QStringLiteral("examDayNoPlaysLeft"), QStringLiteral("NO_PLAYS_LEFT"));
}

bool isListeningAudioTokenExpiredError(const std::exception_ptr &error)
{
    return isRefusal(error, QStringLiteral("listeningAudioTokenExpired"), QStringLiteral("AUDIO_TOKEN_EXPIRED"));
}

ListeningPlayerSource listeningSourceForPlayable(const ListeningPlayableSource &source, const QString &cacheFolder)
{
    if (source.kind == ListeningPlayableKind::buffer) {
        if (!source.bytes || source.bytes->isEmpty())
            throw std::logic_error("ListeningPlayableSource.buffer has no data");
        return {QUrl(), *source.bytes, source.mimeType, true};
    }
    const QUrl url(source.url.trimmed());
    const QString scheme = url.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return {url, {}, source.mimeType, false};
    if (scheme == QLatin1String("file") && url.isLocalFile() && !cacheFolder.isEmpty()) {
        // Canonical paths, so that neither ".." nor a link leads out of the cache.
        const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
        // canonicalFilePath is empty for a path that does not exist, so both results are tested.
        // The added slash keeps a neighbour such as "/cache-old/a.mp3" from passing as part of
        // "/cache".
        const QString folder = QFileInfo(cacheFolder).canonicalFilePath();
        if (!file.isEmpty() && !folder.isEmpty() && file.startsWith(folder + QLatin1Char('/')))
            return {QUrl::fromLocalFile(file), {}, source.mimeType, false};
    }
    throw std::invalid_argument("listening audio source with a URL the player must not open");
}

} // namespace vesk
