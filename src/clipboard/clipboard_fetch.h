#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <QObject>
#include <QSize>

class QImage;

#include "clipboard/read_limits.h"
#include "drawing/argb_image.h"
#include "drawing/bitmap.h"

namespace clipboard {

class TWaylandSelection;

// Fetches the clipboard's picture for a paste, as far as it lands in `room` from the top-left
// corner, or nothing (an empty picture) when the clipboard holds none it can use.
//
// Another program's clipboard is read on a worker thread, so that the window never waits on its
// owner: on X through a connection of its own to the display Qt opened, on Wayland through a
// data device of its own on Qt's connection. Neither Qt's X11 clipboard (which waits up to 5 s
// for every question) nor its Wayland one (which reads on the window's thread, and keeps what it
// read) sees another program's offer. A picture copied within this program, and every paste on
// another platform, comes through Qt's clipboard at once. Whatever fails, an allocation included,
// is a paste that cannot be done.
class TClipboardFetch {
public:
    using TDone = std::function<void(drawing::TArgbImage picture)>;

    TClipboardFetch();
    ~TClipboardFetch();
    TClipboardFetch(const TClipboardFetch&) = delete;
    TClipboardFetch& operator=(const TClipboardFetch&) = delete;

    // Calls `done` on this thread once: at once, or later from the event loop, and at the latest
    // once `deadline` has passed.
    void Start(QSize room, TClock::time_point deadline, TDone done);
    // A copy: on Wayland a PNG offered from the data device's own source, which keeps only the
    // last copy and only until another program takes the clipboard (Qt's Wayland clipboard kept
    // every copy's picture for good); false elsewhere, where Qt's clipboard is to take it.
    bool Offer(const drawing::TBitmap& picture);

private:
    void Work(QSize room, const TReadLimits& limits, const TDone& done);

    QObject receiver_;  // where the worker's answer is delivered; it goes after the worker
    std::string xDisplay_;  // the display Qt opened, on X
    std::unique_ptr<TWaylandSelection> wayland_;
    std::jthread worker_;  // goes first, so that what it reads with is still there
};

// The clipboard as Qt gives it, read at once.
drawing::TArgbImage QtClipboardPicture(QSize room);

// A picture's part that lands in `room`, in whatever format Qt holds it; empty when none does.
drawing::TArgbImage LandingPart(const QImage& image, QSize room);

}  // namespace clipboard
