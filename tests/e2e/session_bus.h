#pragma once

#include <string>

#include "session.h"

namespace kreslenie::e2e {

// A D-Bus session of the test's own, its daemon ended with it.
class TSessionBus {
public:
    explicit TSessionBus(const TEnvironment& environment);
    ~TSessionBus();
    TSessionBus(const TSessionBus&) = delete;
    TSessionBus& operator=(const TSessionBus&) = delete;

    const std::string& Address() const { return address_; }
    // `environment` with this bus as its session bus.
    TEnvironment With(TEnvironment environment) const;
    // Whether a client of the bus has taken `name`.
    bool HasOwner(const std::string& name) const;

private:
    std::string address_;
    int daemon_ = -1;
};

}  // namespace kreslenie::e2e
