#include <cmath>
#include <utility>
#include <vector>

#include "program.h"

namespace kreslenie::e2e {
namespace {

constexpr TScreenPoint kPero = CentreOf(480, 248, 72, 32), kObdlznik = CentreOf(480, 280, 72, 32);
constexpr TScreenPoint kCiara = CentreOf(480, 312, 72, 32), kElipsa = CentreOf(480, 344, 72, 32);

class Drawing : public ProgramTest {};
KRESLENIE_ON_EVERY_DESKTOP(Drawing);

// One drag per tool, each in its own part of the area, with the start pen (black, 15 wide).
TEST_P(Drawing, EachToolDrawsWhatItsNameSays) {
    Click(kPero);
    DragOnArea(1, 20, 30, 200, 30);  // freehand, along y = 30
    Click(kCiara);
    DragOnArea(1, 20, 80, 200, 160);  // a line
    Click(kObdlznik);
    DragOnArea(1, 240, 40, 420, 180);  // a rectangle
    Click(kElipsa);
    DragOnArea(1, 60, 220, 380, 370);  // an ellipse
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 220, 220) == kBlack; }));
    const TCapture area = Area();
    EXPECT_EQ(AreaPixel(area, 110, 30), kBlack);   // on the freehand stroke
    EXPECT_EQ(AreaPixel(area, 110, 120), kBlack);  // the line's middle
    EXPECT_EQ(AreaPixel(area, 110, 60), kWhite);   // above the line
    EXPECT_EQ(AreaPixel(area, 330, 40), kBlack);   // the rectangle's top edge
    EXPECT_EQ(AreaPixel(area, 330, 110), kWhite);  // its white inside
    EXPECT_EQ(AreaPixel(area, 220, 220), kBlack);  // the ellipse's top
    EXPECT_EQ(AreaPixel(area, 220, 295), kWhite);  // its inside
    EXPECT_EQ(AreaPixel(area, 62, 222), kWhite);   // its box corner, outside the curve
    EXPECT_EQ(CloseAndWait(), 0);
}

// A drag released outside the window still ends: moving back over the area paints nothing.
TEST_P(Drawing, ADragReleasedOutsideTheWindowEndsThere) {
    for (const unsigned button : {1u, 3u, 2u}) {
        SCOPED_TRACE("button " + std::to_string(button));
        Click(kPero);
        desktop.MoveTo(kAreaX + 100, kAreaY + 100);
        desktop.Press(button);
        desktop.MoveTo(kAreaX + 200, kAreaY + 150);
        desktop.MoveTo(1250, 1000);  // outside the window
        desktop.Release(button);
        ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 150, 125) == kBlack; }));
        for (int i = 0; i < 10; ++i) desktop.MoveTo(kAreaX + 40 + 30 * i, kAreaY + 300);
        // A stroke that must show comes after those moves: once it does, they have all been taken.
        DragOnArea(1, 380, 40, 420, 40);
        ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 400, 40) == kBlack; }));
        const TCapture shown = Area();
        // (The stroke itself goes on towards the release, further right.)
        int paintedWhereTheMovesWent = 0;
        for (int y = 280; y < 320; ++y)
            for (int x = 0; x < 330; ++x) paintedWhereTheMovesWent += AreaPixel(shown, x, y) != kWhite;
        EXPECT_EQ(paintedWhereTheMovesWent, 0);
        Click(CentreOf(768, 152, 115, 36));  // zmaz
        ASSERT_TRUE(AreaShows([&](const TCapture& area) { return area.Count(kWhite) == 441 * 392; }));
    }
    EXPECT_EQ(CloseAndWait(), 0);
}

// Freehand is a polyline through every position reported, however fast they come: a burst of
// 400 positions on a circle, sent all at once, each lies on the stroke (the pen is 15 wide, so a
// stroke that passes a position by cuts across it).
TEST_P(Drawing, EveryPositionOfAFastStrokeLiesOnIt) {
    Click(kPero);
    std::vector<std::pair<int, int>> circle;
    for (int i = 0; i <= 400; ++i) {
        const double angle = 2 * M_PI * i / 400;
        circle.emplace_back(kAreaX + 220 + int(std::lround(150 * std::cos(angle))), kAreaY + 196 + int(std::lround(150 * std::sin(angle))));
    }
    desktop.MoveTo(circle.front().first, circle.front().second);
    desktop.Press(1);
    desktop.Burst(circle, std::chrono::microseconds(0));
    desktop.Release(1);
    const auto missed = [&](const TCapture& area) {
        int off = 0;
        for (const auto& [x, y] : circle) off += area.Pixel(x, y) != kBlack;
        return off;
    };
    // The stroke shows in full once every move has been drawn: a position it cuts across would
    // never turn black.
    EXPECT_TRUE(AreaShows([&](const TCapture& area) { return missed(area) == 0; }))
        << missed(Area()) << " of " << circle.size() << " positions are not on the stroke";
    EXPECT_EQ(CloseAndWait(), 0);
}

// A colour as a screen of `depth` bits a pixel holds it and gives it back (see TScreen::Pixel):
// 16 bits keep 5, 6 and 5 of each channel's highest, 30 bits all eight and more.
unsigned long AtPrecision(QRgb color, int depth) {
    if (depth != 16) return color & 0xFFFFFF;
    const auto channel = [](int value, int bits) {
        const int kept = value >> (8 - bits);
        return unsigned(kept << (8 - bits) | kept >> (2 * bits - 8));
    };
    return channel(qRed(color), 5) << 16 | channel(qGreen(color), 6) << 8 | channel(qBlue(color), 5);
}

// On an X screen of 16 or 30 bits a pixel, every pixel of the area shows the picture's (the
// program's own copy of it) at the screen's precision: none is garbled by a buffer taken for 32.
class ScreenDepth : public ProgramTest {};
INSTANTIATE_TEST_SUITE_P(On, ScreenDepth, ::testing::Values(TDisplay{EPlatform::X, 1, 0, 16}, TDisplay{EPlatform::X, 1, 0, 30}),
                         DisplayTestName);

TEST_P(ScreenDepth, TheAreaShowsThePictureAtTheScreensPrecision) {
    Keys({"Tab"});        // from zmaz to the outline list
    Keys({"Down"}, 17);   // clSkyBlue, whose channels all have low bits
    Click(kElipsa);
    DragOnArea(1, 30, 40, 400, 350);
    const QImage picture = CopiedPicture();
    ASSERT_EQ(picture.size(), QSize(441, 392));
    const unsigned long sky = AtPrecision(qRgb(0xA6, 0xCA, 0xF0), GetParam().Depth);
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 215, 40) == sky; }));
    const TCapture area = Area();
    int wrong = 0;
    for (int y = 0; y < 392; ++y)
        for (int x = 0; x < 441; ++x) wrong += AreaPixel(area, x, y) != AtPrecision(picture.pixel(x, y), GetParam().Depth);
    EXPECT_EQ(wrong, 0) << "of the area's pixels differ from the picture";
    EXPECT_EQ(CloseAndWait(), 0);
}

}  // namespace
}  // namespace kreslenie::e2e
