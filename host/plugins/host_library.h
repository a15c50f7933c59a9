#pragma once

#include <QString>

namespace vesk::host {

// The function `symbol` of the host's shared library `library` (VeskMedia: the audio player and
// the WebRTC plugin with Qt Multimedia and GStreamer; VeskSpeech: the speech synthesiser with Qt
// TextToSpeech), opened beside the executable or where the build put it.
// These open at their first use, so that a start that needs none of them maps none of their
// libraries. The library stays loaded for the life of the process. Null, and why in `error`,
// when it cannot be had.
[[nodiscard]] void *hostLibraryEntry(const char *library, const char *symbol, QString *error);

// The same for VeskMedia.
[[nodiscard]] inline void *mediaLibraryEntry(const char *symbol, QString *error)
{
    return hostLibraryEntry("VeskMedia", symbol, error);
}

} // namespace vesk::host
