#include "clipboard/clipboard_fetch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <vector>

#include "clipboard/picture_decoder.h"
#include "clipboard/x_selection.h"

namespace clipboard {

namespace {

std::vector<const char*> MimeTypes() {
    std::vector<const char*> types;
    for (const TRasterType& type : RasterTypes()) types.push_back(type.MimeType);
    return types;
}

}  // namespace

void TClipboardFetch::Start(QSize room, TDone done) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || QGuiApplication::clipboard()->ownsClipboard())
        return done(QtClipboardPicture(room));
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    worker_ = std::jthread([display = qEnvironmentVariable("DISPLAY").toStdString(), deadline, room, done = std::move(done),
                            receiver = &receiver_](std::stop_token stop) {
        const TSelection selection = ReadClipboardSelection(display, MimeTypes(), deadline, kCap, stop);
        drawing::TArgbImage picture;
        const auto giveUp = [&] { return stop.stop_requested() || std::chrono::steady_clock::now() > deadline; };
        if (selection.TypeIndex >= 0) picture = DecodeLanding(selection.Bytes, RasterTypes()[std::size_t(selection.TypeIndex)], room, giveUp);
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(receiver, [done, picture = std::move(picture)]() mutable { done(std::move(picture)); }, Qt::QueuedConnection);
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
    for (const TRasterType& type : RasterTypes())
        if (formats.contains(QLatin1String(type.MimeType))) return DecodeLanding(data->data(QLatin1String(type.MimeType)), type, room);
    return {};
}

}  // namespace clipboard
