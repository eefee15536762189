#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "clipboard/png_reader.h"
#include "hostile_pictures.h"

namespace kreslenie::testing {
namespace {

using clipboard::ReadPng;
using drawing::TArgbImage;

std::span<const unsigned char> Bytes(const std::string& file) { return {reinterpret_cast<const unsigned char*>(file.data()), file.size()}; }

// How a file stores its pixels: libpng's colour type and bit depth, interlaced or not, and
// whether a tRNS chunk makes some colour (or palette entries) transparent.
struct TForm {
    int ColorType, Depth;
    bool Interlaced = false, Transparency = false;
};

std::string Describe(const TForm& form) {
    return "type " + std::to_string(form.ColorType) + ", " + std::to_string(form.Depth) + " bits" + (form.Interlaced ? ", interlaced" : "") +
           (form.Transparency ? ", tRNS" : "");
}

void Append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A PNG of random samples in `form`: every value a sample can take turns up, and a palette
// (with some entries see-through) has an entry for each index.
std::string RandomPng(int width, int height, const TForm& form, unsigned seed) {
    std::mt19937 random(seed);
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, Append, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), form.Depth, form.ColorType,
                 form.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(std::size_t(1) << std::min(form.Depth, 8));
    std::vector<png_byte> alphas(palette.size() / 2);
    for (png_color& entry : palette) entry = {png_byte(random()), png_byte(random()), png_byte(random())};
    for (png_byte& alpha : alphas) alpha = png_byte(random());
    png_color_16 key{};
    key.red = key.gray = png_uint_16(random() % (1u << form.Depth)), key.green = png_uint_16(random() % (1u << form.Depth));
    key.blue = png_uint_16(random() % (1u << form.Depth));
    if (form.ColorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (form.Transparency) png_set_tRNS(png, info, alphas.data(), int(alphas.size()), &key);
    png_write_info(png, info);
    std::vector<std::vector<png_byte>> rows(std::size_t(height), std::vector<png_byte>(png_get_rowbytes(png, info)));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (png_byte& byte : rows[y]) byte = png_byte(random());
        // The first pixels take the transparent colour, so that the key is met, and then (in
        // colour) the key with one channel off, which stays opaque.
        if (form.Transparency && form.ColorType == PNG_COLOR_TYPE_GRAY && form.Depth == 8) rows[y][0] = png_byte(key.gray);
        if (form.Transparency && form.ColorType == PNG_COLOR_TYPE_RGB && form.Depth == 8)
            for (std::size_t x = 0; x < 4; ++x)
                for (std::size_t channel = 0; channel < 3; ++channel)
                    rows[y][x * 3 + channel] = png_byte((&key.red)[channel] + (x == channel + 1 ? 1 : 0));
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

struct TMemory {
    const std::string& File;
    std::size_t Read = 0;
};

// libpng's own expansion of the whole file to 8-bit ARGB: palettes and small depths spread,
// tRNS made alpha, 16 bits scaled, grey made RGB, opaque where the file has no alpha.
TArgbImage LibpngPixels(const std::string& file) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    TMemory memory{file};
    png_set_read_fn(png, &memory, [](png_structp p, png_bytep into, png_size_t length) {
        auto& from = *static_cast<TMemory*>(png_get_io_ptr(p));
        std::memcpy(into, from.File.data() + from.Read, length);
        from.Read += length;
    });
    png_read_info(png, info);
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int width = int(png_get_image_width(png, info)), height = int(png_get_image_height(png, info));
    std::vector<std::vector<png_byte>> rows(std::size_t(height), std::vector<png_byte>(png_get_rowbytes(png, info)));
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    png_read_image(png, pointers.data());
    png_destroy_read_struct(&png, &info, nullptr);
    TArgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const png_byte* rgba = rows[std::size_t(y)].data() + 4 * x;
            image.Row(y)[std::size_t(x)] = std::uint32_t(rgba[3]) << 24 | std::uint32_t(rgba[0]) << 16 | std::uint32_t(rgba[1]) << 8 | rgba[2];
        }
    return image;
}

// The reader's picture is the top-left part of libpng's that fits the room, pixel for pixel.
::testing::AssertionResult IsTopLeftOf(const TArgbImage& read, const TArgbImage& whole, int roomWidth, int roomHeight) {
    const int width = std::min(whole.Width(), roomWidth), height = std::min(whole.Height(), roomHeight);
    if (read.Width() != width || read.Height() != height)
        return ::testing::AssertionFailure() << "read " << read.Width() << " x " << read.Height() << ", not " << width << " x " << height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (read.Row(y)[std::size_t(x)] != whole.Row(y)[std::size_t(x)])
                return ::testing::AssertionFailure() << std::hex << "pixel (" << std::dec << x << ", " << y << ") is " << std::hex
                                                     << read.Row(y)[std::size_t(x)] << ", libpng gives " << whole.Row(y)[std::size_t(x)];
    return ::testing::AssertionSuccess();
}

// Every form a PNG can take, in rooms larger, smaller, one row and one column high: the pixels
// that land are libpng's own.
TEST(PngReader, EveryFormGivesLibpngsPixelsInAnyRoom) {
    std::vector<TForm> forms;
    for (const int depth : {1, 2, 4, 8, 16}) forms.push_back({PNG_COLOR_TYPE_GRAY, depth});
    for (const int depth : {1, 2, 4, 8}) forms.push_back({PNG_COLOR_TYPE_PALETTE, depth});
    for (const int depth : {8, 16}) {
        forms.push_back({PNG_COLOR_TYPE_GRAY_ALPHA, depth});
        forms.push_back({PNG_COLOR_TYPE_RGB, depth});
        forms.push_back({PNG_COLOR_TYPE_RGB_ALPHA, depth});
    }
    for (const TForm form : std::vector<TForm>(forms)) {
        if (form.ColorType == PNG_COLOR_TYPE_GRAY || form.ColorType == PNG_COLOR_TYPE_RGB || form.ColorType == PNG_COLOR_TYPE_PALETTE)
            forms.push_back({form.ColorType, form.Depth, false, true});
    }
    for (const TForm form : std::vector<TForm>(forms)) forms.push_back({form.ColorType, form.Depth, true, form.Transparency});
    const std::pair<int, int> rooms[] = {{441, 392}, {5, 4}, {13, 1}, {1, 11}, {9, 12}};
    unsigned seed = 1;
    for (const TForm& form : forms) {
        const std::string file = RandomPng(13, 11, form, seed++);
        const TArgbImage whole = LibpngPixels(file);
        for (const auto& [width, height] : rooms)
            EXPECT_TRUE(IsTopLeftOf(ReadPng(Bytes(file), width, height), whole, width, height)) << Describe(form) << ", room " << width << " x " << height;
    }
}

// Cut short anywhere before its last row is whole (in the signature, a chunk's length or name,
// inside a row's data), a file gives nothing, and is never read past its end: each cut is a
// buffer of its own, whose end AddressSanitizer guards. Once the rows are whole it gives them all.
TEST(PngReader, ACutFileGivesNothingUntilItsRowsAreWhole) {
    for (const bool interlaced : {false, true}) {
        const std::string file = RandomPng(7, 5, {PNG_COLOR_TYPE_RGB_ALPHA, 8, interlaced}, 7);
        const TArgbImage whole = LibpngPixels(file);
        std::size_t firstWhole = file.size() + 1;
        for (std::size_t length = 0; length <= file.size(); ++length) {
            const std::vector<unsigned char> cut(file.begin(), file.begin() + std::ptrdiff_t(length));
            const TArgbImage read = ReadPng(cut, 441, 392);
            if (!read.Empty() && firstWhole > file.size()) firstWhole = length;
            if (length < firstWhole) EXPECT_TRUE(read.Empty()) << "cut to " << length << " of " << file.size();
            else EXPECT_TRUE(IsTopLeftOf(read, whole, 441, 392)) << "cut to " << length;
        }
        // Only IEND, and the end of the last IDAT the rows no longer need, may be missing.
        EXPECT_GT(firstWhole, file.rfind("IDAT")) << (interlaced ? "interlaced" : "plain");
        EXPECT_LE(firstWhole, file.size() - 12) << (interlaced ? "interlaced" : "plain");
    }
}

// A picture taller than the room is read no further than the last row that lands: the rows
// after it are no deflate data at all, and reading any of them would fail.
TEST(PngReader, ReadsNoFurtherThanTheLastRowThatLands) {
    constexpr int kWidth = 6, kRows = 40, kLanding = 9;
    const TArgbImage whole = ReadPng(Bytes(RowByRowPng(kWidth, kRows, kRows)), kWidth, kRows);
    ASSERT_EQ(whole.Height(), kRows);
    EXPECT_EQ(whole.Row(kRows - 1)[1], 0xFF000000u | 40u << 16 | (3u * (kRows - 1)) << 8 | 200u);
    const std::string spoiled = RowByRowPng(kWidth, kRows, kLanding);
    EXPECT_TRUE(IsTopLeftOf(ReadPng(Bytes(spoiled), 441, kLanding), whole, 441, kLanding));
    EXPECT_TRUE(IsTopLeftOf(ReadPng(Bytes(spoiled), 2, kLanding), whole, 2, kLanding));
    EXPECT_TRUE(ReadPng(Bytes(spoiled), 441, kLanding + 1).Empty()) << "the spoiled rows were read without failing";
}

// The reader asks whether to give up as it reads, at every row at least; and whenever it is
// told to, it stops and gives nothing.
TEST(PngReader, GivingUpStopsItAtAnyPoint) {
    for (const bool interlaced : {false, true}) {
        const std::string file = RandomPng(9, 30, {PNG_COLOR_TYPE_RGB, 8, interlaced}, 3);
        int asked = 0;
        EXPECT_EQ(ReadPng(Bytes(file), 441, 392, [&] { return ++asked, false; }).Height(), 30);
        EXPECT_GE(asked, 30);
        for (int yesAt = 1; yesAt <= asked; ++yesAt) {
            int count = 0;
            EXPECT_TRUE(ReadPng(Bytes(file), 441, 392, [&] { return ++count == yesAt; }).Empty()) << "given up at ask " << yesAt;
            EXPECT_EQ(count, yesAt) << "asked again after giving up";
        }
    }
}

// A file long in chunks that make no pixels is asked about as it is read, not only once its
// rows come: a clipboard's deadline holds before the first row too.
TEST(PngReader, IsAskedWhileItPassesOverOtherChunks) {
    const std::string file = TextChunkPng(200, 100, TText::Words);
    int asked = 0;
    EXPECT_EQ(ReadPng(Bytes(file), 441, 392, [&] { return ++asked, false; }).Height(), 1);
    EXPECT_GE(asked, 200);
}

// What is no PNG, or has no room to land in, gives nothing.
// A PNG 524 288 pixels wide, the widest read, pastes its corner, and a pixel wider nothing:
// libpng holds rows of it whole.
TEST(PngReader, TheWidestPngPastesAndOneWiderDoesNot) {
    constexpr int kWidest = 1 << 19;
    const TArgbImage widest = ReadPng(Bytes(RowByRowPng(kWidest, 2, 2)), 441, 392);
    ASSERT_EQ(widest.Width(), 441);
    EXPECT_EQ(widest.Height(), 2);
    EXPECT_EQ(widest.Row(1)[2], 0xFF000000u | 80u << 16 | 3u << 8 | 200u);
    EXPECT_TRUE(ReadPng(Bytes(RowByRowPng(kWidest + 1, 2, 2)), 441, 392).Empty());
}

TEST(PngReader, NoPngOrNoRoomGivesNothing) {
    const std::string file = RandomPng(4, 4, {PNG_COLOR_TYPE_RGB, 8}, 5);
    std::string damaged = file;
    damaged[1] = 'Q';
    EXPECT_TRUE(ReadPng(Bytes(damaged), 441, 392).Empty());
    EXPECT_TRUE(ReadPng(Bytes(file), 0, 392).Empty());
    EXPECT_TRUE(ReadPng(Bytes(file), 441, 0).Empty());
    EXPECT_TRUE(ReadPng(Bytes(file), -1, -1).Empty());
}

}  // namespace
}  // namespace kreslenie::testing
