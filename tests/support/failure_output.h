#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kreslenie::testing {

// Where a failing test leaves what a person needs to see: the folder KRESLENIE_TEST_OUTPUT
// names, else the test's own build folder; never the working folder, which may be the sources.
inline std::string FailureOutput(const std::string& name) {
    const char* named = std::getenv("KRESLENIE_TEST_OUTPUT");
    const std::filesystem::path folder = named != nullptr && *named != '\0' ? named : KRESLENIE_TEST_BUILD_DIR;
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

}  // namespace kreslenie::testing
