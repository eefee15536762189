#include "edit_commands.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeySequence>
#include <QMimeData>
#include <QShortcut>


TEditCommands::TEditCommands(QWidget& window, platform::TImage& image, std::function<bool()> dragInProgress)
    : QObject(&window), image_(image), dragInProgress_(std::move(dragInProgress)) {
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
    if (history_) history_->EndStep();
}

// Taking back, redoing and pasting wait for the drag in progress to end.
void TEditCommands::Undo() {
    if (history_ && !dragInProgress_()) Show(history_->Undo());
}

void TEditCommands::Redo() {
    if (history_ && !dragInProgress_()) Show(history_->Redo());
}

void TEditCommands::Show(const std::vector<drawing::TRect>& changed) {
    for (const drawing::TRect& rect : changed) image_.ShowChanged(rect);
}

// A copy of its own: the picture goes on changing after this.
void TEditCommands::Copy() { QGuiApplication::clipboard()->setImage(image_.PictureView().copy()); }

void TEditCommands::Paste() {
    if (!history_ || dragInProgress_()) return;
    const drawing::TBitmap& picture = image_.Picture();
    const QImage image = ClipboardImage(QSize(picture.Width(), picture.Height()));
    if (image.isNull()) return;
    image_.Canvas().PasteImage({reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(),
                                image.height(), image.bytesPerLine() / 4});
    EndStep();
}

namespace {

QImage AsArgb(const QImage& image, QSize room) {
    if (image.isNull()) return {};
    const QRect landing = image.rect() & QRect(QPoint(0, 0), room);
    if (landing.isEmpty()) return {};
    return image.copy(landing).convertToFormat(QImage::Format_ARGB32);
}

// An encoded picture (PNG, BMP …) is decoded only as far as it lands on the surface.
QImage DecodedImage(const QMimeData& data, const QString& format, QSize room) {
    QByteArray bytes = data.data(format);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid()) reader.setClipRect(QRect(QPoint(0, 0), size) & QRect(QPoint(0, 0), room));
    return AsArgb(reader.read(), room);
}

}  // namespace

// The formats are asked for once: on X11 each question to an owner that never answers costs
// Qt's whole clipboard timeout, and QMimeData::hasImage() asks once for every image format Qt knows.
QImage ClipboardImage(QSize room) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) return {};
    const QStringList formats = data->formats();
    for (const QString& format : formats) {
        if (!format.startsWith(QLatin1String("image/"))) continue;
        if (QImage image = DecodedImage(*data, format, room); !image.isNull()) return image;
    }
    if (!formats.contains(QLatin1String("application/x-qt-image"))) return {};
    return AsArgb(qvariant_cast<QImage>(data->imageData()), room);
}
