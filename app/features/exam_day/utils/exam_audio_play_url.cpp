/*
 * Makes granted audio URLs absolute, with the configured API base unless the caller passes another
 * one.
 */
#include "features/exam_day/utils/exam_audio_play_url.h"

#include "config/env/environment.h"
#include "shared/utils/json_errors.h"

#include <QUrl>

namespace vesk {

QString resolveExamAudioPlayUrl(const QString &url)
{
    return resolveExamAudioPlayUrl(url, Environment::apiBaseUrl());
}

QString resolveExamAudioPlayUrl(const QString &url, const QString &baseUrl)
{
    const QUrl reference(url, QUrl::StrictMode);
    // An empty text throws here as well, because QUrl counts it as invalid.
    if (!reference.isValid())
        throw json::JsonError(QStringLiteral("Audio URL: not a URI reference: ") + url);
    if (!reference.scheme().isEmpty())
        return url;
    return QUrl(baseUrl.trimmed()).resolved(reference).toString();
}

} // namespace vesk
