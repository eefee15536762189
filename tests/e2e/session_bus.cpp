/*
 * Starts a private dbus-daemon, and ends it by the process id it printed.
 */
#include "session_bus.h"

#include <signal.h>

#include <sstream>
#include <stdexcept>

namespace kreslenie::e2e {

TSessionBus::TSessionBus(const TEnvironment& environment) {
    // With --fork the command returns while the daemon runs on; its address and then its pid are
    // read from the output in that order.
    const auto [started, status] = RunCommand(ShellPrefix(environment) + "dbus-daemon --session --fork --print-address=1 --print-pid=1");
    std::istringstream lines(started);
    lines >> address_ >> daemon_;
    if (status != 0 || address_.empty()) throw std::runtime_error("dbus-daemon did not start: " + started);
}

TSessionBus::~TSessionBus() {
    // A pid of 0 would signal the test's own process group, and -1 every process it may signal.
    if (daemon_ > 0) kill(daemon_, SIGTERM);
}

TEnvironment TSessionBus::With(TEnvironment environment) const {
    environment.push_back({"DBUS_SESSION_BUS_ADDRESS", address_});
    return environment;
}

bool TSessionBus::HasOwner(const std::string& name) const {
    const std::string asked = "gdbus call --timeout 5 --address '" + address_ +
                              "' --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.NameHasOwner " + name;
    // An error without "true" in its text counts as no owner.
    return RunCommand(asked + " 2>&1").Output.find("true") != std::string::npos;
}

}  // namespace kreslenie::e2e
