#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "desktop.h"

namespace kreslenie::e2e {

// What every Wayland desktop of the tests shares, whichever compositor it runs: input through
// the virtual input client, the clipboard through wl-clipboard and that client's owner, and the
// environment a Qt program needs to show its windows there. The compositor's own part is to
// find and close windows and to read the screen.
class TWaylandDesktop : public TDesktop {
public:
    ~TWaylandDesktop() override;

    EPlatform Platform() const override { return EPlatform::Wayland; }
    TEnvironment ClientEnvironment() const override;

    void MoveTo(int x, int y) override;
    void Press(unsigned button) override;
    void Release(unsigned button) override;
    void KeyEvent(const char* keysym, bool down) override;
    void Burst(const std::vector<std::pair<int, int>>& points, std::chrono::microseconds interval) override;

    void Offer(const std::string& type, const std::string& bytes, TWriter writer) override;
    std::string ClipboardContent(const std::string& type) override;
    void HoldClipboard(const std::string& type, THabit habit) override;
    void DropClipboardOwner() override;
    // Qt 6.4 rings no bell on Wayland, where no protocol carries one.
    std::optional<int> BellsRung() override { return std::nullopt; }

protected:
    static constexpr int kLogicalWidth = 1280, kLogicalHeight = 1024;
    TWaylandDesktop();
    // Once the compositor listens at `socket`, a path: starts the client that gives the input
    // (and the clipboard's owner), wlroots' and KWin's virtual_input unless `input` names
    // another that speaks the same lines. Gives what follows "ready" in its first answer.
    std::string Listening(const std::string& socket, std::vector<std::string> input = {});

private:
    std::string ReadAnswer();
    // Returns once the compositor has taken the command.
    void Command(const std::string& command);

    std::string clientDir_, socket_;
    int input_ = -1;
    std::FILE* commands_ = nullptr;
    std::FILE* answers_ = nullptr;
};

// A compositor's own place: a private folder that is its home, runtime and cache folder, a
// session bus of its own, and the servers started there, ended the other way round before the
// folder goes.
class TCompositorSession {
public:
    explicit TCompositorSession(const char* name);
    ~TCompositorSession();
    TCompositorSession(const TCompositorSession&) = delete;
    TCompositorSession& operator=(const TCompositorSession&) = delete;

    const std::string& Folder() const { return folder_; }
    const std::string& BusAddress() const { return busAddress_; }
    // Starts `command` with nothing of this process's environment but the folders, the bus and
    // `variables` (NAME=value).
    void Start(const std::vector<std::string>& command, const std::vector<std::string>& variables = {});

private:
    std::string folder_, busAddress_;
    std::vector<int> servers_;
};

std::string Quoted(const std::string& text);
// A folder of its own under /tmp, owned by `user` when we are root.
std::string PrivateFolder(const char* name, int user = 0);
// The first socket in `folder` whose name starts with `prefix` and has no ".lock" after it.
std::string FindSocket(const std::string& folder, const std::string& prefix);

}  // namespace kreslenie::e2e
