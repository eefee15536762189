#pragma once

#include <filesystem>
#include <string>

namespace kreslenie::e2e {

// A PulseAudio server of the test's own, playing into a sink that goes nowhere: it hears the
// sounds a program plays, as a desktop's sound server would.
class TSoundServer {
public:
    TSoundServer();
    ~TSoundServer();
    TSoundServer(const TSoundServer&) = delete;
    TSoundServer& operator=(const TSoundServer&) = delete;

    // Where a client finds it: the value of PULSE_SERVER.
    std::string Address() const { return "unix:" + (folder_ / "native").string(); }
    // How many sounds have begun to play since it started.
    int SoundsBegun() const;

private:
    std::filesystem::path folder_;
    int server_ = -1, listener_ = -1;
};

}  // namespace kreslenie::e2e
