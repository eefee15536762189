// Feeds any bytes to the PNG reader of a paste, for the drawing area and for a room of a few
// pixels: it must never crash or read out of bounds, what it keeps must fit the room, and a file
// that Qt's reader decodes too must give the same pixels as Qt's top-left part. Checksums are
// not checked here (the reader is built so for the fuzzer), or every mutation would end there.
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <zlib.h>

#include "clipboard/png_reader.h"

namespace {

// Whether every chunk is whole and its checksum holds: Qt's reader checks them, ours does not
// here. A chunk cut short in its header may say any length, and libpng inside Qt would ask for
// all of it (a gigabyte was seen), so such a file is not Qt's to decode either.
bool ChecksumsHold(const std::uint8_t* data, std::size_t size) {
    const auto bigEndian = [&](std::size_t at) { return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 | std::uint32_t(data[at + 2]) << 8 | data[at + 3]; };
    for (std::size_t at = 8; at < size;) {
        if (size - at < 12) return false;
        const std::size_t length = bigEndian(at);
        if (length > size - at - 12) return false;
        if (crc32(0, data + at + 4, uInt(length + 4)) != bigEndian(at + 8 + length)) return false;
        at += 12 + length;
    }
    return true;
}

// Qt's reader decodes whole files only; one too large for its allocation limit is skipped.
QImage QtDecoded(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20 || !ChecksumsHold(data, size)) return {};
    return QImage::fromData(data, int(size), "PNG").convertToFormat(QImage::Format_ARGB32);
}

void Check(const std::uint8_t* data, std::size_t size, const QImage& qt, int width, int height) {
    const drawing::TArgbImage read = clipboard::ReadPng({data, size}, width, height);
    if (read.Empty()) return;
    if (read.Width() > width || read.Height() > height) std::abort();
    if (qt.isNull()) return;
    if (std::min(qt.width(), width) != read.Width() || std::min(qt.height(), height) != read.Height()) std::abort();
    for (int y = 0; y < read.Height(); ++y)
        if (!std::equal(read.Row(y).begin(), read.Row(y).end(), reinterpret_cast<const QRgb*>(qt.constScanLine(y)))) std::abort();
}

}  // namespace

// Qt decodes whole what it decodes: kept small, so that no allocation of its passes the fuzzer's limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QImageReader::setAllocationLimit(16);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QImage qt = QtDecoded(data, size);
    Check(data, size, qt, 441, 392);
    Check(data, size, qt, 5, 3);
    return 0;
}
