#include <climits>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "picture.h"

namespace drawing::testing {
namespace {

// A rectangle holds its left and top edges and not its right and bottom ones; an empty one is
// held by any.
TEST(Geometry, ARectHoldsItsLeftAndTopEdgesOnly) {
    const TRect box{2, 3, 5, 7};
    const struct {
        std::int64_t X, Y;
        bool Held;
    } points[] = {{2, 3, true}, {4, 6, true}, {1, 3, false}, {2, 2, false}, {5, 3, false}, {2, 7, false}, {-(std::int64_t(1) << 31), 3, false}};
    for (const auto& point : points) EXPECT_EQ(box.Contains(point.X, point.Y), point.Held) << point.X << "," << point.Y;
    const struct {
        TRect Other;
        bool Held;
    } rects[] = {{box, true}, {{3, 4, 4, 5}, true}, {{1, 3, 5, 7}, false}, {{2, 3, 6, 7}, false}, {{2, 3, 5, 8}, false}, {{2, 2, 5, 7}, false}, {{90, 90, 90, 95}, true}};
    for (const auto& rect : rects)
        EXPECT_EQ(box.Contains(rect.Other), rect.Held) << rect.Other.Left << "," << rect.Other.Top << " " << rect.Other.Right << "," << rect.Other.Bottom;
}

struct ChangeCase {
    const char* Name;
    std::function<void(TCanvas&)> Operation;
    std::optional<TRect> Reported;  // nothing reported when empty
};

// Each painting operation reports once the rectangle it touched, clipped to the surface;
// operations that paint nothing report nothing.
TEST(CanvasChange, EachOperationReportsWhatItTouched) {
    TBitmap white(20, 20);
    TCanvas(white).FillRect(white.Bounds());
    const ChangeCase cases[] = {
        {"MoveTo", [](TCanvas& c) { c.MoveTo(5, 5); }, std::nullopt},
        {"LineTo", [](TCanvas& c) { c.MoveTo(1, 1); c.LineTo(6, 3); }, TRect{1, 1, 6, 4}},
        {"LineTo leaving the surface", [](TCanvas& c) { c.MoveTo(400, 10); c.LineTo(480, 10); }, TRect{400, 10, 441, 11}},
        {"LineTo wide", [](TCanvas& c) { c.Pen.Width = 10; c.MoveTo(100, 100); c.LineTo(200, 100); }, TRect{95, 95, 205, 105}},
        {"Rectangle", [](TCanvas& c) { c.Rectangle(30, 40, 10, 20); }, TRect{10, 20, 30, 40}},
        {"Rectangle wide", [](TCanvas& c) { c.Pen.Width = 50; c.Rectangle(0, 0, 441, 392); }, TRect{0, 0, 441, 392}},
        {"Rectangle of zero width", [](TCanvas& c) { c.Rectangle(30, 40, 30, 20); }, std::nullopt},
        {"Ellipse", [](TCanvas& c) { c.Ellipse(-10, -10, 10, 30); }, TRect{0, 0, 10, 30}},
        {"Ellipse off the surface", [](TCanvas& c) { c.Ellipse(-100, -100, -10, -10); }, std::nullopt},
        {"FillRect", [](TCanvas& c) { c.FillRect({-5, 380, 3, 400}); }, TRect{0, 380, 3, 392}},
        {"FillRect inverted", [](TCanvas& c) { c.FillRect({10, 10, 5, 20}); }, std::nullopt},
        {"FillRect bsClear", [](TCanvas& c) { c.Brush.Style = bsClear; c.FillRect({0, 0, 10, 10}); }, std::nullopt},
        {"FillRect hatched between lines", [](TCanvas& c) { c.Brush.Style = bsHorizontal; c.FillRect({0, 1, 10, 8}); }, std::nullopt},
        // A hatch writes its lines only: what it reports starts and ends on them.
        {"FillRect hatched, one line", [](TCanvas& c) { c.Brush.Style = bsVertical; c.FillRect({1, 0, 12, 3}); }, TRect{8, 0, 9, 3}},
        {"FillRect hatched diagonally", [](TCanvas& c) { c.Brush.Style = bsFDiagonal; c.FillRect({0, 2, 8, 4}); }, TRect{2, 2, 4, 4}},
        {"Draw", [&](TCanvas& c) { c.Draw(-10, 5, white); }, TRect{0, 5, 10, 25}},
        {"Draw far away", [&](TCanvas& c) { c.Draw(INT_MAX, INT_MIN, white); }, std::nullopt},
        {"Draw empty", [](TCanvas& c) { c.Draw(0, 0, TBitmap()); }, std::nullopt},
        {"pen and brush setters", [](TCanvas& c) { c.Pen.Color = clNavy; c.Pen.Width = 30; c.Brush = {clCream, bsCross}; }, std::nullopt},
    };
    for (const auto& test : cases) {
        TBitmap surface(441, 392);
        TCanvas canvas(surface);
        std::vector<TRect> reports;
        canvas.SetOnChange([&](const TDirtyRows& changed) { reports.push_back(changed.Bounds()); });
        test.Operation(canvas);
        if (test.Reported) {
            ASSERT_EQ(reports.size(), 1u) << test.Name;
            EXPECT_EQ(reports[0], *test.Reported) << test.Name;
        } else {
            EXPECT_TRUE(reports.empty()) << test.Name;
        }
    }
}

// A bitmap put back over the whole surface again, unchanged, is copied and reported only where
// the canvas painted since; a change behind the canvas's back, or to the bitmap, means all of it.
TEST(CanvasDraw, PuttingTheSameBitmapBackTouchesOnlyWhatWasPaintedSince) {
    TBitmap surface(441, 392), snapshot(441, 392);
    TCanvas(snapshot).FillRect(snapshot.Bounds());
    TCanvas canvas(surface);
    std::vector<TRect> reports;
    canvas.SetOnChange([&](const TDirtyRows& changed) { reports.push_back(changed.Bounds()); });
    const auto putBack = [&] {
        reports.clear();
        canvas.Draw(0, 0, snapshot);
        return reports;
    };
    EXPECT_EQ(putBack(), (std::vector<TRect>{{0, 0, 441, 392}}));
    canvas.Pen.Width = 1;
    canvas.Rectangle(10, 20, 30, 25);
    EXPECT_EQ(putBack(), (std::vector<TRect>{{10, 20, 30, 25}}));
    EXPECT_EQ(surface, snapshot);
    EXPECT_TRUE(putBack().empty());

    surface.SetPixel(200, 200, 0);
    EXPECT_EQ(putBack(), (std::vector<TRect>{{0, 0, 441, 392}}));
    EXPECT_EQ(surface, snapshot);
    snapshot.SetPixel(100, 100, 0);
    EXPECT_EQ(putBack(), (std::vector<TRect>{{0, 0, 441, 392}}));
    EXPECT_EQ(surface, snapshot);
    canvas.Draw(1, 0, snapshot);
    EXPECT_EQ(putBack(), (std::vector<TRect>{{0, 0, 441, 392}}));
    EXPECT_EQ(surface, snapshot);
}

struct NextCase {
    const char* Name;
    // Done on the canvas, its surface and the snapshot it put back.
    std::function<void(TCanvas&, TBitmap& surface, TBitmap& snapshot)> Next;
};

// Pixels of their own, so that a bitmap made from them differs from the snapshot everywhere.
TBitmap Stripes(std::int32_t width, std::int32_t height) {
    TBitmap stripes(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) stripes.SetPixel(x, y, kOpaque | TPixel(x * 7 + y));
    return stripes;
}

// A preview's put-back copies only the rows painted since the snapshot was last put back whole.
// Whatever happens meanwhile, to the surface or to the snapshot and through whichever member,
// the next put-back leaves the surface exactly as the snapshot is.
TEST(CanvasDraw, APutBackGivesTheSnapshotWhateverHappenedMeanwhile) {
    const NextCase cases[] = {
        {"nothing", [](TCanvas&, TBitmap&, TBitmap&) {}},
        {"the next frame", [](TCanvas& c, TBitmap&, TBitmap&) { c.Rectangle(6, 5, 33, 24); }},
        {"a line", [](TCanvas& c, TBitmap&, TBitmap&) { c.MoveTo(0, 29); c.LineTo(39, 0); }},
        {"a hatched brush", [](TCanvas& c, TBitmap&, TBitmap&) { c.Brush = {kBrushColor, bsDiagCross}; c.FillRect({0, 0, 40, 30}); }},
        {"a hatched ellipse", [](TCanvas& c, TBitmap&, TBitmap&) { c.Brush.Style = bsVertical; c.Ellipse(3, 3, 37, 27); }},
        {"a paste", [](TCanvas& c, TBitmap&, TBitmap&) { c.PasteImage(ArgbImage(2, 2, {0xFF00FF00, 0x80FFFFFF, 0xFF000000, 0xFF0000FF})); }},
        {"the snapshot put back again", [](TCanvas& c, TBitmap&, TBitmap& snapshot) { c.Draw(0, 0, snapshot); }},
        {"the snapshot drawn elsewhere", [](TCanvas& c, TBitmap&, TBitmap& snapshot) { c.Draw(7, -3, snapshot); }},
        {"the surface drawn onto itself", [](TCanvas& c, TBitmap& surface, TBitmap&) { c.Draw(2, 3, surface); }},
        {"another canvas on the surface", [](TCanvas&, TBitmap& surface, TBitmap&) { TCanvas(surface).FillRect({0, 10, 40, 12}); }},
        {"a pixel set on the surface", [](TCanvas&, TBitmap& surface, TBitmap&) { surface.SetPixel(8, 8, 0); }},
        {"a surface row written", [](TCanvas&, TBitmap& surface, TBitmap&) { surface.Row(29)[39] = 0; }},
        {"the surface's pixels written", [](TCanvas&, TBitmap& surface, TBitmap&) { surface.Bits()[0] = 0; }},
        {"the surface's size set again", [](TCanvas&, TBitmap& surface, TBitmap&) { surface.SetSize(40, 30); }},
        {"another bitmap assigned to the surface", [](TCanvas&, TBitmap& surface, TBitmap&) { surface.Assign(Stripes(40, 30)); }},
        {"a pixel set on the snapshot", [](TCanvas&, TBitmap&, TBitmap& snapshot) { snapshot.SetPixel(8, 8, 0); }},
        {"a snapshot row written", [](TCanvas&, TBitmap&, TBitmap& snapshot) { snapshot.Row(0)[0] = 0; }},
        {"the snapshot's pixels written", [](TCanvas&, TBitmap&, TBitmap& snapshot) { snapshot.Bits()[40 * 30 - 1] = 0; }},
        {"the snapshot's size set again", [](TCanvas&, TBitmap&, TBitmap& snapshot) { snapshot.SetSize(40, 30); }},
        {"another bitmap assigned to the snapshot", [](TCanvas&, TBitmap&, TBitmap& snapshot) { snapshot.Assign(Stripes(40, 30)); }},
        {"a copy of another bitmap assigned to the snapshot", [](TCanvas&, TBitmap&, TBitmap& snapshot) { snapshot = Stripes(40, 30); }},
        // As the window remakes its snapshot for each drag: a new bitmap where the old one was.
        {"a new bitmap made where the snapshot was",
         [](TCanvas&, TBitmap&, TBitmap& snapshot) {
             const TBitmap stripes = Stripes(40, 30);
             std::destroy_at(&snapshot);
             std::construct_at(&snapshot, stripes);
         }},
        {"a new black bitmap made where the snapshot was",
         [](TCanvas&, TBitmap&, TBitmap& snapshot) {
             std::destroy_at(&snapshot);
             std::construct_at(&snapshot, 40, 30);
         }},
    };
    for (const NextCase& test : cases) {
        TScene scene(40, 30);
        scene.Canvas.Ellipse(2, 2, 30, 20);
        TBitmap snapshot = scene.Surface;
        // A preview frame, then the put-back before the next.
        scene.Canvas.Draw(0, 0, snapshot);
        scene.Canvas.Pen.Width = 6;
        scene.Canvas.Rectangle(5, 5, 34, 25);
        scene.Canvas.Draw(0, 0, snapshot);
        ASSERT_TRUE(scene.Surface == snapshot) << test.Name;

        test.Next(scene.Canvas, scene.Surface, snapshot);
        scene.Canvas.Draw(0, 0, snapshot);
        EXPECT_EQ(Picture(scene.Surface), Picture(snapshot)) << test.Name;
        EXPECT_TRUE(scene.Surface == snapshot) << test.Name;
    }
}

// Any bitmap drawn anywhere, beside the surface, over its edges or far away: the pixels that
// overlap the surface are the bitmap's, every other is as it was, and the report is the overlap.
TEST(CanvasDraw, PaintsExactlyWhatOverlapsWherever) {
    constexpr std::int32_t kWidth = 12, kHeight = 8;
    constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max(), kFarLeft = std::numeric_limits<std::int32_t>::min();
    const std::pair<std::int32_t, std::int32_t> sizes[] = {{1, 1}, {3, 2}, {12, 8}, {20, 3}, {2, 15}, {30, 30}, {0, 0}};
    const std::int32_t offsets[] = {kFarLeft, -31, -20, -3, -1, 0, 1, 5, 11, 12, 13, 40, kFar};
    for (const auto& [width, height] : sizes)
        for (const std::int32_t x : offsets)
            for (const std::int32_t y : offsets) {
                TScene scene(kWidth, kHeight);
                const TBitmap source = Stripes(width, height);
                std::vector<TRect> reports;
                scene.Canvas.SetOnChange([&](const TDirtyRows& changed) { reports.push_back(changed.Bounds()); });
                scene.Canvas.Draw(x, y, source);
                const std::int64_t left = std::max<std::int64_t>(x, 0), right = std::min<std::int64_t>(std::int64_t(x) + width, kWidth);
                const std::int64_t top = std::max<std::int64_t>(y, 0), bottom = std::min<std::int64_t>(std::int64_t(y) + height, kHeight);
                const bool overlaps = left < right && top < bottom;
                const std::string where = std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(x) + "," + std::to_string(y);
                int wrong = 0;
                for (std::int32_t py = 0; py < kHeight; ++py)
                    for (std::int32_t px = 0; px < kWidth; ++px) {
                        const bool inside = overlaps && px >= left && px < right && py >= top && py < bottom;
                        wrong += scene.Surface.Pixel(px, py) != (inside ? source.Pixel(int(px - std::int64_t(x)), int(py - std::int64_t(y))) : kUntouched);
                    }
                EXPECT_EQ(wrong, 0) << where;
                const std::vector<TRect> expected = overlaps ? std::vector<TRect>{{int(left), int(top), int(right), int(bottom)}} : std::vector<TRect>{};
                EXPECT_EQ(reports, expected) << where;
            }
}

TEST(CanvasDraw, ReplacesTheCoveredPixelsAndClips) {
    TScene scene(6, 4);
    TScene stamp(3, 2);
    stamp.Canvas.FillRect({0, 0, 3, 2});
    stamp.Surface.SetPixel(0, 0, PlainColorToPixel(kPenColor));
    scene.Canvas.Draw(4, 1, stamp.Surface);
    scene.Canvas.Draw(-2, 3, stamp.Surface);
    EXPECT_TRUE(SamePicture(scene.Surface, Art(R"(
        ......
        ....#o
        ....oo
        o.....
    )")));
}

// The surface drawn onto itself, down and to the right, in part and whole: each row lands as it
// was, never as another row already overwrote it.
TEST(CanvasDraw, OntoItselfEachRowLandsAsItWas) {
    for (const int dx : {0, 1}) {
        TScene scene(4, 4);
        for (std::int32_t y = 0; y < 4; ++y)
            for (std::int32_t x = 0; x < 4; ++x) scene.Surface.SetPixel(x, y, TPixel(y * 4 + x));
        scene.Canvas.Draw(dx, 1, scene.Surface);
        for (std::int32_t y = 1; y < 4; ++y)
            for (std::int32_t x = dx; x < 4; ++x)
                EXPECT_EQ(scene.Surface.Pixel(x, y), TPixel((y - 1) * 4 + x - dx)) << "offset " << dx << ", pixel (" << x << ", " << y << ")";
    }
}

// A pasted image lies from the top-left corner, clipped, each pixel blended by its alpha; only
// what the blend changes is written and reported.
TEST(CanvasPaste, BlendsByAlphaFromTheTopLeftCornerAndClips) {
    TBitmap surface(3, 3);
    for (std::int32_t y = 0; y < 3; ++y)
        for (auto& pixel : surface.Row(y)) pixel = 0xFF204060;
    // 4 × 4, larger than the surface; its last column and row must not land anywhere.
    const TArgbImage image = ArgbImage(4, 4, {
        0xFF112233, 0x00FFFFFF, 0x80FFFFFF, 0xFF000000,
        0x80000000, 0x01FFFFFF, 0xFEFFFFFF, 0xFF000000,
        0x00000000, 0x00FFFFFF, 0x01204060, 0xFF000000,
        0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
    });
    std::vector<TRect> reported;
    TCanvas canvas(surface);
    canvas.SetOnChange([&](const TDirtyRows& changed) {
        changed.ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) { reported.push_back({left, y, right, y + 1}); });
    });
    canvas.PasteImage(image);
    const TPixel expected[3][3] = {
        {0xFF112233, 0xFF204060, 0xFF90A0B0},  // opaque, transparent, half white
        {0xFF102030, 0xFF214161, 0xFFFEFEFE},  // half black, almost clear, almost opaque
        {0xFF204060, 0xFF204060, 0xFF204060},  // clear, clear, and almost clear over its own colour
    };
    for (std::int32_t y = 0; y < 3; ++y)
        for (std::int32_t x = 0; x < 3; ++x) EXPECT_EQ(surface.Pixel(x, y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(reported, (std::vector<TRect>{{0, 0, 3, 1}, {0, 1, 3, 2}}));

    reported.clear();
    canvas.PasteImage(TArgbImage());
    canvas.PasteImage(TArgbImage(0, 3));
    EXPECT_TRUE(reported.empty());
}

TEST(Bitmap, NewBitmapIsEmptyAndSetSizeMakesItBlack) {
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    bitmap.SetSize(3, 2);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Pixel(2, 1), 0xFF000000u);
    bitmap.SetSize(-4, 7);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, AssignMakesAnIndependentCopy) {
    TScene scene(8, 8);
    scene.Canvas.Rectangle(1, 1, 5, 5);
    TBitmap copy;
    copy.Assign(scene.Surface);
    EXPECT_EQ(copy, scene.Surface);
    const std::string before = Picture(copy);

    scene.Canvas.FillRect({0, 0, 8, 8});
    EXPECT_EQ(Picture(copy), before);

    TCanvas copyCanvas(copy);
    copyCanvas.Pen.Color = kPenColor;
    copyCanvas.MoveTo(0, 7);
    copyCanvas.LineTo(8, 7);
    EXPECT_EQ(Picture(scene.Surface), Uniform(8, 8, 'o'));
}

TEST(Color, PlainColoursAreBlueGreenRed) {
    TBitmap surface(1, 1);
    TCanvas canvas(surface);
    canvas.Brush.Color = RGBToColor(0x12, 0x34, 0x56);
    EXPECT_EQ(canvas.Brush.Color, 0x563412u);
    canvas.FillRect({0, 0, 1, 1});
    EXPECT_EQ(surface.Pixel(0, 0), 0xFF123456u);
}

TEST(Color, SystemColoursResolveWhenPainting) {
    TBitmap surface(3, 1);
    TCanvas canvas(surface);
    TColor buttonFace = RGBToColor(10, 20, 30);
    canvas.SetSystemColorResolver([&](int element) -> TColor {
        switch (element) {
            case 15: return buttonFace;
            case 5: return RGBToColor(1, 2, 3) | kSystemColorFlag;  // a stray flag is ignored
            default: return clWhite;
        }
    });
    canvas.Brush.Color = 0x8000000F;  // clBtnFace
    canvas.FillRect({0, 0, 1, 1});
    buttonFace = RGBToColor(40, 50, 60);  // the theme changed: the next paint sees it
    canvas.Brush.Color = 0x8000001F;      // clForm takes the button face
    canvas.FillRect({1, 0, 2, 1});
    canvas.Brush.Color = 0x80000005;
    canvas.FillRect({2, 0, 3, 1});
    EXPECT_EQ(surface.Pixel(0, 0), 0xFF0A141Eu);
    EXPECT_EQ(surface.Pixel(1, 0), 0xFF28323Cu);
    EXPECT_EQ(surface.Pixel(2, 0), 0xFF010203u);
}

TEST(Color, SystemColourWithoutResolverIsBlack) {
    EXPECT_EQ(ColorToPixel(0x8000000F, nullptr), 0xFF000000u);
}

}  // namespace
}  // namespace drawing::testing
