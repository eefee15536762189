#include "clipboard/clipboard_fetch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <qguiapplication_platform.h>
#include <qpa/qplatformnativeinterface.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>
#include <vector>

#include "clipboard/picture_decoder.h"
#include "clipboard/png_writer.h"
#include "clipboard/wayland_selection.h"
#include "clipboard/x_selection.h"

// Xlib's own header would bring its macros among Qt's names.
extern "C" char* XDisplayString(Display* display);

namespace clipboard {

namespace {

// The serial of the last input Qt's Wayland seat had: the key that asked for a copy.
uint32_t LastInputSerial() {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? uint32_t(reinterpret_cast<quintptr>(native->nativeResourceForIntegration("serial"))) : 0;
}

// The name of the X display Qt opened, whatever DISPLAY says; empty off X.
std::string QtsXDisplay() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    return display ? XDisplayString(display) : std::string();
}

// Another program's picture, read and decoded within the limits; nothing for any failure, which
// leaves a line saying why on the error output (unless the window closed meanwhile).
drawing::TArgbImage Fetch(const std::string& xDisplay, TWaylandSelection* wayland, QSize room, const TReadLimits& limits) {
    std::string why;
    try {
        const std::vector<const char*> types = PasteTypes();
        const TSelection selection = wayland ? wayland->Read(types, limits) : ReadXClipboard(xDisplay, types, limits);
        TFailure failure = TFailure::None;
        drawing::TArgbImage picture = DecodeSelection(selection, room.width(), room.height(), limits, &failure);
        if (!picture.Empty()) return picture;
        const bool typed = selection.TypeIndex >= 0 && std::size_t(selection.TypeIndex) < types.size();
        why = Describe(failure, typed ? types[std::size_t(selection.TypeIndex)] : nullptr, selection.Bytes.Size());
    } catch (const std::bad_alloc&) {
        why = "there was not the memory for the picture";
    } catch (...) {
        why = "the clipboard could not be read";
    }
    if (!limits.Stop.stop_requested()) std::fprintf(stderr, "kreslenie: a paste gave up: %s\n", why.c_str());
    return {};
}

}  // namespace

TClipboardFetch::TClipboardFetch() : xDisplay_(QtsXDisplay()), wayland_(TWaylandSelection::OnQtsConnection(PasteTypes())) {}

TClipboardFetch::~TClipboardFetch() = default;

void TClipboardFetch::Start(QSize room, TClock::time_point deadline, TDone done) {
    if ((xDisplay_.empty() && !wayland_) || QGuiApplication::clipboard()->ownsClipboard()) {
        drawing::TArgbImage picture;
        try {
            picture = QtClipboardPicture(room);
        } catch (...) {
        }
        return done(std::move(picture));
    }
    const TReadLimits limits = PasteLimits(deadline);
    // Under a tight address-space limit even the thread's stack may not be had.
    try {
        Work(room, limits, done);
    } catch (const std::system_error&) {
        done({});
    }
}

bool TClipboardFetch::Offer(const drawing::TBitmap& picture) {
    if (!wayland_) return false;
    std::string png = WritePng(picture);
    return !png.empty() && wayland_->OfferPng(std::move(png), LastInputSerial());
}

void TClipboardFetch::Work(QSize room, const TReadLimits& limits, const TDone& done) {
    worker_ = std::jthread([this, limits, room, done](std::stop_token stop) {
        const TReadLimits own{limits.Deadline, limits.Cap, stop};
        drawing::TArgbImage picture = Fetch(xDisplay_, wayland_.get(), room, own);
        // The answer reaches the window however short memory is, or the paste would stay on
        // its way for good: should the post fail, the picture is let go and an answer of
        // nothing is tried until one goes through.
        while (!stop.stop_requested()) {
            try {
                QMetaObject::invokeMethod(&receiver_, [done, picture = std::move(picture)]() mutable { done(std::move(picture)); }, Qt::QueuedConnection);
                return;
            } catch (...) {
                picture = {};
                std::this_thread::sleep_for(kLimitCheck);
            }
        }
    });
}

// Another program's clipboard comes through Qt's own mime data, which would decode an image of
// any format it knows, sniffed from its content; only a picture copied within this program is
// taken as the image it is. The types are asked for once: each question to an owner that never
// answers costs Qt's whole clipboard timeout.
drawing::TArgbImage QtClipboardPicture(QSize room) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) return {};
    const QStringList formats = data->formats();
    if (!data->inherits("QInternalMimeData") && formats.contains(QLatin1String("application/x-qt-image")))
        return LandingPart(qvariant_cast<QImage>(data->imageData()), room);
    for (const TRasterType& type : RasterTypes()) {
        if (!formats.contains(QLatin1String(type.MimeType))) continue;
        const QByteArray bytes = data->data(QLatin1String(type.MimeType));
        return DecodeLanding({reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size())}, type, room.width(), room.height());
    }
    return {};
}

drawing::TArgbImage LandingPart(const QImage& image, QSize room) {
    const QRect landing = image.rect() & QRect(QPoint(0, 0), room);
    if (image.isNull() || landing.isEmpty()) return {};
    const QImage argb = image.copy(landing).convertToFormat(QImage::Format_ARGB32);
    drawing::TArgbImage part(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) std::memcpy(part.Row(y).data(), argb.constScanLine(y), part.Row(y).size_bytes());
    return part;
}

}  // namespace clipboard
