#include "edit_commands.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeySequence>
#include <QMimeData>
#include <QShortcut>


TEditCommands::TEditCommands(QWidget& window, platform::TImage& image, std::function<bool()> dragInProgress)
    : QObject(&window), Bell([] { QApplication::beep(); }), image_(image), dragInProgress_(std::move(dragInProgress)) {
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

void TEditCommands::Paste() {
    if (!history_ || dragInProgress_()) return;
    const drawing::TBitmap& picture = image_.Picture();
    const QImage image = ClipboardImage(QSize(picture.Width(), picture.Height()));
    if (image.isNull()) return Bell();
    image_.Canvas().PasteImage({reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(),
                                image.height(), image.bytesPerLine() / 4});
    EndStep();
}

namespace {

// The types a paste reads, in the order it prefers them, each only by the reader of what it says
// it is: raster formats alone, none of which can name another file or run anything.
struct TRasterType {
    const char* MimeType;
    const char* Reader;
};
constexpr TRasterType kRasterTypes[] = {
    {"image/png", "png"}, {"image/bmp", "bmp"}, {"image/x-bmp", "bmp"}, {"image/jpeg", "jpeg"}, {"image/gif", "gif"},
};

QImage AsArgb(const QImage& image, QSize room) {
    if (image.isNull()) return {};
    const QRect landing = image.rect() & QRect(QPoint(0, 0), room);
    if (landing.isEmpty()) return {};
    return image.copy(landing).convertToFormat(QImage::Format_ARGB32);
}

// Decoded only as far as it lands on the surface; a GIF gives its first frame.
QImage Decoded(QByteArray bytes, const char* format, QSize room) {
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (size.isValid()) reader.setClipRect(QRect(QPoint(0, 0), size) & QRect(QPoint(0, 0), room));
    return AsArgb(reader.read(), room);
}

}  // namespace

// Another program's clipboard comes through Qt's own mime data, which would decode an image of
// any format it knows, sniffed from its content; only a picture copied within this program is
// taken as the image it is. The types are asked for once: on X11 each question to an owner that
// never answers costs Qt's whole clipboard timeout.
QImage ClipboardImage(QSize room) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) return {};
    const QStringList formats = data->formats();
    if (!data->inherits("QInternalMimeData") && formats.contains(QLatin1String("application/x-qt-image")))
        return AsArgb(qvariant_cast<QImage>(data->imageData()), room);
    for (const TRasterType& type : kRasterTypes)
        if (formats.contains(QLatin1String(type.MimeType))) return Decoded(data->data(QLatin1String(type.MimeType)), type.Reader, room);
    return {};
}
