#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <thread>

#include <QObject>
#include <QSize>

#include "drawing/argb_image.h"

namespace clipboard {

// Fetches the clipboard's picture for a paste, as far as it lands in `room` from the top-left
// corner, or nothing (an empty picture) when the clipboard holds none it can use.
//
// On X another program's clipboard is read on a worker thread with a connection of its own, so
// that the window never waits on the owner: Qt's X11 clipboard would wait up to 5 s for every
// question. Elsewhere, and for a picture copied within this program, Qt's clipboard serves.
class TClipboardFetch {
public:
    using TDone = std::function<void(drawing::TArgbImage picture)>;

    // A paste gives up this long after the key, or when the owner offers more than kCap bytes.
    static constexpr std::chrono::seconds kDeadline{3};
    static constexpr std::size_t kCap = std::size_t(128) << 20;

    // Calls `done` on this thread once: at once, or later from the event loop.
    void Start(QSize room, TDone done);

private:
    QObject receiver_;  // where the worker's answer is delivered; it goes after the worker
    std::jthread worker_;
};

// The clipboard as Qt gives it, read at once.
drawing::TArgbImage QtClipboardPicture(QSize room);

}  // namespace clipboard
