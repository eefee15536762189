#pragma once

#include <windows.h>

#include <memory>
#include <stop_token>

#include "program/clipboard.h"

namespace win32 {

// The Windows clipboard. A copy is rendered at once, as a DIB and as PNG, so that another
// program gets the picture as it was at the key. A paste reads on a thread of its own, within
// the paste's deadline and byte cap, PNG first, then a DIB, JPEG and GIF, each through the reader
// of its own type; the answer comes back through a message window on the window's thread. An
// owner that never renders holds up only the reading thread: at the deadline the paste is given
// up all the same, and an answer that comes later is dropped.
class TWin32Clipboard : public program::TClipboard {
public:
    TWin32Clipboard();
    ~TWin32Clipboard();
    TWin32Clipboard(const TWin32Clipboard&) = delete;
    TWin32Clipboard& operator=(const TWin32Clipboard&) = delete;

    void Offer(const drawing::TBitmap& picture) override;
    void Fetch(int width, int height, std::chrono::steady_clock::time_point deadline, TDone done) override;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void Answer(drawing::TArgbImage picture);

    HWND receiver_ = nullptr;
    std::stop_source stop_;
    TDone done_;
    WPARAM paste_ = 0;  // which paste is waiting: a late answer names an earlier one
};

}  // namespace win32
