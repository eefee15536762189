#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "clipboard/jpeg_reader.h"
#include "hostile_pictures.h"

namespace kreslenie::testing {
namespace {

using clipboard::ReadJpeg;

std::span<const unsigned char> Bytes(const std::string& file) { return {reinterpret_cast<const unsigned char*>(file.data()), file.size()}; }

// The work between two questions to `giveUp` is a row of blocks of one scan, however many scans
// a file holds and however few bytes they take: here a thousand scans in one piece of the file.
TEST(JpegReader, AFileOfThousandsOfScansIsAskedAboutAtEveryScan) {
    const std::string jpeg = WithLastScanRepeated(ProgressiveJpeg(16, 16), 1000);
    ASSERT_LT(jpeg.size(), std::size_t(64) << 10) << "no longer one piece of the file";
    int asked = 0;
    const drawing::TArgbImage picture = ReadJpeg(Bytes(jpeg), 16, 16, [&] {
        ++asked;
        return false;
    });
    EXPECT_EQ(picture.Width(), 16) << "the repeated scans are only a warning";
    EXPECT_GE(asked, 1000);
    // Giving up in the middle of the scans gives nothing.
    int left = 500;
    EXPECT_TRUE(ReadJpeg(Bytes(jpeg), 16, 16, [&] { return --left == 0; }).Empty());
    EXPECT_EQ(left, 0);
}

// CMYK as Photoshop stores it: each channel is what its ink and the black leave of the light,
// from no ink (white, every channel whole) to full ink (none of it).
TEST(JpegReader, InksBecomeTheLightTheyLeave) {
    const struct {
        std::array<unsigned char, 4> Inks;
        std::uint32_t Pixel;
    } cases[] = {
        {{0, 0, 0, 0}, 0xFFFFFFFF},       {{255, 0, 0, 0}, 0xFF00FFFF}, {{0, 255, 0, 0}, 0xFFFF00FF},
        {{0, 0, 255, 0}, 0xFFFFFF00},     {{0, 0, 0, 255}, 0xFF000000}, {{255, 255, 255, 255}, 0xFF000000},
        {{0, 0, 0, 128}, 0xFF7F7F7F},
    };
    for (const auto& test : cases) {
        const drawing::TArgbImage picture = ReadJpeg(Bytes(InkJpeg(16, 16, test.Inks)), 16, 16);
        ASSERT_EQ(picture.Width(), 16);
        EXPECT_EQ(picture.Row(8)[8], test.Pixel) << int(test.Inks[0]) << " " << int(test.Inks[1]) << " " << int(test.Inks[2]) << " "
                                                 << int(test.Inks[3]) << ": " << std::hex << picture.Row(8)[8];
    }
}

// What a camera or an editor puts before the picture (EXIF, a colour profile, comments) is
// stepped over: the picture after it is the same, pixel for pixel.
TEST(JpegReader, MarkersBeforeThePictureAreSteppedOver) {
    const std::string plain = ProgressiveJpeg(40, 24);
    const auto marker = [](unsigned char code, const std::string& body) {
        const std::size_t length = body.size() + 2;
        return std::string{'\xFF', char(code), char(length >> 8), char(length & 0xFF)} + body;
    };
    // The profile in two markers, as a large one is stored: together past one piece of the file.
    const std::string markers = marker(0xE1, std::string("Exif\0\0", 6) + std::string(3000, 'e')) +
                                marker(0xE2, std::string("ICC_PROFILE\0\1\2", 14) + std::string(60000, 'p')) +
                                marker(0xE2, std::string("ICC_PROFILE\0\2\2", 14) + std::string(60000, 'q')) +
                                marker(0xFE, "a comment") + marker(0xFE, "");
    const std::string marked = plain.substr(0, 2) + markers + plain.substr(2);
    const drawing::TArgbImage expected = ReadJpeg(Bytes(plain), 40, 24), got = ReadJpeg(Bytes(marked), 40, 24);
    ASSERT_EQ(expected.Width(), 40);
    ASSERT_EQ(got.Width(), 40);
    ASSERT_EQ(got.Height(), 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(got.Row(y)[x], expected.Row(y)[x]) << x << "," << y;
}

// A progressive frame keeps all its blocks while it decodes, 128 bytes for each 8 × 8 of grey,
// beside a row of samples and libjpeg's own small tables: a frame whose blocks leave room for
// those within 16 MiB lands, one that needs more than 16 MiB is refused.
TEST(JpegReader, AFrameLandsWhenItsDecodingFitsSixteenMiB) {
    constexpr int kWidth = 512, kBoundRows = 16368;  // 512 / 8 · 16368 / 8 · 128 + 512 · 32 = 16 MiB
    const struct {
        int Height, Width;
    } cases[] = {{kBoundRows - 8, 441}, {kBoundRows + 8, 0}};
    for (const auto& test : cases) {
        const drawing::TArgbImage picture = ReadJpeg(Bytes(FlatProgressiveJpeg(kWidth, test.Height)), 441, 392);
        EXPECT_EQ(picture.Width(), test.Width) << test.Height << " rows";
    }
}

}  // namespace
}  // namespace kreslenie::testing
