#include <gtest/gtest.h>

#include <string>

#include "clipboard/jpeg_reader.h"
#include "hostile_pictures.h"

namespace kreslenie::testing {
namespace {

using clipboard::ReadJpeg;

std::span<const unsigned char> Bytes(const std::string& file) { return {reinterpret_cast<const unsigned char*>(file.data()), file.size()}; }

// A progressive JPEG with its last scan again `times` times before its end: libjpeg decodes every
// one (a refinement it has had already, which it only warns of) before the first row comes out.
std::string WithLastScanRepeated(const std::string& jpeg, int times) {
    const std::size_t lastScan = jpeg.rfind("\xFF\xDA"), end = jpeg.rfind("\xFF\xD9");
    const std::string scan = jpeg.substr(lastScan, end - lastScan);
    std::string repeated = jpeg.substr(0, end);
    for (int i = 0; i < times; ++i) repeated += scan;
    return repeated + "\xFF\xD9";
}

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

}  // namespace
}  // namespace kreslenie::testing
