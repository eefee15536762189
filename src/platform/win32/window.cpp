/*
 * Puts the main window together and runs its message loop. The constructor reads the layout into
 * the window, which is both form and rules, then connects clipboard, bell and accelerator keys,
 * and fires OnCreate last, when all of these are ready.
 */
#include "platform/win32/window.h"

#include <vector>

#include "platform/win32/layout.h"

namespace win32 {

TKreslenieWindow::TKreslenieWindow() {
    ReadLayout(*this, *this, Layout());
    LayoutRead(clipboard_);
    EditCommands().Bell = [] { MessageBeep(MB_OK); };
    std::vector<ACCEL> keys;
    for (const program::TEditKey& key : program::EditKeys()) {
        BYTE flags = FVIRTKEY;
        if (key.Shift & program::ssCtrl) flags |= FCONTROL;
        if (key.Shift & program::ssShift) flags |= FSHIFT;
        if (key.Shift & program::ssAlt) flags |= FALT;
        // Windows' virtual keys of the letters are their capitals' character codes.
        keys.push_back({flags, WORD(key.Letter), WORD(keys.size() + 1)});
    }
    accelerators_ = CreateAcceleratorTableW(keys.data(), int(keys.size()));
    OnAccelerator = [this](int command) {
        const auto edit = program::EditKeys();
        if (command >= 1 && std::size_t(command) <= edit.size()) (EditCommands().*edit[std::size_t(command - 1)].Command)();
    };
    program::Fire(OnCreate, this);
}

TKreslenieWindow::~TKreslenieWindow() {
    if (accelerators_) DestroyAcceleratorTable(accelerators_);
}

int TKreslenieWindow::Run(int show) {
    Show(show);
    MSG message;
    // Zero means the quit message and a negative value an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (PreTranslate(message, accelerators_)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}

}  // namespace win32
