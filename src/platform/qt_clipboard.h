#pragma once

#include "clipboard/clipboard_fetch.h"
#include "program/clipboard.h"

namespace platform {

// The desktop's clipboard: a copy is Qt's image (on Wayland a PNG of the program's own data
// source), a paste another program's picture read off the window's thread (or Qt's own, for a
// picture copied here on X).
class TQtClipboard : public program::TClipboard {
public:
    void Offer(const drawing::TBitmap& picture) override;
    void Fetch(int width, int height, std::chrono::steady_clock::time_point deadline, TDone done) override;

private:
    clipboard::TClipboardFetch fetch_;
};

}  // namespace platform
