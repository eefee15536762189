#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "clipboard/gif_reader.h"
#include "gif_fixtures.h"

namespace kreslenie::testing {
namespace {

using clipboard::ReadGif;

constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF, kNone = 0;

std::vector<std::uint32_t> Pixels(const drawing::TArgbImage& picture) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < picture.Height(); ++y) pixels.insert(pixels.end(), picture.Row(y).begin(), picture.Row(y).end());
    return pixels;
}

// The fixtures' picture: red in the top-left quarter, blue in the bottom-right, white elsewhere.
std::vector<std::uint32_t> Quarters(int width, int height, int roomWidth, int roomHeight) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < std::min(height, roomHeight); ++y)
        for (int x = 0; x < std::min(width, roomWidth); ++x)
            pixels.push_back(x < width / 2 && y < height / 2 ? kRed : x >= width / 2 && y >= height / 2 ? kBlue : kWhite);
    return pixels;
}

// A GIF written here, its indices as LZW literals only (a clear code before the dictionary would
// widen the codes): the frame's place, its colours and its transparent index as the case says.
struct TGif {
    int ScreenWidth = 2, ScreenHeight = 2, Left = 0, Top = 0, Width = 2, Height = 2;
    std::vector<std::uint32_t> Colours = {0xFF0000, 0x0000FF};  // the global table, 0xRRGGBB
    bool LocalTable = false;
    int Transparent = -1;
    std::vector<int> Indices = {0, 1, 1, 0};
    bool End = true;  // the end code and the trailer

    std::string Bytes() const {
        std::string file = "GIF89a";
        const auto word = [&](int value) { file += char(value & 0xFF), file += char(value >> 8 & 0xFF); };
        const auto table = [&] {
            for (std::size_t i = 0; i < 4; ++i) {
                const std::uint32_t colour = i < Colours.size() ? Colours[i] : 0;
                file += char(colour >> 16), file += char(colour >> 8 & 0xFF), file += char(colour & 0xFF);
            }
        };
        word(ScreenWidth), word(ScreenHeight);
        file += char(LocalTable ? 0x00 : 0x81), file += '\0', file += '\0';
        if (!LocalTable) table();
        if (Transparent >= 0) file += std::string("\x21\xF9\x04\x01\0\0", 6) + char(Transparent) + '\0';
        file += ',';
        word(Left), word(Top), word(Width), word(Height);
        file += char(LocalTable ? 0x81 : 0x00);
        if (LocalTable) table();
        // Codes of three bits: 4 clears, 5 ends, the dictionary reaches 8 after three literals.
        std::vector<int> codes = {4};
        for (std::size_t i = 0; i < Indices.size(); ++i) {
            if (i > 0 && i % 2 == 0) codes.push_back(4);
            codes.push_back(Indices[i]);
        }
        if (End) codes.push_back(5);
        std::string data;
        unsigned buffer = 0, bits = 0;
        for (int code : codes) {
            buffer |= unsigned(code) << bits, bits += 3;
            while (bits >= 8) data += char(buffer & 0xFF), buffer >>= 8, bits -= 8;
        }
        if (bits > 0) data += char(buffer & 0xFF);
        file += '\x02';
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::string block = data.substr(at, 255);
            file += char(block.size()) + block;
        }
        file += '\0';
        if (End) file += ';';
        return file;
    }
};

drawing::TArgbImage Read(std::span<const unsigned char> bytes, int width, int height) { return ReadGif(bytes, width, height); }
drawing::TArgbImage Read(const std::string& bytes, int width, int height) {
    return ReadGif({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, width, height);
}

// Files of another coder, whose codes fill and reset the dictionary, interlaced or not, land
// pixel for pixel, cut to the room.
TEST(GifReader, AnotherCodersFilesLandAsTheyShow) {
    struct {
        const char* Name;
        std::span<const unsigned char> File;
        int Width, Height, RoomWidth, RoomHeight;
    } cases[] = {
        {"12 × 8", k_stripes, 12, 8, 441, 392},
        {"12 × 8, interlaced", k_stripes_interlaced, 12, 8, 441, 392},
        {"300 × 200", k_rectangles, 300, 200, 441, 392},
        {"300 × 200, interlaced", k_rectangles_interlaced, 300, 200, 441, 392},
        {"300 × 200 in a smaller room", k_rectangles, 300, 200, 160, 90},
        {"300 × 200, interlaced, in a smaller room", k_rectangles_interlaced, 300, 200, 160, 110},
    };
    for (const auto& test : cases) EXPECT_EQ(Pixels(Read(test.File, test.RoomWidth, test.RoomHeight)), Quarters(test.Width, test.Height, test.RoomWidth, test.RoomHeight)) << test.Name;
}

// The first frame shows where the file places it, in its own or the global colours; what it
// leaves uncovered and its transparent colour are transparent; what is no GIF or is damaged
// gives nothing.
TEST(GifReader, TheFirstFrameAsItShowsOrNothing) {
    const struct {
        const char* Name;
        TGif Gif;
        int RoomWidth, RoomHeight;
        std::vector<std::uint32_t> Expected;
    } cases[] = {
        {"four pixels", {}, 9, 9, {kRed, kBlue, kBlue, kRed}},
        {"a frame inside a larger screen", {.ScreenWidth = 3, .ScreenHeight = 2, .Left = 1, .Width = 2, .Height = 1, .Indices = {1, 0}}, 9, 9,
         {kNone, kBlue, kRed, kNone, kNone, kNone}},
        {"a transparent colour", {.Transparent = 1}, 9, 9, {kRed, kNone, kNone, kRed}},
        {"a local colour table", {.Colours = {0xFFFFFF, 0x0000FF}, .LocalTable = true}, 9, 9, {kWhite, kBlue, kBlue, kWhite}},
        {"no end code, but every pixel", {.End = false}, 9, 9, {kRed, kBlue, kBlue, kRed}},
        {"cut short of its last row", {.Indices = {0, 1, 1}}, 9, 9, {}},
        {"only the first row lands", {.Indices = {0, 1, 1}}, 9, 1, {kRed, kBlue}},
        {"an index past the table", {.Indices = {0, 3, 1, 0}}, 9, 9, {kRed, 0xFF000000, kBlue, kRed}},
        {"a code the dictionary does not have", {.Indices = {0, 7, 1, 0}}, 9, 9, {}},
        {"no room", {}, 0, 9, {}},
    };
    for (const auto& test : cases) EXPECT_EQ(Pixels(Read(test.Gif.Bytes(), test.RoomWidth, test.RoomHeight)), test.Expected) << test.Name;
    for (const std::string& bytes : {std::string("GIF89a"), std::string("GIF90a") + std::string(20, '\0'), std::string("\x89PNG\r\n\x1a\n")})
        EXPECT_TRUE(Read(bytes, 9, 9).Empty());
    // Cut anywhere before its last pixel, a file gives nothing, and is never read past its end.
    const std::span<const unsigned char> file = k_rectangles_interlaced;
    for (std::size_t cut = 0; cut + 3 < file.size(); cut += 7) EXPECT_TRUE(Read(file.first(cut), 441, 392).Empty()) << "cut at " << cut;
}

// Giving up stops the reading as the frame's data is read.
TEST(GifReader, GivingUpGivesNothing) {
    int asked = 0;
    EXPECT_TRUE(ReadGif(k_rectangles, 441, 392, [&] { return ++asked == 2; }).Empty());
    EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace kreslenie::testing
