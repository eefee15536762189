// One virtual pointer and one virtual keyboard, driven line by line from standard input, for the
// real-window tests on Wayland: wlroots' virtual devices where the compositor has them (sway),
// else KWin's fake input. The clipboard's owner speaks wlroots' data control, which both have.
//   move X Y        the pointer to (X, Y) in the output layout's logical coordinates
//   burst US X Y X Y …  the pointer through every point, one every US microseconds (0: at once)
//   press B         X button numbers: 1 left, 2 middle, 3 right
//   release B
//   key NAME down   an X keysym name (Control_L, z, Tab …)
//   key NAME up
//   hold-clipboard TYPE HABIT   owns the clipboard, offering TYPE, until another owner takes it,
//                         and answers a request for it as HABIT says: silent (never a byte,
//                         the pipe kept open), trickle (two bytes a second without end), flood
//                         (500 MiB as fast as they are read), at-once FILE (the file's bytes in
//                         one blocking write, as Qt 5's programs send) or in-turns FILE (the
//                         file's bytes from a non-blocking end, as GTK's programs send)
//   drop-clipboard        the owner goes, as a program that ends
// After each command the compositor has taken it (a round trip) and the client answers "ok";
// "ready" once both devices exist.   usage: virtual_input LAYOUT_WIDTH LAYOUT_HEIGHT
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data-control-client-protocol.h"
#include "evdev_buttons.h"
#include "fake-input-client-protocol.h"
#include "virtual-keyboard-client-protocol.h"
#include "virtual-pointer-client-protocol.h"

namespace {

struct TGlobals {
    wl_seat* Seat = nullptr;
    zwlr_virtual_pointer_manager_v1* Pointers = nullptr;
    zwp_virtual_keyboard_manager_v1* Keyboards = nullptr;
    zwlr_data_control_manager_v1* Clipboards = nullptr;
    org_kde_kwin_fake_input* FakeInput = nullptr;
};

void Announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto* globals = static_cast<TGlobals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0)
        globals->Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->Pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        globals->Keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0)
        globals->Clipboards = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
    else if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        globals->FakeInput = static_cast<org_kde_kwin_fake_input*>(wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

void Removed(void*, wl_registry*, uint32_t) {}

uint32_t Now() {
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The US keymap, known to the compositor and mirrored here: it turns keysym names into keys, and
// follows the modifiers for a device that must state them.
class TKeymap {
public:
    TKeymap() {
        context_.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
        const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
        keymap_.reset(xkb_keymap_new_from_names(context_.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
        if (keymap_) state_.reset(xkb_state_new(keymap_.get()));
    }
    bool Ready() const { return state_ != nullptr; }
    std::string Text() const {
        const std::unique_ptr<char, decltype(&std::free)> text(xkb_keymap_get_as_string(keymap_.get(), XKB_KEYMAP_FORMAT_TEXT_V1), &std::free);
        return text.get();
    }
    // The key whose first level gives the keysym named, in X's numbering; invalid if none.
    xkb_keycode_t CodeOf(const std::string& name) const {
        const xkb_keysym_t keysym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
        if (keysym == XKB_KEY_NoSymbol) return XKB_KEYCODE_INVALID;
        for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap_.get()); code <= xkb_keymap_max_keycode(keymap_.get()); ++code) {
            const xkb_keysym_t* syms = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap_.get(), code, 0, 0, &syms);
            for (int i = 0; i < count; ++i)
                if (syms[i] == keysym) return code;
        }
        return XKB_KEYCODE_INVALID;
    }
    xkb_state* State() const { return state_.get(); }

private:
    std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context_{nullptr, &xkb_context_unref};
    std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap_{nullptr, &xkb_keymap_unref};
    std::unique_ptr<xkb_state, decltype(&xkb_state_unref)> state_{nullptr, &xkb_state_unref};
};

// A pointer and a keyboard as the compositor lets a client make them. Positions are in the
// output layout's logical pixels; buttons and keys in evdev's numbers.
class TDevices {
public:
    virtual ~TDevices() = default;
    virtual void Move(int x, int y) = 0;
    virtual void Button(uint32_t button, bool down) = 0;
    virtual void Key(xkb_keycode_t code, bool down) = 0;
};

// wlroots' virtual pointer and keyboard: the keyboard brings its own keymap and states its
// modifiers itself.
class TWlrootsDevices : public TDevices {
public:
    TWlrootsDevices(const TGlobals& globals, const TKeymap& keymap, uint32_t width, uint32_t height)
        : pointer_(zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.Pointers, globals.Seat)),
          keyboard_(zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.Keyboards, globals.Seat)),
          keymap_(keymap), width_(width), height_(height) {
        const std::string text = keymap.Text();
        const int fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, text.c_str(), text.size() + 1) != ssize_t(text.size() + 1)) return;
        zwp_virtual_keyboard_v1_keymap(keyboard_, XKB_KEYMAP_FORMAT_TEXT_V1, fd, uint32_t(text.size() + 1));
        close(fd);
    }
    void Move(int x, int y) override {
        zwlr_virtual_pointer_v1_motion_absolute(pointer_, Now(), uint32_t(std::max(x, 0)), uint32_t(std::max(y, 0)), width_, height_);
        zwlr_virtual_pointer_v1_frame(pointer_);
    }
    void Button(uint32_t button, bool down) override {
        zwlr_virtual_pointer_v1_button(pointer_, Now(), button, down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer_);
    }
    void Key(xkb_keycode_t code, bool down) override {
        // Evdev numbers keys 8 below X.
        zwp_virtual_keyboard_v1_key(keyboard_, Now(), code - 8, down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        xkb_state* state = keymap_.State();
        xkb_state_update_key(state, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        zwp_virtual_keyboard_v1_modifiers(keyboard_, xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
                                          xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
                                          xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
                                          xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
    }

private:
    zwlr_virtual_pointer_v1* pointer_;
    zwp_virtual_keyboard_v1* keyboard_;
    const TKeymap& keymap_;
    uint32_t width_, height_;
};

// KWin's fake input: keys go through the compositor's own keymap, which follows the modifiers.
class TKWinDevices : public TDevices {
public:
    explicit TKWinDevices(org_kde_kwin_fake_input* input) : input_(input) {
        org_kde_kwin_fake_input_authenticate(input_, "virtual_input", "the real-window tests' pointer and keyboard");
    }
    void Move(int x, int y) override {
        org_kde_kwin_fake_input_pointer_motion_absolute(input_, wl_fixed_from_int(std::max(x, 0)), wl_fixed_from_int(std::max(y, 0)));
    }
    void Button(uint32_t button, bool down) override {
        org_kde_kwin_fake_input_button(input_, button, down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    }
    void Key(xkb_keycode_t code, bool down) override {
        org_kde_kwin_fake_input_keyboard_key(input_, code - 8, down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    }

private:
    org_kde_kwin_fake_input* input_;
};

std::unique_ptr<TDevices> MakeDevices(const TGlobals& globals, const TKeymap& keymap, uint32_t width, uint32_t height) {
    if (globals.Pointers && globals.Keyboards) return std::make_unique<TWlrootsDevices>(globals, keymap, width, height);
    if (globals.FakeInput) return std::make_unique<TKWinDevices>(globals.FakeInput);
    return nullptr;
}

// A clipboard owner that takes every request and answers it as its habit says, each pipe but a
// silent one from a thread of its own, which ends once the reader closes its end or the writing
// fails. Its writes block unless the habit makes its own end non-blocking.
class TClipboardOwner {
public:
    TClipboardOwner(zwlr_data_control_manager_v1* manager, wl_seat* seat)
        : control_(zwlr_data_control_manager_v1_get_data_control(manager, seat)), manager_(manager) {}

    bool Hold(const std::string& type, const std::string& habit, const std::string& path) {
        static const char* const habits[] = {"silent", "trickle", "flood", "at-once", "in-turns"};
        if (std::find(std::begin(habits), std::end(habits), habit) == std::end(habits)) return false;
        if (habit == "at-once" || habit == "in-turns") {
            std::ifstream file(path, std::ios::binary);
            if (!file) return false;
            bytes_ = std::make_shared<const std::string>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        habit_ = habit;
        source_ = zwlr_data_control_manager_v1_create_data_source(manager_);
        static const zwlr_data_control_source_v1_listener listener{Requested, Replaced};
        zwlr_data_control_source_v1_add_listener(source_, &listener, this);
        zwlr_data_control_source_v1_offer(source_, type.c_str());
        zwlr_data_control_v1_set_selection(control_, source_);
        return true;
    }
    void Drop() {
        if (source_) Forget(source_);
    }

private:
    static void Requested(void* data, zwlr_data_control_source_v1*, const char*, int32_t fd) {
        auto* owner = static_cast<TClipboardOwner*>(data);
        if (owner->habit_ == "silent") return owner->pipes_.push_back(fd);
        std::thread([fd, habit = owner->habit_, bytes = owner->bytes_] {
            if (habit == "at-once") {
                WriteAtOnce(fd, *bytes);
            } else if (habit == "in-turns") {
                WriteInTurns(fd, *bytes);
            } else {
                Stream(fd, habit == "trickle");
            }
            close(fd);
        }).detach();
    }
    // As Qt 5's programs send: one write of everything, and no second try if it falls short.
    static void WriteAtOnce(int fd, const std::string& bytes) { (void)!write(fd, bytes.data(), bytes.size()); }
    // As GTK's programs send: their own end made non-blocking, a piece whenever there is room.
    static void WriteInTurns(int fd, const std::string& bytes) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        for (std::size_t sent = 0; sent < bytes.size();) {
            const ssize_t wrote = write(fd, bytes.data() + sent, std::min<std::size_t>(bytes.size() - sent, 4096));
            if (wrote > 0) {
                sent += std::size_t(wrote);
            } else if (wrote < 0 && errno == EAGAIN) {
                pollfd room{fd, POLLOUT, 0};
                poll(&room, 1, -1);
            } else if (errno != EINTR) {
                return;
            }
        }
    }
    // Zeros: two bytes a second without end, or 500 MiB as fast as they are read.
    static void Stream(int fd, bool trickle) {
        static const std::string zeros(std::size_t(64) << 10, '\0');
        for (std::size_t sent = 0; trickle || sent < (std::size_t(500) << 20); sent += zeros.size()) {
            if (trickle) std::this_thread::sleep_for(std::chrono::seconds(1));
            const std::size_t size = trickle ? 2 : zeros.size();
            if (write(fd, zeros.data(), size) != ssize_t(size)) return;
        }
    }
    static void Replaced(void* data, zwlr_data_control_source_v1* source) { static_cast<TClipboardOwner*>(data)->Forget(source); }
    void Forget(zwlr_data_control_source_v1* source) {
        for (const int fd : pipes_) close(fd);
        pipes_.clear();
        zwlr_data_control_source_v1_destroy(source);
        if (source == source_) source_ = nullptr;
    }

    zwlr_data_control_v1* control_;
    zwlr_data_control_manager_v1* manager_;
    zwlr_data_control_source_v1* source_ = nullptr;
    std::string habit_;
    std::shared_ptr<const std::string> bytes_;
    std::vector<int> pipes_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: virtual_input LAYOUT_WIDTH LAYOUT_HEIGHT\n");
        return 2;
    }
    const uint32_t width = uint32_t(std::atoi(argv[1])), height = uint32_t(std::atoi(argv[2]));
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "virtual_input: no Wayland display\n");
        return 1;
    }
    TGlobals globals;
    const wl_registry_listener listener{Announced, Removed};
    wl_registry_add_listener(wl_display_get_registry(display), &listener, &globals);
    wl_display_roundtrip(display);
    const TKeymap keymap;
    const std::unique_ptr<TDevices> devices = globals.Seat && keymap.Ready() ? MakeDevices(globals, keymap, width, height) : nullptr;
    if (!devices || !globals.Clipboards) {
        std::fprintf(stderr, "virtual_input: the compositor offers no virtual pointer and keyboard, or no clipboard control\n");
        return 1;
    }
    TClipboardOwner clipboardOwner(globals.Clipboards, globals.Seat);
    // A reader that closes its end mid-transfer ends a writer's thread, not the client.
    std::signal(SIGPIPE, SIG_IGN);
    if (wl_display_roundtrip(display) < 0) {
        std::fprintf(stderr, "virtual_input: could not make the devices\n");
        return 1;
    }
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream words(line);
        std::string verb, name, state;
        int x = 0, y = 0;
        words >> verb;
        bool understood = true;
        if (verb == "move" && words >> x >> y && x >= 0 && y >= 0) {
            devices->Move(x, y);
        } else if (verb == "burst" && words >> x) {
            const auto interval = std::chrono::microseconds(x);
            while (words >> x >> y) {
                devices->Move(x, y);
                if (interval.count() > 0) {
                    wl_display_flush(display);
                    std::this_thread::sleep_for(interval);
                }
            }
        } else if ((verb == "press" || verb == "release") && words >> x && kreslenie::e2e::EvdevButton(x) != 0) {
            devices->Button(kreslenie::e2e::EvdevButton(x), verb == "press");
        } else if (verb == "key" && words >> name >> state && (state == "down" || state == "up")) {
            const xkb_keycode_t code = keymap.CodeOf(name);
            understood = code != XKB_KEYCODE_INVALID;
            if (understood) devices->Key(code, state == "down");
        } else if (verb == "hold-clipboard" && words >> name >> state) {
            std::string path;
            words >> path;
            understood = clipboardOwner.Hold(name, state, path);
        } else if (verb == "drop-clipboard") {
            clipboardOwner.Drop();
        } else {
            understood = false;
        }
        if (wl_display_roundtrip(display) < 0) return 1;
        std::cout << (understood ? "ok" : "what?") << std::endl;
    }
    wl_display_disconnect(display);
    return 0;
}
