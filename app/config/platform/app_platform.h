#pragma once

namespace vesk {

// The platforms the application runs on; analytics reports the one it was built for. Not `linux`:
// that name is a predefined macro for moc and in GNU modes of the compiler.
enum class AppPlatform { macos, linuxDesktop };

[[nodiscard]] constexpr AppPlatform currentAppPlatform()
{
#if defined(Q_OS_MACOS) || defined(__APPLE__)
    return AppPlatform::macos;
#else
    return AppPlatform::linuxDesktop;
#endif
}

} // namespace vesk
