#include "support/sanitizer_build.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace vesk::test {

bool underAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

LeakCheckPause::LeakCheckPause()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
}

LeakCheckPause::~LeakCheckPause()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

} // namespace vesk::test
