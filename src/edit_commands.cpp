#include "edit_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QShortcut>

#include <utility>

TEditCommands::TEditCommands(QWidget& window, platform::TImage& image, std::function<bool()> dragInProgress)
    : QObject(&window),
      Bell([] { QApplication::beep(); }),
      FetchClipboard([this](QSize room, clipboard::TClipboardFetch::TDone done) { fetch_.Start(room, std::move(done)); }),
      image_(image),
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

void TEditCommands::BeginHistory() {
    history_.emplace(image_.Picture());
    image_.OnPictureChanged = [this](const drawing::TDirtyRows& changed) { history_->Changed(changed); };
}

void TEditCommands::EndStep() {
    if (!history_) return;
    history_->EndStep();
    if (arrivedDuringDrag_) Land(*std::exchange(arrivedDuringDrag_, std::nullopt));
}

// During a drag the picture under a preview is not yet the picture: the four keys do nothing.
void TEditCommands::Undo() {
    if (history_ && !dragInProgress_()) Show(history_->Undo());
}

void TEditCommands::Redo() {
    if (history_ && !dragInProgress_()) Show(history_->Redo());
}

void TEditCommands::Show(const std::vector<drawing::TRect>& changed) {
    for (const drawing::TRect& rect : changed) image_.ShowChanged(rect);
}

void TEditCommands::Copy() {
    if (!dragInProgress_()) QGuiApplication::clipboard()->setImage(image_.OpaquePicture());
}

// One paste at a time: another Ctrl+V while the clipboard's owner is still answering does nothing.
void TEditCommands::Paste() {
    if (!history_ || dragInProgress_() || fetching_) return;
    fetching_ = true;
    const drawing::TBitmap& picture = image_.Picture();
    FetchClipboard(QSize(picture.Width(), picture.Height()), [this](const QImage& pasted) {
        fetching_ = false;
        Arrived(pasted);
    });
}

// A picture that arrives during a drag waits for the drag's end: the picture under a preview is
// not yet the picture.
void TEditCommands::Arrived(const QImage& picture) {
    if (picture.isNull()) return Bell();
    if (dragInProgress_()) {
        arrivedDuringDrag_ = picture;
        return;
    }
    Land(picture);
}

void TEditCommands::Land(const QImage& picture) {
    image_.Canvas().PasteImage({reinterpret_cast<const std::uint32_t*>(picture.constBits()), picture.width(), picture.height(),
                                picture.bytesPerLine() / 4});
    history_->EndStep();
}
