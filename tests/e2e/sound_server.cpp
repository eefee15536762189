#include "sound_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <vector>

#include "session.h"

namespace kreslenie::e2e {

namespace {

// Runs `command` with `environment` added, its output into `log`; the child's pid.
int Spawn(const std::vector<std::string>& command, const std::vector<std::pair<std::string, std::string>>& environment, const std::filesystem::path& log) {
    const pid_t child = fork();
    if (child != 0) return child;
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    const std::string out = log.string();
    if (!freopen(out.c_str(), "w", stdout) || !freopen(out.c_str(), "a", stderr)) _exit(127);
    std::vector<char*> arguments;
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    _exit(127);
}

void End(int pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

}  // namespace

TSoundServer::TSoundServer() {
    char folder[] = "/tmp/kreslenie-sound-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("no folder for the sound server");
    folder_ = folder;
    const std::vector<std::pair<std::string, std::string>> own = {{"XDG_RUNTIME_DIR", folder_.string()}, {"HOME", folder_.string()}};
    server_ = Spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes", "-L", "module-null-sink", "-L",
                     "module-native-protocol-unix socket=" + (folder_ / "native").string() + " auth-anonymous=1"},
                    own, folder_ / "server.log");
    if (!WaitUntil([&] { return std::filesystem::exists(folder_ / "native"); })) throw std::runtime_error("pulseaudio did not start");
    // Its clients keep what PulseAudio would write to the home folder here.
    const std::string cookie = (folder_ / "cookie").string();
    listener_ = Spawn({"pactl", "subscribe"}, {{"PULSE_SERVER", Address()}, {"PULSE_COOKIE", cookie}}, folder_ / "events.log");
    // It listens once it is a client beside the one that asks.
    const std::string clients = "PULSE_SERVER=" + Address() + " PULSE_COOKIE=" + cookie + " pactl list short clients | wc -l";
    if (!WaitUntil([&] { return std::stoi("0" + RunCommand(clients).Output) >= 2; }))
        throw std::runtime_error("pactl subscribe did not start");
}

TSoundServer::~TSoundServer() {
    End(listener_);
    End(server_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

int TSoundServer::SoundsBegun() const {
    std::ifstream events(folder_ / "events.log");
    int begun = 0;
    for (std::string line; std::getline(events, line);) begun += line.find("'new' on sink-input") != std::string::npos;
    return begun;
}

}  // namespace kreslenie::e2e
