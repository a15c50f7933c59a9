#pragma once

#include <QString>

namespace vesk::host {

// The function `symbol` of VeskMedia (the audio player and the WebRTC plugin, with Qt Multimedia
// and GStreamer), opened beside the executable or where the build put it. The library stays
// loaded for the life of the process. Null, and why in `error`, when it cannot be had.
[[nodiscard]] void *mediaLibraryEntry(const char *symbol, QString *error);

} // namespace vesk::host
