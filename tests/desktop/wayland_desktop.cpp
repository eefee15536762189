#include "wayland_desktop.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace kreslenie::e2e {

namespace fs = std::filesystem;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string PrivateFolder(const char* name, int user) {
    std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    if (getuid() == 0 && user != 0 && chown(pattern.c_str(), uid_t(user), gid_t(user)) != 0)
        throw std::runtime_error("cannot give " + pattern + " to the compositor's user");
    return pattern;
}

std::string FindSocket(const std::string& folder, const std::string& prefix) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && !name.ends_with(".lock") && entry.is_socket()) return entry.path().string();
    }
    return {};
}

TCompositorSession::TCompositorSession(const char* name) : folder_(PrivateFolder(name)) {
    const std::string bus = folder_ + "/bus";
    busAddress_ = "unix:path=" + bus;
    servers_.push_back(Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + busAddress_}, {}));
    if (!WaitUntil([&] { return fs::exists(bus); })) throw std::runtime_error("the compositor's session bus did not start");
}

TCompositorSession::~TCompositorSession() {
    for (auto server = servers_.rbegin(); server != servers_.rend(); ++server) Stop(*server);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

// Mesa keeps its shaders in the user's home folder, found from the user's entry and not from
// $HOME, unless told a cache folder.
void TCompositorSession::Start(const std::vector<std::string>& command, const std::vector<std::string>& variables) {
    std::vector<std::string> words = {"env", "-i", "PATH=/usr/bin:/bin", "HOME=" + folder_, "XDG_RUNTIME_DIR=" + folder_,
                                      "XDG_CACHE_HOME=" + folder_ + "/cache", "DBUS_SESSION_BUS_ADDRESS=" + busAddress_};
    words.insert(words.end(), variables.begin(), variables.end());
    words.insert(words.end(), command.begin(), command.end());
    servers_.push_back(Spawn(words, {}));
}

TWaylandDesktop::TWaylandDesktop() : clientDir_(PrivateFolder("kreslenie-wayland")) {}

TWaylandDesktop::~TWaylandDesktop() {
    if (commands_) std::fclose(commands_);
    if (answers_) std::fclose(answers_);
    Stop(input_);
    std::error_code ignored;
    fs::remove_all(clientDir_, ignored);
}

// Qt's Wayland plugin leaves its objects behind at exit (libwayland's proxies, the data last
// copied), which LeakSanitizer would report in every sanitized client; leaks are looked for on X
// and in the window tests. The bell's sound goes to no sound server unless a test names one, and
// nothing of PulseAudio's is written to the home folder.
TEnvironment TWaylandDesktop::ClientEnvironment() const {
    return {{"WAYLAND_DISPLAY", socket_},
            {"QT_QPA_PLATFORM", "wayland"},
            {"XDG_RUNTIME_DIR", clientDir_},
            {"ASAN_OPTIONS", "detect_leaks=0"},
            {"PULSE_SERVER", "unix:" + clientDir_ + "/no-sound-server"},
            {"PULSE_COOKIE", clientDir_ + "/pulse-cookie"}};
}

// The input client lives as long as the desktop: devices made after the program's window were
// seen to lose drags.
std::string TWaylandDesktop::Listening(const std::string& socket, std::vector<std::string> input) {
    socket_ = socket;
    if (input.empty()) input = {KRESLENIE_VIRTUAL_INPUT, std::to_string(kLogicalWidth), std::to_string(kLogicalHeight)};
    int toInput[2], fromInput[2];
    if (pipe(toInput) != 0 || pipe(fromInput) != 0) throw std::runtime_error("pipe failed");
    input_ = Spawn(input, ClientEnvironment(), true, toInput[0], fromInput[1]);
    close(toInput[0]);
    close(fromInput[1]);
    commands_ = fdopen(toInput[1], "w");
    answers_ = fdopen(fromInput[0], "r");
    const std::string ready = ReadAnswer();
    if (!ready.starts_with("ready")) throw std::runtime_error("the input client " + input.front() + " did not start");
    return ready.substr(std::min<std::size_t>(ready.size(), 6));
}

void TWaylandDesktop::MoveTo(int x, int y) { Command("move " + std::to_string(x) + " " + std::to_string(y)); }
void TWaylandDesktop::Press(unsigned button) { Command("press " + std::to_string(button)); }
void TWaylandDesktop::Release(unsigned button) { Command("release " + std::to_string(button)); }
void TWaylandDesktop::KeyEvent(const char* keysym, bool down) { Command(std::string("key ") + keysym + (down ? " down" : " up")); }

void TWaylandDesktop::Burst(const std::vector<std::pair<int, int>>& points, std::chrono::microseconds interval) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of "text" + std::string.
    std::string command = "burst ";
    command += std::to_string(interval.count());
    for (const auto& [x, y] : points) {
        command += ' ';
        command += std::to_string(x);
        command += ' ';
        command += std::to_string(y);
    }
    Command(command);
}

void TWaylandDesktop::Offer(const std::string& type, const std::string& bytes, TWriter writer) {
    const TTemporaryFile file(bytes);
    // wl-copy stays behind as the owner until another takes the clipboard; the input client has
    // read the file by the time it answers.
    if (writer == TWriter::WlCopy)
        RunCommand(ShellPrefix() + "wl-copy -t " + Quoted(type) + " < " + Quoted(file.Path()) + " >/dev/null 2>&1");
    else
        Command("hold-clipboard " + type + (writer == TWriter::AtOnce ? " at-once " : " in-turns ") + file.Path());
}

// Bounded as on X: an owner that goes in the middle of a request is not waited for for ever.
std::string TWaylandDesktop::ClipboardContent(const std::string& type) {
    return RunCommand("timeout 5 env " + ShellPrefix() + "wl-paste -n -t " + Quoted(type) + " 2>/dev/null").Output;
}

void TWaylandDesktop::HoldClipboard(const std::string& type, THabit habit) {
    Command("hold-clipboard " + type + (habit == THabit::Silent ? " silent" : habit == THabit::Trickling ? " trickle" : " flood"));
}

void TWaylandDesktop::DropClipboardOwner() { Command("drop-clipboard"); }

std::string TWaylandDesktop::ReadAnswer() {
    char line[64] = {};
    if (!answers_ || !std::fgets(line, sizeof line, answers_)) return {};
    std::string answer(line);
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
}

void TWaylandDesktop::Command(const std::string& command) {
    std::fprintf(commands_, "%s\n", command.c_str());
    std::fflush(commands_);
    if (const std::string answer = ReadAnswer(); answer != "ok") throw std::runtime_error("virtual input: '" + command + "' gave '" + answer + "'");
}

}  // namespace kreslenie::e2e
