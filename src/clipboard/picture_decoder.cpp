#include "clipboard/picture_decoder.h"

#include <QBuffer>
#include <QImageReader>

#include <cstring>

namespace clipboard {

namespace {

// PNG, the X clipboard's common tongue, first: it is the one read row by row.
constexpr TRasterType kRasterTypes[] = {
    {"image/png", "png"}, {"image/bmp", "bmp"}, {"image/x-bmp", "bmp"}, {"image/jpeg", "jpeg"}, {"image/gif", "gif"},
};

}  // namespace

std::span<const TRasterType> RasterTypes() { return kRasterTypes; }

drawing::TArgbImage LandingPart(const QImage& image, QSize room) {
    const QRect landing = image.rect() & QRect(QPoint(0, 0), room);
    if (image.isNull() || landing.isEmpty()) return {};
    const QImage argb = image.copy(landing).convertToFormat(QImage::Format_ARGB32);
    drawing::TArgbImage part(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) std::memcpy(part.Row(y).data(), argb.constScanLine(y), part.Row(y).size_bytes());
    return part;
}

// Qt's readers clip while decoding where the format allows it (JPEG does), and refuse what would
// pass their allocation limit; a GIF gives its first frame.
drawing::TArgbImage DecodeLanding(QByteArrayView bytes, const TRasterType& type, QSize room, const TGiveUp& giveUp) {
    if (std::strcmp(type.Reader, "png") == 0)
        return ReadPng({reinterpret_cast<const unsigned char*>(bytes.data()), std::size_t(bytes.size())}, room.width(), room.height(), giveUp);
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    QImageReader reader(&buffer, type.Reader);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (size.isValid()) reader.setClipRect(QRect(QPoint(0, 0), size) & QRect(QPoint(0, 0), room));
    return LandingPart(reader.read(), room);
}

}  // namespace clipboard
