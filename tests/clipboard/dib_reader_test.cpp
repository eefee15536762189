#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "clipboard/dib_reader.h"

namespace kreslenie::testing {
namespace {

using clipboard::ReadBmp;
using clipboard::ReadDib;

// A DIB written byte by byte: its header, then masks and palette where the case has them, then
// its rows as given (each padded to four bytes).
struct TDib {
    int HeaderSize = 40, Width = 2, Height = 2, Bits = 24;
    std::uint32_t Compression = 0;
    std::vector<std::uint32_t> Masks = {};    // after a 40-byte header, or inside a larger one
    std::vector<std::uint32_t> Palette = {};  // 0x00RRGGBB each
    std::vector<std::vector<unsigned char>> Rows = {};
    std::vector<unsigned char> Stream = {};  // after the rows, as it is: run lengths

    std::vector<unsigned char> Bytes() const {
        std::vector<unsigned char> bytes;
        const auto put = [&](std::uint32_t value, int size) {
            for (int i = 0; i < size; ++i) bytes.push_back((unsigned char)(value >> (8 * i)));
        };
        put(std::uint32_t(HeaderSize), 4);
        if (HeaderSize == 12) {
            put(std::uint32_t(Width), 2), put(std::uint32_t(Height), 2), put(1, 2), put(std::uint32_t(Bits), 2);
        } else {
            put(std::uint32_t(Width), 4), put(std::uint32_t(Height), 4), put(1, 2), put(std::uint32_t(Bits), 2);
            put(Compression, 4), put(0, 4), put(0, 4), put(0, 4), put(std::uint32_t(Palette.size()), 4), put(0, 4);
            if (HeaderSize > 40)
                for (int i = 0; i < (HeaderSize - 40) / 4; ++i) put(std::size_t(i) < Masks.size() ? Masks[std::size_t(i)] : 0, 4);
            else
                for (std::uint32_t mask : Masks) put(mask, 4);
        }
        for (std::uint32_t colour : Palette) put(colour, HeaderSize == 12 ? 3 : 4);
        for (const auto& row : Rows) {
            bytes.insert(bytes.end(), row.begin(), row.end());
            for (std::size_t pad = row.size(); pad % 4 != 0; ++pad) bytes.push_back(0);
        }
        bytes.insert(bytes.end(), Stream.begin(), Stream.end());
        return bytes;
    }
};

struct TDibCase {
    const char* Name;
    TDib Dib;
    int RoomWidth, RoomHeight;
    std::vector<std::uint32_t> Expected;  // 0xAARRGGBB, row after row from the top; empty: nothing
};

// Each form a clipboard's DIB comes in lands with its own pixels, from the top-left corner,
// whichever way its rows run; what is no DIB, or is compressed or cut short, gives nothing.
TEST(DibReader, EachFormGivesItsPixelsFromTheTopLeftCorner) {
    const std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
    const TDibCase cases[] = {
        {"24 bits, bottom-up", {.Rows = {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}}}, 9, 9, {blue, white, red, green}},
        {"32 bits, top-down", {.Height = -2, .Bits = 32, .Rows = {{0, 0, 255, 7, 0, 255, 0, 7}, {255, 0, 0, 7, 255, 255, 255, 7}}}, 9, 9,
         {red, green, blue, white}},
        {"8 bits with a palette", {.Bits = 8, .Palette = {0xFF0000, 0x00FF00}, .Rows = {{1, 0}, {0, 1}}}, 9, 9, {red, green, green, red}},
        {"1 bit, 9 wide", {.Width = 9, .Height = 1, .Bits = 1, .Palette = {0x000000, 0xFFFFFF}, .Rows = {{0b10100000, 0b10000000}}}, 9, 9,
         {white, 0xFF000000, white, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, white}},
        {"4 bits", {.Width = 3, .Height = 1, .Bits = 4, .Palette = {0, 0xFF0000, 0x0000FF}, .Rows = {{0x12, 0x00}}}, 9, 9,
         {red, blue, 0xFF000000}},
        {"16 bits, 5-5-5", {.Width = 1, .Height = 1, .Bits = 16, .Rows = {{0x00, 0x7C}}}, 9, 9, {red}},
        {"16 bits, 5-6-5 masks", {.Width = 1, .Height = 1, .Bits = 16, .Compression = 3, .Masks = {0xF800, 0x07E0, 0x001F}, .Rows = {{0xE0, 0x07}}},
         9, 9, {green}},
        {"a version 5 header with alpha", {.HeaderSize = 124, .Width = 1, .Height = 1, .Bits = 32, .Compression = 3,
                                           .Masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, .Rows = {{0, 0, 255, 0x80}}},
         9, 9, {0x80FF0000}},
        {"an old 12-byte header", {.HeaderSize = 12, .Width = 1, .Height = 1, .Bits = 1, .Palette = {0x0000FF, 0}, .Rows = {{0}}}, 9, 9, {blue}},
        {"cut to the room", {.Rows = {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}}}, 1, 1, {blue}},
        {"rows cut short", {.Rows = {{0, 0, 255, 0, 255, 0}}}, 9, 9, {}},
        {"a JPEG inside", {.Compression = 4, .Rows = {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}}}, 9, 9, {}},
        {"a header that claims 2³¹ rows", {.Width = 1, .Height = 0x7FFFFFFF, .Rows = {{1, 2, 3}}}, 9, 9, {}},
        {"a width of 2³¹ − 1", {.Width = 0x7FFFFFFF, .Height = 1, .Bits = 32, .Rows = {{1, 2, 3, 4}}}, 9, 9, {}},
        {"no width", {.Width = 0, .Rows = {{}}}, 9, 9, {}},
        {"2 bits a pixel", {.Width = 1, .Height = 1, .Bits = 2, .Palette = {0, 0}, .Rows = {{0}}}, 9, 9, {}},
    };
    for (const TDibCase& test : cases) {
        const std::vector<unsigned char> bytes = test.Dib.Bytes();
        const drawing::TArgbImage picture = ReadDib(bytes, test.RoomWidth, test.RoomHeight);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < picture.Height(); ++y) pixels.insert(pixels.end(), picture.Row(y).begin(), picture.Row(y).end());
        EXPECT_EQ(pixels, test.Expected) << test.Name;
        // Cut anywhere, the bytes never give more than they hold, and are never read past.
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            const std::vector<unsigned char> head(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
            EXPECT_TRUE(ReadDib(head, test.RoomWidth, test.RoomHeight).Empty()) << test.Name << " cut at " << cut;
        }
    }
}

// Giving up stops the reading at the next row.
TEST(DibReader, GivingUpGivesNothing) {
    const TDib dib{.Rows = {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}}};
    int asked = 0;
    EXPECT_TRUE(ReadDib(dib.Bytes(), 9, 9, [&] { return ++asked == 2; }).Empty());
    EXPECT_EQ(asked, 2);
}

// `dib` as a BMP file: the file header, `gap` bytes after the DIB's header and palette, then its
// rows; the file header says its rows begin `rowsAt` bytes in (by default, where they do).
std::vector<unsigned char> BmpFile(const TDib& dib, std::size_t gap = 0, std::int64_t rowsAt = -1) {
    TDib head = dib;
    head.Rows.clear(), head.Stream.clear();
    std::vector<unsigned char> bytes = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<unsigned char> header = head.Bytes(), whole = dib.Bytes();
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), gap, 0xAB);
    bytes.insert(bytes.end(), whole.begin() + std::ptrdiff_t(header.size()), whole.end());
    const auto at = std::uint32_t(rowsAt >= 0 ? std::size_t(rowsAt) : 14 + header.size() + gap);
    for (int i = 0; i < 4; ++i) bytes[std::size_t(10 + i)] = (unsigned char)(at >> (8 * i));
    return bytes;
}

// A BMP file's rows are read where its file header says, whichever way they run; a file cut
// short anywhere, or whose header points into the palette, gives nothing.
TEST(DibReader, ABmpFileGivesItsRowsFromWhereItsHeaderSays) {
    const std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
    const TDib bottomUp{.Rows = {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}}};
    const TDib topDown{.Height = -2, .Rows = {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}}};
    const TDib paletted{.Bits = 8, .Palette = {0xFF0000, 0x00FF00}, .Rows = {{1, 0}, {0, 1}}};
    const struct {
        const char* Name;
        std::vector<unsigned char> Bytes;
        std::vector<std::uint32_t> Expected;
    } cases[] = {
        {"bottom-up", BmpFile(bottomUp), {blue, white, red, green}},
        {"top-down", BmpFile(topDown), {red, green, blue, white}},
        {"rows after a gap", BmpFile(paletted, 6), {red, green, green, red}},
        {"rows said to begin in the palette", BmpFile(paletted, 0, 14 + 40 + 4), {}},
        {"rows said to begin past the end", BmpFile(bottomUp, 0, 1000), {}},
    };
    for (const auto& test : cases) {
        const drawing::TArgbImage picture = ReadBmp(test.Bytes, 9, 9);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < picture.Height(); ++y) pixels.insert(pixels.end(), picture.Row(y).begin(), picture.Row(y).end());
        EXPECT_EQ(pixels, test.Expected) << test.Name;
        for (std::size_t cut = 0; cut < test.Bytes.size(); ++cut) {
            const std::vector<unsigned char> head(test.Bytes.begin(), test.Bytes.begin() + std::ptrdiff_t(cut));
            EXPECT_TRUE(ReadBmp(head, 9, 9).Empty()) << test.Name << " cut at " << cut;
        }
    }
    EXPECT_TRUE(ReadBmp(bottomUp.Bytes(), 9, 9).Empty()) << "a DIB with no file header";
}

// Run lengths, bottom-up, of 8 and 4 bits: runs of an index (of two in turn), indices as they
// are (padded to whole words), the ends of rows, jumps and the end of the picture. Pixels the
// stream does not reach are transparent, and what lies beyond a row's end or above the top
// row lands nowhere; a stream cut short of its end gives nothing.
TEST(DibReader, RunLengthsGiveTheirPixelsWhereTheyLand) {
    const std::uint32_t r = 0xFFFF0000, g = 0xFF00FF00, b = 0xFF0000FF, w = 0xFFFFFFFF, none = 0;
    const std::vector<std::uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    const auto rle8 = [&](std::vector<unsigned char> stream) { return TDib{.Width = 4, .Bits = 8, .Compression = 1, .Palette = palette, .Stream = stream}; };
    const auto rle4 = [&](std::vector<unsigned char> stream) { return TDib{.Width = 4, .Bits = 4, .Compression = 2, .Palette = palette, .Stream = stream}; };
    const struct {
        const char* Name;
        TDib Dib;
        int RoomWidth;
        std::vector<std::uint32_t> Expected;  // from the top; empty: nothing
        bool CutShort;
    } cases[] = {
        {"runs", rle8({4, 0, 0, 0, 2, 1, 2, 2, 0, 1}), 9, {g, g, b, b, r, r, r, r}, false},
        {"runs in a narrow room", rle8({4, 0, 0, 0, 2, 1, 2, 2, 0, 1}), 3, {g, g, b, r, r, r}, false},
        {"indices as they are", rle8({0, 4, 0, 1, 2, 3, 0, 0, 4, 3, 0, 1}), 9, {w, w, w, w, r, g, b, w}, false},
        {"an odd count of indices, padded", rle8({0, 3, 2, 1, 0, 0, 1, 3, 0, 0, 4, 0, 0, 1}), 9, {r, r, r, r, b, g, r, w}, false},
        {"runs of two indices in turn", rle4({4, 0x12, 0, 0, 4, 0x30, 0, 1}), 9, {w, r, w, r, g, b, g, b}, false},
        {"4-bit indices as they are", rle4({0, 4, 0x01, 0x23, 0, 1}), 9, {none, none, none, none, r, g, b, w}, false},
        {"a jump right and up", rle8({1, 0, 0, 2, 2, 1, 1, 3, 0, 1}), 9, {none, none, none, w, r, none, none, none}, false},
        {"a run past the row's end", rle8({9, 1, 0, 1}), 9, {none, none, none, none, g, g, g, g}, false},
        {"rows above the top", rle8({0, 0, 0, 0, 4, 0, 0, 1}), 9, {none, none, none, none, none, none, none, none}, false},
        {"no end of the picture", rle8({4, 0, 0, 0}), 9, {}, true},
        {"indices cut short", rle8({0, 4, 0, 1}), 9, {}, true},
        {"a jump cut short", rle8({0, 2, 1}), 9, {}, true},
    };
    for (const auto& test : cases) {
        for (const bool file : {false, true}) {
            clipboard::TFailure failure = clipboard::TFailure::None;
            const drawing::TArgbImage picture = file ? ReadBmp(BmpFile(test.Dib), test.RoomWidth, 9, [] { return false; }, &failure)
                                                     : ReadDib(test.Dib.Bytes(), test.RoomWidth, 9, [] { return false; }, &failure);
            std::vector<std::uint32_t> pixels;
            for (int y = 0; y < picture.Height(); ++y) pixels.insert(pixels.end(), picture.Row(y).begin(), picture.Row(y).end());
            EXPECT_EQ(pixels, test.Expected) << test.Name << (file ? " in a file" : "");
            EXPECT_EQ(failure == clipboard::TFailure::CutShort, test.CutShort) << test.Name << (file ? " in a file" : "");
        }
    }
    // Top-down run lengths are no such bitmap.
    TDib topDown = rle8({4, 0, 0, 1});
    topDown.Height = -2;
    EXPECT_TRUE(ReadDib(topDown.Bytes(), 9, 9).Empty());
}

}  // namespace
}  // namespace kreslenie::testing
