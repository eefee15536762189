// Feeds any bytes to the PNG reader of a paste, kept to the drawing area's size: it must never
// crash or read out of bounds, what it keeps must fit the area, and a file that Qt's reader
// decodes too must give the same pixels as Qt's top-left part.
#include <QImage>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "clipboard/png_reader.h"

namespace {

constexpr int kWidth = 441, kHeight = 392;

// Qt's reader decodes whole files only; one too large for its allocation limit is skipped.
QImage QtDecoded(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20) return {};
    return QImage::fromData(data, int(size), "PNG").convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const drawing::TArgbImage read = clipboard::ReadPng({data, size}, kWidth, kHeight);
    if (read.Empty()) return 0;
    if (read.Width() > kWidth || read.Height() > kHeight) std::abort();
    const QImage qt = QtDecoded(data, size);
    if (qt.isNull()) return 0;
    if (std::min(qt.width(), kWidth) != read.Width() || std::min(qt.height(), kHeight) != read.Height()) std::abort();
    for (int y = 0; y < read.Height(); ++y)
        if (!std::equal(read.Row(y).begin(), read.Row(y).end(), reinterpret_cast<const QRgb*>(qt.constScanLine(y)))) std::abort();
    return 0;
}
