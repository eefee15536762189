#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QObject>
#include <QSize>

#include "clipboard/clipboard_fetch.h"
#include "drawing/argb_image.h"

class QWidget;

namespace drawing {
class TPicture;
}

// The window-wide keys beyond the tools: undo (Ctrl+Z), redo (Ctrl+Shift+Z, Ctrl+Y), copy
// (Ctrl+C) and paste (Ctrl+V), bound on the window so that they win over a control's own use
// of the same keys. They act on the drawing area's picture, which keeps its own history.
class TEditCommands : public QObject {
public:
    // `dragInProgress` tells whether a drag is painting a step now.
    TEditCommands(QWidget& window, drawing::TPicture& picture, std::function<bool()> dragInProgress);

    // The picture as it is now is where the history begins.
    void BeginHistory();
    // Ends a step: what was painted since the last one can be taken back as one. Once no drag is
    // in progress, a paste that arrived during one lands, as a step of its own.
    void EndStep();

    void Undo();
    void Redo();
    void Copy();
    void Paste();

    // Rung when a paste or a key cannot do what it asks, and nothing changes.
    std::function<void()> Bell;
    // Where a paste gets its picture (see clipboard::TClipboardFetch::Start).
    std::function<void(QSize room, clipboard::TClipboardFetch::TDone done)> FetchClipboard;
    // What time it is, for a paste's deadline.
    std::function<std::chrono::steady_clock::time_point()> Clock;

private:
    void Arrived(drawing::TArgbImage picture);
    void Land(const drawing::TArgbImage& picture);
    // Runs `command`; should it fail (for want of memory, say), the bell rings and the picture
    // and its history are as they were.
    template <class Command>
    void Safely(Command&& command);

    drawing::TPicture& picture_;
    std::function<bool()> dragInProgress_;
    clipboard::TClipboardFetch fetch_;
    bool fetching_ = false;
    std::chrono::steady_clock::time_point pasteDeadline_;  // a picture arriving after it is not pasted
    std::optional<drawing::TArgbImage> arrivedDuringDrag_;
};
