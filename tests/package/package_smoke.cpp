// Starts a program on its own Xvfb, waits for the window "Kreslenie", closes it as a window
// manager would and exits with the program's exit code.   usage: package_smoke <binary>
#include <cstdio>

#include "x_session.h"

int main(int argc, char** argv) {
    using namespace std::chrono_literals;
    using namespace kreslenie::e2e;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <binary>\n", argv[0]);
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
    screen.Close(window);
    const auto code = program.Wait(20s);
    if (!code) {
        std::fprintf(stderr, "package_smoke: the program did not end after its window was closed\n");
        return 4;
    }
    std::printf("the window appeared and closed; exit code %d\n", *code);
    return *code;
}
