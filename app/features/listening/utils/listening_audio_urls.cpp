/*
 * Derives from an audio URL what the cache and the player need: a file suffix, a MIME type and a
 * stable number for the file name. It also decides whether a source may be replayed without a new
 * grant.
 */
#include "features/listening/utils/listening_audio_urls.h"

#include <QUrl>

namespace vesk {

QString listeningCacheFileSuffixForUrl(const QString &url)
{
    static const QStringList known{QStringLiteral(".mp3"), QStringLiteral(".mpeg"), QStringLiteral(".mpg"),
        QStringLiteral(".mpga"), QStringLiteral(".m4a"), QStringLiteral(".aac"), QStringLiteral(".mp4"),
        QStringLiteral(".wav"), QStringLiteral(".caf"), QStringLiteral(".ogg"), QStringLiteral(".webm")};
    const QString fallback = QStringLiteral(".mp3");
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return fallback;
    // path() leaves out the query, so a URL ending in "/a/clip.M4A?x=1" gives "clip.M4A" and then
    // ".m4a".
    const QString segment = parsed.path().section(QLatin1Char('/'), -1);
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    // Covers a name without a dot, one that only starts with a dot, and one that ends in a dot.
    if (dot <= 0 || dot >= segment.size() - 1)
        return fallback;
    const QString suffix = segment.mid(dot).toLower();
    // Only a suffix from the list is returned, as the result goes straight into a file name.
    return known.contains(suffix) ? suffix : fallback;
}

QString listeningMimeTypeHintForUrl(const QString &url)
{
    const QString suffix = listeningCacheFileSuffixForUrl(url);
    if (suffix == QLatin1String(".m4a"))
        return QStringLiteral("audio/mp4");
    if (suffix == QLatin1String(".aac"))
        return QStringLiteral("audio/aac");
    if (suffix == QLatin1String(".wav"))
        return QStringLiteral("audio/wav");
    return QStringLiteral("audio/mpeg");
}

bool listeningSourceAllowsReplayWithoutReissue(
    const std::optional<ListeningAudioPlay> &grant, const ListeningPlayableSource &source, const QDateTime &now)
{
    // A buffer already holds its bytes, so the grant's expiry no longer matters.
    if (source.kind == ListeningPlayableKind::buffer)
        return true;
    return grant && !grant->isExpired(now);
}

// This is 32-bit FNV-1a over the UTF-8 bytes, the same in every run, unlike a seeded hash. The
// product wraps modulo 2^32.
quint32 listeningStableHash(const QString &text)
{
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        // The cast stops a signed char of 0x80 or above from being sign-extended into the upper
        // bits.
        hash ^= static_cast<quint8>(byte);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace vesk
