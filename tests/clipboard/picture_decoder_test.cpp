// What a paste makes of the bytes it was given, by the type they were offered as.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "clipboard/picture_decoder.h"
#include "gif_fixtures.h"
#include "hostile_pictures.h"
#include "png_writer.h"

namespace kreslenie::testing {
namespace {

const clipboard::TRasterType& TypeOf(const char* mimeType) {
    const auto types = clipboard::RasterTypes();
    return *std::find_if(types.begin(), types.end(), [&](const clipboard::TRasterType& type) { return std::strcmp(type.MimeType, mimeType) == 0; });
}

// A screenshot of a large screen lands as its corner, read a row at a time: the paste is asked
// whether to give up while it decodes, and the rows below the area are never decoded.
TEST(PictureDecoder, AScreenshotLandsAsItsCornerAndIsAskedAboutAsItDecodes) {
    const auto pixel = [](int x, int y) { return TRgba{x % 251, y % 241, (x + y) % 239}; };
    const std::string png = Png(2560, 1440, pixel, {PNG_COLOR_TYPE_RGB});
    int asked = 0;
    const std::span bytes(reinterpret_cast<const unsigned char*>(png.data()), png.size());
    const drawing::TArgbImage landed = clipboard::DecodeLanding(bytes, TypeOf("image/png"), 441, 392, [&] {
        ++asked;
        return false;
    });
    ASSERT_EQ(landed.Width(), 441);
    ASSERT_EQ(landed.Height(), 392);
    for (int y = 0; y < 392; ++y)
        for (int x = 0; x < 441; ++x) {
            const TRgba expected = pixel(x, y);
            ASSERT_EQ(landed.Row(y)[x], 0xFF000000u | std::uint32_t(expected.R) << 16 | std::uint32_t(expected.G) << 8 | std::uint32_t(expected.B)) << x << "," << y;
        }
    EXPECT_GE(asked, 392);
    EXPECT_LT(asked, 1440) << "rows below the area were decoded";
}

// A plain picture of 40 × 30, red as a PNG.
std::string RedPng() { return Png(40, 30, [](int, int) { return TRgba{255, 0, 0}; }, {PNG_COLOR_TYPE_RGB}); }

clipboard::TSelection Selection(const std::string& bytes, int typeIndex) {
    clipboard::TSelection selection;
    selection.TypeIndex = typeIndex;
    selection.Bytes.Append(bytes.data(), bytes.size());
    return selection;
}

int IndexOf(const char* mimeType) {
    const std::vector<const char*> types = clipboard::PasteTypes();
    const auto found = std::find_if(types.begin(), types.end(), [&](const char* type) { return std::strcmp(type, mimeType) == 0; });
    return found == types.end() ? -1 : int(found - types.begin());
}

// A paste asks for the raster types alone, PNG first, and decodes what came by the type it came
// as: the same bytes said to be another type, or nothing at all, give nothing; so does a paste
// past its deadline.
TEST(PictureDecoder, WhatCameIsDecodedByTheTypeItCameAs) {
    const std::vector<const char*> asked = clipboard::PasteTypes();
    ASSERT_FALSE(asked.empty());
    EXPECT_STREQ(asked.front(), "image/png");
    for (const char* type : {"image/png", "image/bmp", "image/jpeg", "image/gif"}) EXPECT_GE(IndexOf(type), 0) << type;
    EXPECT_LT(IndexOf("image/svg+xml"), 0) << "a picture that can name a file";

    const clipboard::TReadLimits now = clipboard::PasteLimits(clipboard::PasteDeadline(clipboard::TClock::now()));
    const clipboard::TReadLimits past = clipboard::PasteLimits(clipboard::PasteDeadline(clipboard::TClock::now() - std::chrono::seconds(4)));
    const struct {
        const char* Name;
        clipboard::TSelection Selection;
        const clipboard::TReadLimits& Limits;
        std::uint32_t Corner;  // its last pixel; 0: nothing lands
    } cases[] = {
        {"a PNG as PNG", Selection(RedPng(), IndexOf("image/png")), now, 0xFFFF0000u},
        {"a BMP as BMP", Selection(Bmp(40, 30), IndexOf("image/bmp")), now, 0xFF000000u},
        {"a PNG as JPEG", Selection(RedPng(), IndexOf("image/jpeg")), now, 0},
        {"nothing that came", Selection(RedPng(), -1), now, 0},
        {"a type past the table", Selection(RedPng(), int(asked.size())), now, 0},
        {"a PNG past the paste's deadline", Selection(RedPng(), IndexOf("image/png")), past, 0},
    };
    for (const auto& test : cases) {
        const drawing::TArgbImage landed = clipboard::DecodeSelection(test.Selection, 441, 392, test.Limits);
        EXPECT_EQ(!landed.Empty(), test.Corner != 0) << test.Name;
        if (test.Corner != 0 && !landed.Empty()) {
            EXPECT_EQ(landed.Row(29)[39], test.Corner) << test.Name;
        }
    }
}

// A paste gives up 3 s after its key, or once the owner has offered more than 128 MiB.
TEST(PictureDecoder, APastesLimitsAreThreeSecondsFromItsKeyAnd128MiB) {
    const clipboard::TClock::time_point key = clipboard::TClock::now();
    const clipboard::TReadLimits limits = clipboard::PasteLimits(clipboard::PasteDeadline(key));
    EXPECT_EQ(limits.Deadline - key, std::chrono::seconds(3));
    EXPECT_EQ(limits.Cap, std::size_t(128) << 20);
    EXPECT_FALSE(limits.Over());
}

// A paste that gives nothing says why, from what the reading and the decoding found.
TEST(PictureDecoder, APasteThatGivesNothingSaysWhy) {
    using clipboard::TFailure;
    const auto half = [](const std::string& file) { return file.substr(0, file.size() / 2); };
    const std::string gif(reinterpret_cast<const char*>(k_stripes), sizeof k_stripes);
    const clipboard::TReadLimits now = clipboard::PasteLimits(clipboard::PasteDeadline(clipboard::TClock::now()));
    const clipboard::TReadLimits past = clipboard::PasteLimits(clipboard::PasteDeadline(clipboard::TClock::now() - std::chrono::seconds(4)));
    clipboard::TSelection offeredNothing;
    offeredNothing.Failure = TFailure::NoPicture;
    const struct {
        const char* Name;
        clipboard::TSelection Selection;
        const clipboard::TReadLimits& Limits;
        TFailure Why;
    } cases[] = {
        {"half a PNG", Selection(half(RedPng()), IndexOf("image/png")), now, TFailure::CutShort},
        {"half a JPEG", Selection(half(ProgressiveJpeg(40, 24)), IndexOf("image/jpeg")), now, TFailure::CutShort},
        {"half a GIF", Selection(half(gif), IndexOf("image/gif")), now, TFailure::CutShort},
        {"half a BMP", Selection(half(Bmp(40, 30)), IndexOf("image/bmp")), now, TFailure::CutShort},
        {"a PNG wider than any", Selection(Png(clipboard::kWidestPng + 1, 1, [](int, int) { return TRgba{0, 0, 0}; }, {PNG_COLOR_TYPE_GRAY, 1}), IndexOf("image/png")),
         now, TFailure::TooLarge},
        {"a JPEG that needs more than the bound", Selection(ProgressiveJpegClaiming(4000, 4000), IndexOf("image/jpeg")), now, TFailure::TooLarge},
        {"a PNG said to be a JPEG", Selection(RedPng(), IndexOf("image/jpeg")), now, TFailure::NotAPicture},
        {"a PNG past the deadline", Selection(RedPng(), IndexOf("image/png")), past, TFailure::TooSlow},
        {"no type a paste reads", std::move(offeredNothing), now, TFailure::NoPicture},
        {"nothing sent", Selection({}, -1), now, TFailure::NotSent},
        {"nothing sent by the deadline", Selection({}, -1), past, TFailure::TooSlow},
    };
    for (const auto& test : cases) {
        TFailure why = TFailure::None;
        EXPECT_TRUE(clipboard::DecodeSelection(test.Selection, 441, 392, test.Limits, &why).Empty()) << test.Name;
        EXPECT_EQ(int(why), int(test.Why)) << test.Name;
    }
    EXPECT_EQ(clipboard::Describe(TFailure::CutShort, "image/png", 65536), "the image/png picture is cut short after 65 536 bytes");
}

}  // namespace
}  // namespace kreslenie::testing
