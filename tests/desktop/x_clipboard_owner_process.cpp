/*
 * Runs the clipboard owner as a child process and reads its first line through a pipe, so the
 * constructor returns only once that owner holds the clipboard or has failed; the destructor stops
 * the child.
 */
#include "x_clipboard_owner_process.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace kreslenie::e2e {

TXClipboardOwner::TXClipboardOwner(const TEnvironment& environment, const std::vector<std::string>& arguments) {
    int said[2];
    if (pipe(said) != 0) return;
    std::vector<std::string> command{KRESLENIE_X_CLIPBOARD_OWNER};
    command.insert(command.end(), arguments.begin(), arguments.end());
    pid_ = Spawn(command, environment, true, -1, said[1]);
    // While this copy of the write end stayed open, a child that died silently would leave fgets
    // waiting for ever.
    close(said[1]);
    std::FILE* output = fdopen(said[0], "r");
    char line[16] = {};
    owning_ = output && std::fgets(line, sizeof line, output) && std::string(line) == "owner\n";
    if (output) std::fclose(output);
}

TXClipboardOwner::~TXClipboardOwner() { Stop(pid_, std::chrono::milliseconds(0)); }

}  // namespace kreslenie::e2e
