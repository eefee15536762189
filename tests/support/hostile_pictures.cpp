/*
 * Builds PNG, JPEG and BMP files as byte strings in memory. A PNG starts with Header and grows
 * chunk by chunk through AppendChunk, its image data deflated by zlib (Deflated, DeflatedPiece) or
 * laid down bit by bit (Zeros over TBits). The JPEGs come from libjpeg through WrittenJpeg, and
 * two functions then edit the finished bytes. The BMPs are spelled out field by field. Random
 * content comes from generators seeded with constants, so a call with the same arguments draws the
 * same content.
 */
#include "hostile_pictures.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kreslenie::testing {

namespace {

void AppendBigEndian(std::string& to, std::uint32_t value) {
    // The shift binds before the mask: 258 comes out as 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8) to += char(value >> shift & 0xFF);
}

// One PNG chunk: its length, its name and data, and their checksum.
void AppendChunk(std::string& png, const char* name, const std::string& data) {
    // The length counts the data alone, while the checksum below covers the name too.
    AppendBigEndian(png, std::uint32_t(data.size()));
    const std::string named = name + data;
    png += named;
    AppendBigEndian(png, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(named.data()), uInt(named.size()))));
}

std::string Header(int width, int height, int depth, int colorType, bool interlaced) {
    std::string data;
    AppendBigEndian(data, std::uint32_t(width));
    AppendBigEndian(data, std::uint32_t(height));
    // The two zeros are the compression and filter methods, the only ones PNG defines.
    data += {char(depth), char(colorType), 0, 0, char(interlaced ? 1 : 0)};
    std::string png = "\x89PNG\r\n\x1a\n";
    AppendChunk(png, "IHDR", data);
    return png;
}

// A zlib stream of whatever `feed` gives, a piece at a time.
template <class Feed>
std::string Deflated(int level, Feed&& feed) {
    // Zeroed allocator fields make zlib use its own allocation.
    z_stream stream{};
    if (deflateInit(&stream, level) != Z_OK) throw std::runtime_error("deflateInit");
    std::string out;
    std::array<char, 1 << 16> buffer;
    // Deflates one piece, emptying the buffer as often as it fills. Without a flush, a full buffer
    // may mean that more output waits; under Z_FINISH, deflate returns Z_OK until the stream has
    // ended, so the result decides instead.
    const auto pump = [&](const std::string& piece, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = uInt(piece.size());
        int result = Z_OK;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            result = deflate(&stream, flush);
            out.append(buffer.data(), buffer.size() - stream.avail_out);
        } while (flush == Z_FINISH ? result == Z_OK : stream.avail_out == 0);
    };
    // `feed` is handed a function to call once per piece, so a large picture need not be in memory
    // whole.
    feed([&](const std::string& piece) { pump(piece, Z_NO_FLUSH); });
    pump({}, Z_FINISH);
    deflateEnd(&stream);
    return out;
}

// Deflates a piece as `flush` asks: Z_FULL_FLUSH ends it on a byte of its own, from which an
// inflater can start afresh; Z_FINISH ends the stream.
std::string DeflatedPiece(z_stream& stream, const std::string& piece, int flush) {
    std::string out;
    std::array<char, 1 << 12> buffer;
    // The stream belongs to the caller, who initialises it before the first piece and ends it
    // after the last; its state carries over between calls. A flush is complete only when deflate
    // leaves room in the buffer, hence the loop with the same `flush`.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    stream.avail_in = uInt(piece.size());
    do {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = uInt(buffer.size());
        deflate(&stream, flush);
        out.append(buffer.data(), buffer.size() - stream.avail_out);
    } while (stream.avail_out == 0);
    return out;
}

// Adam7: where each pass starts, and how far apart its pixels are.
constexpr int kStartX[] = {0, 4, 0, 2, 0, 1, 0}, kStepX[] = {8, 8, 4, 4, 2, 2, 1};
constexpr int kStartY[] = {0, 0, 4, 0, 2, 0, 1}, kStepY[] = {8, 8, 8, 4, 4, 2, 2};
// Rounds up, so a last partial step still counts: size 10, start 4, step 8 gives (10 - 4 + 7) / 8
// = 1. A size that does not reach past the start gives 0.
int PassCount(int size, int start, int step) { return size > start ? (size - start + step - 1) / step : 0; }

// Deflate's bits, the first of a byte its lowest; a Huffman code from its highest bit.
class TBits {
public:
    void Put(std::uint32_t value, int length) {
        for (int i = 0; i < length; ++i) Push(value >> i & 1);
    }
    void Code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) Push(code >> i & 1);
    }
    // Fills the last byte with zeros; gives what was written since the last Take.
    std::string Take() {
        while (used_ != 0) Push(0);
        // The padding has left byte_ and used_ at zero, so writing can go on at a byte boundary.
        return std::exchange(bytes_, {});
    }
    bool Aligned() const { return used_ == 0; }

private:
    void Push(std::uint32_t bit) {
        byte_ |= std::uint8_t(bit << used_);
        // byte_ must return to zero, since the next bits are only ORed into it.
        if (++used_ == 8) bytes_ += char(byte_), byte_ = 0, used_ = 0;
    }
    std::string bytes_;
    std::uint8_t byte_ = 0;
    int used_ = 0;
};

// A zlib stream of `count` zero bytes (at least one) in a few bytes: with deflate's fixed codes
// each copy of the byte before, 258 long, takes 13 bits, so eight copies are 13 whole bytes,
// the same each time.
std::string Zeros(std::uint64_t count) {
    TBits bits;
    bits.Put(1, 1), bits.Put(1, 2);  // the last block, in fixed codes
    bits.Code(0x30, 8);              // the literal 0
    // One literal zero is already written, so count - 1 bytes remain: for 1000, 999 is 3 copies of
    // 258 and 225 literals.
    std::uint64_t copies = (count - 1) / 258, literals = (count - 1) % 258;
    const auto copy = [&] { bits.Code(0xC5, 8), bits.Code(0, 5); };  // length 258, distance 1
    // The block header and the literal took 3 + 8 = 11 bits, so a single copy of 13 reaches 24
    // bits, a whole 3 bytes.
    for (; copies > 0 && !bits.Aligned(); --copies) copy();
    std::string stream = "\x78\x01";
    if (bits.Aligned() && copies >= 8) {
        // Takes out the opening bytes first, so that `eight` holds nothing but the copies. With
        // fewer than eight copies left, the opening stays in `bits` until the last Take.
        stream += bits.Take();
        for (int i = 0; i < 8; ++i) copy();
        const std::string eight = bits.Take();
        // The eight copies recorded above were not counted; each repetition here accounts for its
        // own eight.
        for (; copies >= 8; copies -= 8) stream += eight;
    }
    for (; copies > 0; --copies) copy();
    for (; literals > 0; --literals) bits.Code(0x30, 8);
    bits.Code(0, 7);  // the end of the block
    stream += bits.Take();
    // Adler-32's low sum starts at 1 and zeros leave it there; the high sum adds that 1 for each
    // byte, modulo 65521. So 65522 zeros give 0x00010001.
    AppendBigEndian(stream, std::uint32_t(count % 65521) << 16 | 1);  // Adler-32 of zeros
    return stream;
}

std::string Words(std::size_t bytes) {
    static const char* const words[] = {"kreslenie ", "obdlznik ", "elipsa ", "ciara ", "pero ", "guma ", "zmaz ", "farba ",
                                        "hrubka ", "pera ", "plocha ", "obrazok ", "cierna ", "biela ", "modra ", "cervena "};
    // The sequence of mt19937 is fixed by the C++ standard, and a plain remainder picks the word,
    // so the text is the same with each standard library.
    std::mt19937 random(7);
    std::string text;
    while (text.size() < bytes) text += words[random() % 16];
    text.resize(bytes);
    return text;
}

// What a JPEG compressor writes into memory, freed when this goes.
struct TJpegOut {
    // Starting from null, jpeg_mem_dest allocates the buffer with malloc, which is why the
    // destructor uses free.
    unsigned char* Bytes = nullptr;
    unsigned long Size = 0;
    ~TJpegOut() { std::free(Bytes); }
};

// A JPEG of `components` samples a pixel in `space`, each row from `row(y, samples)`; a
// progressive one in the simple scans libjpeg offers.
template <class Row>
std::string WrittenJpeg(int width, int height, J_COLOR_SPACE space, int components, int quality, bool progressive, Row&& row) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard error handler ends the process on a fatal error, so nothing after it checks for
    // failure.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    TJpegOut out;
    jpeg_mem_dest(&info, &out.Bytes, &out.Size);
    info.image_width = JDIMENSION(width), info.image_height = JDIMENSION(height);
    // The input colour space must be set before jpeg_set_defaults, which chooses the file's own
    // colour space from it.
    info.input_components = components, info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> samples(std::size_t(width) * std::size_t(components));
    for (int y = 0; y < height; ++y) {
        row(y, samples);
        JSAMPROW rows[] = {samples.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Only finishing stores the final pointer and size in `out`; they are read after this, and
    // copied before `out` frees them.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::string(reinterpret_cast<const char*>(out.Bytes), out.Size);
}

// Grey rows from `row(y, pixels)`, compressed progressively.
template <class Row>
std::string ProgressiveGrey(int width, int height, Row&& row) {
    return WrittenJpeg(width, height, JCS_GRAYSCALE, 1, 75, true, std::forward<Row>(row));
}

}  // namespace

std::string TextChunkPng(int chunks, std::size_t inflated, TText kind) {
    const std::string text = kind == TText::Words ? Words(inflated) : std::string(inflated, '\0');
    // Keyword, its ending zero, then compression method 0: 7 + 2 = 9 bytes, the length given
    // because a plain literal would stop at the first zero.
    const std::string chunk = std::string("Comment\0\0", 9) + Deflated(Z_BEST_COMPRESSION, [&](const auto& give) { give(text); });
    std::string png = Header(1, 1, 8, 2, false);
    for (int i = 0; i < chunks; ++i) AppendChunk(png, "zTXt", chunk);
    // The single row: filter byte 0, then one red pixel.
    AppendChunk(png, "IDAT", Deflated(Z_BEST_SPEED, [](const auto& give) { give(std::string("\0\xFF\0\0", 4)); }));
    AppendChunk(png, "IEND", "");
    return png;
}

std::string RowByRowPng(int width, int height, int spoiledFrom) {
    std::string png = Header(width, height, 8, 2, false);
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) throw std::runtime_error("deflateInit");
    for (int y = 0; y < height; ++y) {
        std::string row(1, '\0');  // no filter
        for (int x = 0; x < width; ++x) row += {char(40 * x % 256), char(3 * y % 256), char(200)};
        std::string data = DeflatedPiece(stream, row, Z_FULL_FLUSH);
        // 0xFF starts a deflate block of the reserved type: no inflater reads on.
        if (y >= spoiledFrom) data.assign(data.size(), '\xFF');
        // The checksum is taken after any spoiling, so a spoiled chunk still passes it and fails
        // only when inflated.
        AppendChunk(png, "IDAT", data);
    }
    // Holds no row: the stream's final block and its Adler-32.
    AppendChunk(png, "IDAT", DeflatedPiece(stream, {}, Z_FINISH));
    deflateEnd(&stream);
    AppendChunk(png, "IEND", {});
    return png;
}

std::string InterlacedStripesPng(int width, int height) {
    // Stripes are 7 pixels wide, black first: x 0 to 6 black, 7 to 13 white.
    const auto white = [](int x) { return x / 7 % 2 == 1; };
    std::string png = Header(width, height, 1, 0, true);
    AppendChunk(png, "IDAT", Deflated(Z_BEST_SPEED, [&](const auto& give) {
        for (int pass = 0; pass < 7; ++pass) {
            const int columns = PassCount(width, kStartX[pass], kStepX[pass]), rows = PassCount(height, kStartY[pass], kStepY[pass]);
            // An empty pass has no bytes in the stream, not even filter bytes; a picture 4 wide
            // has no second pass.
            if (columns <= 0 || rows <= 0) continue;
            std::string row(1 + std::size_t(columns + 7) / 8, '\0');  // filter 0, then the bits
            for (int i = 0; i < columns; ++i)
                if (white(kStartX[pass] + i * kStepX[pass])) row[1 + std::size_t(i / 8)] |= char(0x80 >> (i % 8));
            // Colour depends on x alone, so one packed row serves the whole pass.
            for (int y = 0; y < rows; ++y) give(row);
        }
    }));
    AppendChunk(png, "IEND", "");
    return png;
}

std::string SlowPng(int width, int height) {
    std::uint64_t raw = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const int columns = PassCount(width, kStartX[pass], kStepX[pass]), rows = PassCount(height, kStartY[pass], kStepY[pass]);
        // Each row is a filter byte and 4 bytes a pixel. For 8 × 8 the passes have 15 rows and 64
        // pixels: 15 + 256 = 271 bytes.
        if (columns > 0) raw += std::uint64_t(rows) * (1 + 4 * std::uint64_t(columns));
    }
    std::string png = Header(width, height, 8, 6, true);
    AppendChunk(png, "IDAT", Zeros(raw));
    AppendChunk(png, "IEND", "");
    return png;
}

std::string ProgressiveJpegClaiming(int width, int height) {
    std::string jpeg = FlatProgressiveJpeg(16, 16);
    // The frame's header (SOF2): its length, precision, then height and width.
    const std::size_t frame = jpeg.find("\xFF\xC2");
    if (frame == std::string::npos) throw std::runtime_error("no progressive frame");
    // Counted from the marker: 2 bytes of marker, 2 of length, 1 of precision, then the sizes,
    // high byte first. 40000 is 9C 40; each field has 16 bits, so sizes above 65535 do not fit.
    jpeg[frame + 5] = char(height >> 8), jpeg[frame + 6] = char(height);
    jpeg[frame + 7] = char(width >> 8), jpeg[frame + 8] = char(width);
    return jpeg;
}

std::string ProgressiveJpeg(int width, int height) {
    std::mt19937 random(11);
    return ProgressiveGrey(width, height, [&](int, std::vector<JSAMPLE>& pixels) {
        for (JSAMPLE& pixel : pixels) pixel = JSAMPLE(random());
    });
}

std::string WithLastScanRepeated(const std::string& jpeg, int times) {
    // Inside compressed data a JPEG follows each FF byte with 00, so these searches find markers
    // and not pixel data.
    const std::size_t lastScan = jpeg.rfind("\xFF\xDA"), end = jpeg.rfind("\xFF\xD9");
    // Starts at the scan's own header. The Huffman tables defined before it stay in force, so the
    // copies need none.
    const std::string scan = jpeg.substr(lastScan, end - lastScan);
    std::string repeated = jpeg.substr(0, end);
    for (int i = 0; i < times; ++i) repeated += scan;
    return repeated + "\xFF\xD9";
}

std::string InkJpeg(int width, int height, std::array<unsigned char, 4> inks) {
    return WrittenJpeg(width, height, JCS_CMYK, 4, 100, false, [&](int, std::vector<JSAMPLE>& samples) {
        // Each row starts at a pixel's first ink, so the remainder picks the ink; full ink, 255,
        // is stored as 0.
        for (std::size_t sample = 0; sample < samples.size(); ++sample) samples[sample] = JSAMPLE(255 - inks[sample % 4]);
    });
}

std::string FlatProgressiveJpeg(int width, int height) {
    // 128 is the middle level, which JPEG shifts to zero before its transform, so every
    // coefficient is zero.
    return ProgressiveGrey(width, height, [](int, std::vector<JSAMPLE>& pixels) { std::fill(pixels.begin(), pixels.end(), JSAMPLE(128)); });
}

std::string RunLengthBmp(int width, int height) {
    std::string stream;
    for (int y = 0; y < height; ++y) {
        // Pairs of run length and palette index: a width of 600 gives 255 black, 255 white, 90
        // black. The pair 0, 0 then ends the row, and 0, 1 ends the picture.
        for (int x = 0, run = 0; x < width; x += 255, ++run) stream += {char(std::min(255, width - x)), char(run % 2)};
        stream += {'\0', '\0'};
    }
    stream += {'\0', '\1'};
    std::string bmp = "BM";
    const auto little = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp += char(value >> (8 * i) & 0xFF);
    };
    // File header, info header and two palette entries: the pixels start at byte 62.
    const std::uint32_t rowsAt = 14 + 40 + 8;
    little(std::uint32_t(rowsAt + stream.size()), 4), little(0, 4), little(rowsAt, 4);
    // The positive height means rows run bottom-up, so the first row in the stream is the lowest.
    little(40, 4), little(std::uint32_t(width), 4), little(std::uint32_t(height), 4), little(1, 2), little(8, 2);
    little(1, 4), little(std::uint32_t(stream.size()), 4), little(2835, 4), little(2835, 4), little(2, 4), little(0, 4);
    little(0x000000, 4), little(0xFFFFFF, 4);
    return bmp + stream;
}

std::string Bmp(int width, int height, TRowOrder order) {
    // Rows are padded to a multiple of 4 bytes: 5 pixels are 15 bytes, stored as 16.
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4, pixels = stride * std::size_t(height);
    std::string bmp = "BM";
    const auto little = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp += char(value >> (8 * i) & 0xFF);
    };
    little(std::uint32_t(54 + pixels), 4), little(0, 4), little(54, 4);
    // A negative height marks the rows as top-down; the cast keeps its two's complement bits.
    little(40, 4), little(std::uint32_t(width), 4), little(std::uint32_t(order == TRowOrder::TopDown ? -height : height), 4), little(1, 2), little(24, 2);
    little(0, 4), little(std::uint32_t(pixels), 4), little(2835, 4), little(2835, 4), little(0, 4), little(0, 4);
    bmp.resize(bmp.size() + pixels, '\0');
    return bmp;
}

}  // namespace kreslenie::testing
