#include "program/edit_commands.h"

#include <exception>
#include <utility>

#include "clipboard/read_limits.h"
#include "drawing/picture.h"

namespace program {

TEditCommands::TEditCommands(drawing::TPicture& picture, std::function<bool()> dragInProgress, TClipboard& clipboard)
    : FetchClipboard([this](int width, int height, std::chrono::steady_clock::time_point deadline, TClipboard::TDone done) {
          clipboard_.Fetch(width, height, deadline, std::move(done));
      }),
      picture_(picture),
      dragInProgress_(std::move(dragInProgress)),
      clipboard_(clipboard) {}

template <class Command>
void TEditCommands::Safely(Command&& command) {
    try {
        command();
    } catch (const std::exception&) {
        Bell();
    }
}

void TEditCommands::BeginHistory() { picture_.StartHistoryHere(); }

void TEditCommands::EndStep() {
    Safely([&] { picture_.EndStep(); });
    if (arrivedDuringDrag_ && !dragInProgress_()) Land(*std::exchange(arrivedDuringDrag_, std::nullopt));
}

// During a drag the picture under a preview is not yet the picture: the four keys do nothing.
void TEditCommands::Undo() {
    if (!dragInProgress_()) Safely([&] { picture_.Undo(); });
}

void TEditCommands::Redo() {
    if (!dragInProgress_()) Safely([&] { picture_.Redo(); });
}

void TEditCommands::Copy() {
    if (!dragInProgress_()) Safely([&] { clipboard_.Offer(picture_.Bitmap()); });
}

// One paste at a time: another Ctrl+V while the clipboard's owner is still answering does nothing.
void TEditCommands::Paste() {
    if (dragInProgress_() || fetching_) return;
    fetching_ = true;
    pasteDeadline_ = clipboard::PasteDeadline(Clock());
    const drawing::TBitmap& surface = picture_.Bitmap();
    FetchClipboard(surface.Width(), surface.Height(), pasteDeadline_, [this](drawing::TArgbImage pasted) {
        fetching_ = false;
        Arrived(std::move(pasted));
    });
}

// A picture that arrives during a drag waits for the drag's end: the picture under a preview is
// not yet the picture. One that arrives after the deadline is given up, as a slow owner is.
void TEditCommands::Arrived(drawing::TArgbImage picture) {
    if (picture.Empty() || Clock() > pasteDeadline_) return Bell();
    if (dragInProgress_()) {
        arrivedDuringDrag_ = std::move(picture);
        return;
    }
    Land(picture);
}

void TEditCommands::Land(const drawing::TArgbImage& picture) {
    Safely([&] { picture_.Paste(picture); });
}

std::span<const TEditKey> EditKeys() {
    static constexpr TEditKey keys[] = {
        {'Z', ssCtrl, &TEditCommands::Undo},         {'Z', ssCtrl | ssShift, &TEditCommands::Redo},
        {'Y', ssCtrl, &TEditCommands::Redo},         {'C', ssCtrl, &TEditCommands::Copy},
        {'V', ssCtrl, &TEditCommands::Paste},
    };
    return keys;
}

}  // namespace program
