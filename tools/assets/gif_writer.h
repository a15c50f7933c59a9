#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace vesk::assets {

// Qt reads GIF but cannot write it, so the animated examiner picture is encoded here:
// GIF89a, one global palette of at most 256 colours shared by every frame, LZW-compressed
// frames, looping forever.
struct GifAnimation {
    QByteArray bytes;
    QList<QImage> indexedFrames; // the frames as encoded, for checking a decoder's output
};

// Frames must all have the same size and be opaque. The palette holds the most frequent
// colours of all frames; any other colour is drawn with its nearest palette entry.
[[nodiscard]] GifAnimation encodeAnimatedGif(const QList<QImage> &frames, int delayCentiseconds);

} // namespace vesk::assets
