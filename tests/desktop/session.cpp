/*
 * Starts and ends the child processes of the desktop tests and builds mouse and key gestures from
 * the primitives each display server supplies. Spawn forks and execs. Stop and TProgram::Wait both
 * reap the child by polling waitpid through WaitUntil. TProgram also gives its child a pipe for
 * standard error, which a relay thread copies to the test's own and into a string shared under a
 * mutex.
 */
#include "session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace kreslenie::e2e {

int Spawn(const std::vector<std::string>& arguments, const TEnvironment& environment, bool keepErrors, int input, int output,
          std::size_t addressSpace, int errors) {
    const int pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid > 0) return pid;
    // Only the child gets here, so the limit and the variables leave the test process as it was.
    if (addressSpace != 0) {
        const rlimit limit{addressSpace, addressSpace};
        setrlimit(RLIMIT_AS, &limit);
    }
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    // A server's chatter stays out of the test's output.
    if (!keepErrors && !freopen("/dev/null", "w", stderr)) _exit(127);
    // After the freopen, so a given descriptor wins over /dev/null. The copy dup2 makes survives
    // exec even when the original is close-on-exec.
    if (errors >= 0) dup2(errors, STDERR_FILENO);
    if (input >= 0) dup2(input, STDIN_FILENO);
    if (output >= 0) dup2(output, STDOUT_FILENO);
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails; _exit keeps the child from flushing stdio buffers copied
    // from the parent.
    _exit(127);
}

void Stop(int pid, std::chrono::milliseconds grace) {
    // kill would take 0 or -1 as a whole group of processes.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (!WaitUntil([&] { return waitpid(pid, nullptr, WNOHANG) == pid; }, grace)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

std::string ShellPrefix(const TEnvironment& environment) {
    std::string prefix;
    for (const auto& [name, value] : environment) prefix += name + "='" + value + "' ";
    return prefix;
}

TCommandResult RunCommand(const std::string& command) {
    TCommandResult result;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[65536];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.Output.append(buffer, read);
    // A wait status, not an exit code: on Linux, exit 3 reads as 768.
    result.ExitStatus = pclose(pipe);
    return result;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tried before the clock, so it runs at least once even with a zero timeout.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

int TCapture::Count(unsigned long pixel) const { return int(std::count(Pixels.begin(), Pixels.end(), pixel)); }

void TInput::Drag(unsigned button, int fromX, int fromY, int toX, int toY, int steps) {
    MoveTo(fromX, fromY);
    Press(button);
    // Multiplying before dividing makes the last step land exactly on the target: 0 to 100 in 12
    // steps goes 8, 16, 25 and so on to 100.
    for (int i = 1; i <= steps; ++i) MoveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    Release(button);
}

void TInput::Click(unsigned button, int x, int y) {
    MoveTo(x, y);
    Press(button);
    Release(button);
}

void TInput::Chord(std::initializer_list<const char*> keysyms) {
    for (const char* keysym : keysyms) KeyEvent(keysym, true);
    for (auto keysym = std::rbegin(keysyms); keysym != std::rend(keysyms); ++keysym) KeyEvent(*keysym, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

TProgram::TProgram(const TEnvironment& environment, std::vector<std::string> command, std::size_t addressSpace) {
    int errors[2];
    if (pipe2(errors, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_ = Spawn(command, environment, true, -1, -1, addressSpace, errors[1]);
    // With our copy of the writing end closed, the relay reads end of file once the last holder is
    // gone.
    close(errors[1]);
    relay_ = std::jthread([this, reading = errors[0]](std::stop_token stop) { Relay(stop, reading); });
}

TProgram::~TProgram() {
    Stop(pid_, std::chrono::milliseconds(0));
    // The thread is joined as relay_ is destroyed, which comes before said_ and its mutex because
    // it is declared last.
    relay_.request_stop();
}

void TProgram::Relay(std::stop_token stop, int errors) {
    char bytes[4096];
    for (pollfd readable{errors, POLLIN, 0}; !stop.stop_requested();) {
        // The 100 ms limit lets the loop notice a stop request while the pipe is quiet.
        if (poll(&readable, 1, 100) <= 0) continue;
        const ssize_t got = read(errors, bytes, sizeof bytes);
        if (got <= 0) break;
        (void)!write(STDERR_FILENO, bytes, std::size_t(got));
        std::lock_guard lock(saidMutex_);
        said_.append(bytes, std::size_t(got));
    }
    close(errors);
}

std::string TProgram::Said() const {
    std::lock_guard lock(saidMutex_);
    return said_;
}

std::optional<int> TProgram::Wait(std::chrono::milliseconds timeout) {
    int status = 0;
    const bool ended = WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, timeout);
    if (!ended) return std::nullopt;
    // The id is reaped and may be reused, so the destructor must not signal it.
    pid_ = -1;
    // Death by a signal reads as in a shell: SIGKILL, 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace kreslenie::e2e
