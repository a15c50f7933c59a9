#pragma once

// What a test needs to know of the tree it runs in. The tests compile alike in the normal and the
// sanitizer tree (so that the compiler cache serves both); this library is built for each and
// answers for it.
namespace vesk::test {

// Whether the process runs under AddressSanitizer and its leak checker.
bool underAddressSanitizer();

// While one lives, the leak checker ignores what is allocated; nothing in a normal build.
class LeakCheckPause {
public:
    LeakCheckPause();
    ~LeakCheckPause();
    LeakCheckPause(const LeakCheckPause &) = delete;
    LeakCheckPause &operator=(const LeakCheckPause &) = delete;
};

} // namespace vesk::test
