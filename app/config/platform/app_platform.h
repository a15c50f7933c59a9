#pragma once

namespace vesk {

// The platforms the application runs on; analytics reports the one it was built for.
enum class AppPlatform { macos, linux };

[[nodiscard]] constexpr AppPlatform currentAppPlatform()
{
#if defined(Q_OS_MACOS) || defined(__APPLE__)
    return AppPlatform::macos;
#else
    return AppPlatform::linux;
#endif
}

} // namespace vesk
