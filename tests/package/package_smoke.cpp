// Starts a program on its own Xvfb, waits for the window "Kreslenie", checks that a dock can tie
// it to its desktop entry (the window's class is the entry's StartupWMClass) and that it carries
// the icon in every size, closes it as a window manager would and exits with the program's exit
// code.   usage: package_smoke <binary> <desktop entry>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "x_session.h"

namespace {

std::string EntryValue(const char* path, const std::string& key) {
    std::ifstream entry(path);
    for (std::string line; std::getline(entry, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace std::chrono_literals;
    using namespace kreslenie::e2e;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <binary> <desktop entry>\n", argv[0]);
        return 2;
    }
    TXServer server;
    TScreen screen(server.Connection());
    TProgram program(server.ClientEnvironment(), {argv[1]});
    const Window window = screen.FindWindow("Kreslenie", 20s);
    if (window == 0) {
        std::fprintf(stderr, "package_smoke: the window \"Kreslenie\" did not appear\n");
        return 3;
    }
    const std::string windowClass = screen.WindowClass(window), entryClass = EntryValue(argv[2], "StartupWMClass");
    if (windowClass.empty() || windowClass != entryClass) {
        std::fprintf(stderr, "package_smoke: the window's class is \"%s\", the desktop entry's StartupWMClass \"%s\"\n",
                     windowClass.c_str(), entryClass.c_str());
        return 5;
    }
    const std::vector<int> drawn = {16, 32, 48, 64, 128, 256};
    std::vector<int> sizes;
    WaitUntil([&] {
        sizes = screen.IconSizes(window);
        std::sort(sizes.begin(), sizes.end());
        return sizes == drawn;
    }, 5s);
    if (sizes != drawn) {
        std::fprintf(stderr, "package_smoke: the window's icon has %zu sizes, not the six it is drawn in\n", sizes.size());
        return 6;
    }
    screen.Close(window);
    const auto code = program.Wait(20s);
    if (!code) {
        std::fprintf(stderr, "package_smoke: the program did not end after its window was closed\n");
        return 4;
    }
    std::printf("the window appeared with its class and icon and closed; exit code %d\n", *code);
    return *code;
}
