#pragma once

#include "features/listening/domain/entities/listening_audio_play.h"
#include "features/listening/domain/entities/listening_playable_source.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vesk {

// The lower-case suffix of the URL's last path segment when it is one of ".mp3", ".mpeg",
// ".mpg", ".mpga", ".m4a", ".aac", ".mp4", ".wav", ".caf", ".ogg", ".webm" (a dot first or last
// in the segment does not count); ".mp3" in every other case.
[[nodiscard]] QString listeningCacheFileSuffixForUrl(const QString &url);
// "audio/mpeg", "audio/mp4" (.m4a), "audio/aac" or "audio/wav", from that suffix.
[[nodiscard]] QString listeningMimeTypeHintForUrl(const QString &url);
// A buffer may always be played again; a URL only under a grant that has not expired at `now`.
[[nodiscard]] bool listeningSourceAllowsReplayWithoutReissue(
    const std::optional<ListeningAudioPlay> &grant, const ListeningPlayableSource &source, const QDateTime &now);
// FNV-1a (32 bits) of the text's UTF-8 bytes: the same in every run.
[[nodiscard]] quint32 listeningStableHash(const QString &text);

} // namespace vesk
