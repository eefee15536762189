// What a paste makes of the bytes it was given, by the type they were offered as.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "clipboard/picture_decoder.h"
#include "gif_fixtures.h"
#include "hostile_pictures.h"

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
    const std::span bytes(reinterpret_cast<const unsigned char*>(png.constData()), std::size_t(png.size()));
    const drawing::TArgbImage landed = clipboard::DecodeLanding(bytes, TypeOf("image/png"), 441, 392, [&] {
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

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, format);
    return bytes;
}

clipboard::TSelection Selection(const QByteArray& bytes, int typeIndex) {
    clipboard::TSelection selection;
    selection.TypeIndex = typeIndex;
    selection.Bytes.Append(bytes.data(), std::size_t(bytes.size()));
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

    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    const clipboard::TReadLimits now = clipboard::PasteLimits(clipboard::PasteDeadline(clipboard::TClock::now()));
    const clipboard::TReadLimits past = clipboard::PasteLimits(clipboard::PasteDeadline(clipboard::TClock::now() - std::chrono::seconds(4)));
    const struct {
        const char* Name;
        clipboard::TSelection Selection;
        const clipboard::TReadLimits& Limits;
        bool Lands;
    } cases[] = {
        {"a PNG as PNG", Selection(Encoded(red, "PNG"), IndexOf("image/png")), now, true},
        {"a BMP as BMP", Selection(Encoded(red, "BMP"), IndexOf("image/bmp")), now, true},
        {"a PNG as JPEG", Selection(Encoded(red, "PNG"), IndexOf("image/jpeg")), now, false},
        {"nothing that came", Selection(Encoded(red, "PNG"), -1), now, false},
        {"a type past the table", Selection(Encoded(red, "PNG"), int(asked.size())), now, false},
        {"a PNG past the paste's deadline", Selection(Encoded(red, "PNG"), IndexOf("image/png")), past, false},
    };
    for (const auto& test : cases) {
        const drawing::TArgbImage landed = clipboard::DecodeSelection(test.Selection, 441, 392, test.Limits);
        EXPECT_EQ(!landed.Empty(), test.Lands) << test.Name;
        if (test.Lands && !landed.Empty()) {
            EXPECT_EQ(landed.Row(29)[39], 0xFFFF0000u) << test.Name;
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
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    const auto bytes = [](const std::string& file) { return QByteArray(file.data(), qsizetype(file.size())); };
    const auto half = [](const QByteArray& file) { return file.left(file.size() / 2); };
    const QByteArray gif(reinterpret_cast<const char*>(k_stripes), sizeof k_stripes);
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
        {"half a PNG", Selection(half(Encoded(red, "PNG")), IndexOf("image/png")), now, TFailure::CutShort},
        {"half a JPEG", Selection(half(bytes(ProgressiveJpeg(40, 24))), IndexOf("image/jpeg")), now, TFailure::CutShort},
        {"half a GIF", Selection(half(gif), IndexOf("image/gif")), now, TFailure::CutShort},
        {"half a BMP", Selection(half(bytes(Bmp(40, 30))), IndexOf("image/bmp")), now, TFailure::CutShort},
        {"a PNG wider than any", Selection(Encoded(QImage(clipboard::kWidestPng + 1, 1, QImage::Format_Mono), "PNG"), IndexOf("image/png")), now,
         TFailure::TooLarge},
        {"a JPEG that needs more than the bound", Selection(bytes(ProgressiveJpegClaiming(4000, 4000)), IndexOf("image/jpeg")), now, TFailure::TooLarge},
        {"a PNG said to be a JPEG", Selection(Encoded(red, "PNG"), IndexOf("image/jpeg")), now, TFailure::NotAPicture},
        {"a PNG past the deadline", Selection(Encoded(red, "PNG"), IndexOf("image/png")), past, TFailure::TooSlow},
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
