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

QImage LandingPart(const QImage& image, QSize room) {
    if (image.isNull()) return {};
    const QRect landing = image.rect() & QRect(QPoint(0, 0), room);
    if (landing.isEmpty()) return {};
    return image.copy(landing).convertToFormat(QImage::Format_ARGB32);
}

// Qt's readers clip while decoding where the format allows it (JPEG does), and refuse what would
// pass their allocation limit; a GIF gives its first frame.
QImage DecodeLanding(QByteArrayView bytes, const TRasterType& type, QSize room, const TGiveUp& giveUp) {
    if (std::strcmp(type.Reader, "png") == 0) {
        const auto read = ReadPng({reinterpret_cast<const unsigned char*>(bytes.data()), std::size_t(bytes.size())}, room.width(), room.height(), giveUp);
        if (!read) return {};
        QImage image(read->Width, read->Height, QImage::Format_ARGB32);
        for (int y = 0; y < read->Height; ++y)
            std::memcpy(image.scanLine(y), read->Pixels.data() + std::size_t(y) * std::size_t(read->Width), std::size_t(read->Width) * 4);
        return image;
    }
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
