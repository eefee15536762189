// What the drawing does once the machine's memory has run out: in a child process whose address
// space is held to what it has and whose heap is used up, so that the next malloc fails.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <new>

#include <gtest/gtest.h>

#include "drawing/pixel_packer.h"

namespace {

void UseUpTheMemory() {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlimit held{rlim_t(pages * sysconf(_SC_PAGESIZE)), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &held) != 0) std::_Exit(2);
    for (const std::size_t size : {std::size_t(1) << 16, std::size_t(4096), std::size_t(256), std::size_t(16)})
        while (std::malloc(size) != nullptr) {}
}

// A packer without its zstd contexts would fail at the first step kept, far from the cause.
TEST(StarvedOfMemory, APackerThatCannotMakeItsContextsSaysSo) {
    EXPECT_EXIT(
        {
            UseUpTheMemory();
            try {
                const drawing::TPixelPacker packer;
            } catch (const std::bad_alloc&) {
                std::_Exit(0);
            }
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
