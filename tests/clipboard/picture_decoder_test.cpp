// What a paste makes of the bytes it was given, by the type they were offered as.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cstring>

#include "clipboard/picture_decoder.h"

namespace kreslenie::testing {
namespace {

const clipboard::TRasterType& TypeOf(const char* mimeType) {
    const auto types = clipboard::RasterTypes();
    return *std::find_if(types.begin(), types.end(), [&](const clipboard::TRasterType& type) { return std::strcmp(type.MimeType, mimeType) == 0; });
}

// A screenshot of a large screen lands as its corner, read a row at a time: the paste is asked
// whether to give up while it decodes, and the rows below the area are never decoded.
TEST(PictureDecoder, AScreenshotLandsAsItsCornerAndIsAskedAboutAsItDecodes) {
    QImage screenshot(2560, 1440, QImage::Format_RGB32);
    for (int y = 0; y < screenshot.height(); ++y)
        for (int x = 0; x < screenshot.width(); ++x) screenshot.setPixel(x, y, qRgb(x % 251, y % 241, (x + y) % 239));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(screenshot.save(&buffer, "PNG"));
    int asked = 0;
    const drawing::TArgbImage landed = clipboard::DecodeLanding(png, TypeOf("image/png"), QSize(441, 392), [&] {
        ++asked;
        return false;
    });
    ASSERT_EQ(landed.Width(), 441);
    ASSERT_EQ(landed.Height(), 392);
    for (int y = 0; y < 392; ++y)
        for (int x = 0; x < 441; ++x) ASSERT_EQ(landed.Row(y)[x], screenshot.pixel(x, y)) << x << "," << y;
    EXPECT_GE(asked, 392);
    EXPECT_LT(asked, 1440) << "rows below the area were decoded";
}

}  // namespace
}  // namespace kreslenie::testing
