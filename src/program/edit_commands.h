#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <span>

#include "drawing/argb_image.h"
#include "program/clipboard.h"
#include "program/events.h"

namespace drawing {
class TPicture;
}

namespace program {

// The window-wide commands beyond the tools: undo, redo, copy and paste. They act on the
// drawing area's picture, which keeps its own history.
class TEditCommands {
public:
    // `dragInProgress` tells whether a drag is painting a step now.
    TEditCommands(drawing::TPicture& picture, std::function<bool()> dragInProgress, TClipboard& clipboard);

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
    std::function<void()> Bell = [] {};
    // Where a paste gets its picture: the clipboard, unless a test holds it.
    std::function<void(int width, int height, std::chrono::steady_clock::time_point deadline, TClipboard::TDone done)> FetchClipboard;
    // What time it is, for a paste's deadline.
    std::function<std::chrono::steady_clock::time_point()> Clock = std::chrono::steady_clock::now;

private:
    void Arrived(drawing::TArgbImage picture);
    void Land(const drawing::TArgbImage& picture);
    // Runs `command`; should it fail (for want of memory, say), the bell rings and the picture
    // and its history are as they were.
    template <class Command>
    void Safely(Command&& command);

    drawing::TPicture& picture_;
    std::function<bool()> dragInProgress_;
    TClipboard& clipboard_;
    bool fetching_ = false;
    std::chrono::steady_clock::time_point pasteDeadline_;  // a picture arriving after it is not pasted
    std::optional<drawing::TArgbImage> arrivedDuringDrag_;
};

// The keys of the commands, wherever the keyboard focus is: a letter with the shift state that
// must be held with it.
struct TEditKey {
    char Letter;
    TShiftState Shift;
    void (TEditCommands::*Command)();
};
std::span<const TEditKey> EditKeys();

}  // namespace program
