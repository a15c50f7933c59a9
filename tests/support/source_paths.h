#pragma once

#include <QString>
#include <QtGlobal>

namespace vesk::test {

// Folders of the source tree, handed to each test by CTest through its environment rather
// than compiled in: an absolute path in a compile definition would make every object of a
// fresh clone miss the compiler cache.

// The folder of the CMakeLists.txt that declared the running test.
[[nodiscard]] inline QString testSourceDir()
{
    return qEnvironmentVariable("VESK_TEST_SOURCE_DIR");
}

// The root of the source tree.
[[nodiscard]] inline QString sourceRoot()
{
    return qEnvironmentVariable("VESK_SOURCE_ROOT");
}

} // namespace vesk::test
