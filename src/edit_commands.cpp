#include "edit_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <exception>
#include <utility>

#include "drawing/picture.h"
#include "platform/bitmap_view.h"

TEditCommands::TEditCommands(QWidget& window, drawing::TPicture& picture, std::function<bool()> dragInProgress)
    : QObject(&window),
      Bell([] { QApplication::beep(); }),
      FetchClipboard([this](QSize room, clipboard::TClipboardFetch::TDone done) { fetch_.Start(room, std::move(done)); }),
      Clock(std::chrono::steady_clock::now),
      picture_(picture),
      dragInProgress_(std::move(dragInProgress)) {
    const auto bind = [&](QKeyCombination keys, void (TEditCommands::*command)()) {
        auto* shortcut = new QShortcut(QKeySequence(keys), &window);
        connect(shortcut, &QShortcut::activated, this, [this, command] { (this->*command)(); });
    };
    bind(Qt::CTRL | Qt::Key_Z, &TEditCommands::Undo);
    bind(Qt::CTRL | Qt::SHIFT | Qt::Key_Z, &TEditCommands::Redo);
    bind(Qt::CTRL | Qt::Key_Y, &TEditCommands::Redo);
    bind(Qt::CTRL | Qt::Key_C, &TEditCommands::Copy);
    bind(Qt::CTRL | Qt::Key_V, &TEditCommands::Paste);
}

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
    if (!dragInProgress_()) Safely([&] { QGuiApplication::clipboard()->setImage(platform::ViewOf(picture_.Bitmap()).copy()); });
}

// One paste at a time: another Ctrl+V while the clipboard's owner is still answering does nothing.
void TEditCommands::Paste() {
    if (dragInProgress_() || fetching_) return;
    fetching_ = true;
    pasteDeadline_ = Clock() + clipboard::TClipboardFetch::kDeadline;
    const drawing::TBitmap& surface = picture_.Bitmap();
    FetchClipboard(QSize(surface.Width(), surface.Height()), [this](drawing::TArgbImage pasted) {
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
