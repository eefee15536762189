/*
 * Runs a private PulseAudio server in a temporary folder and counts sounds from the log its
 * subscriber writes there. The constructor waits for the server's socket, then for the subscriber
 * to connect; counting rereads the log each time. Destruction stops both processes before removing
 * their folder.
 */
#include "sound_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "session.h"

namespace kreslenie::e2e {

TSoundServer::TSoundServer() {
    // A writable array, because mkdtemp replaces the X's in place.
    char folder[] = "/tmp/kreslenie-sound-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("no folder for the sound server");
    folder_ = folder;
    // With -n no default script runs, so just these two modules load; the negative idle time keeps
    // the server up without clients.
    server_ = Spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes", "-L", "module-null-sink", "-L",
                     "module-native-protocol-unix socket=" + (folder_ / "native").string() + " auth-anonymous=1"},
                    {{"XDG_RUNTIME_DIR", folder_.string()}, {"HOME", folder_.string()}});
    if (!WaitUntil([&] { return std::filesystem::exists(folder_ / "native"); })) throw std::runtime_error("pulseaudio did not start");
    // Its clients keep what PulseAudio would write to the home folder here.
    const std::string cookie = (folder_ / "cookie").string();
    const int events = open((folder_ / "events.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const TEnvironment client = {{"PULSE_SERVER", Address()}, {"PULSE_COOKIE", cookie}};
    listener_ = Spawn({"pactl", "subscribe"}, client, false, -1, events);
    close(events);
    // It listens once it is a client beside the one that asks.
    const std::string clients = ShellPrefix(client) + "pactl list short clients | wc -l";
    // The leading "0" turns empty output into 0, where std::stoi would throw; "2" reads as "02".
    if (!WaitUntil([&] { return std::stoi("0" + RunCommand(clients).Output) >= 2; }))
        throw std::runtime_error("pactl subscribe did not start");
}

TSoundServer::~TSoundServer() {
    Stop(listener_);
    Stop(server_);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

int TSoundServer::SoundsBegun() const {
    std::ifstream events(folder_ / "events.log");
    int begun = 0;
    // A 'new' event adds 1, a 'change' or 'remove' of the same sink-input 0.
    for (std::string line; std::getline(events, line);) begun += line.find("'new' on sink-input") != std::string::npos;
    return begun;
}

}  // namespace kreslenie::e2e
