#include <QImage>

#include <cmath>

#include "program.h"

namespace kreslenie::e2e {
namespace {

constexpr TScreenPoint kObdlznik = CentreOf(480, 280, 72, 32);

// On a scaled Wayland output the drawing area stays opaque: a stroke reads exactly black and the
// paper exactly white, with nothing of what lies behind the window showing through. At a whole
// scale each screen pixel shows exactly one surface pixel. At a fractional one, sway 1.7 offers
// a client only whole scales, and KWin a fractional one that Qt 6.4 does not read, so Qt draws
// at the next one up and the compositor filters that down to the output: the edges of a stroke
// blend there, as they do for every client.
class Scaled : public ProgramTest {
protected:
    double Scale() const { return GetParam().Scale; }
    // The screen pixel under the centre of the area's pixel (x, y).
    unsigned long Shown(const TCapture& area, int x, int y) const {
        return area.At(int((x + 0.5) * Scale()), int((y + 0.5) * Scale()));
    }
};
INSTANTIATE_TEST_SUITE_P(On, Scaled,
                         ::testing::Values(TDisplay{EPlatform::Wayland, 1.25}, TDisplay{EPlatform::Wayland, 1.5},
                                           TDisplay{EPlatform::Wayland, 2}, TDisplay{EPlatform::Wayland, 1.5, 0, 24, nullptr, ECompositor::KWin},
                                           TDisplay{EPlatform::Wayland, 2, 0, 24, nullptr, ECompositor::KWin}),
                         DisplayTestName);

TEST_P(Scaled, StrokesShowExactlyBlackOnWhite) {
    DragOnArea(1, 40, 100, 400, 100);  // the pen, 15 wide: rows 93 to 107
    Click(kObdlznik);
    DragOnArea(1, 100, 200, 300, 350);
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return area.Width > 0 && Shown(area, 200, 200) == kBlack; }));
    const TCapture area = Area();
    // 661.5 device pixels at 1.5: sway rounds down, KWin up.
    ASSERT_LE(std::abs(area.Width - 441 * Scale()), 1.0) << area.Width;
    for (int x = 50; x < 390; x += 7) {
        EXPECT_EQ(Shown(area, x, 100), kBlack) << "the stroke at " << x;
        EXPECT_EQ(Shown(area, x, 60), kWhite) << "the paper above it at " << x;
    }
    EXPECT_EQ(Shown(area, 100, 275), kBlack) << "the rectangle's left side";
    EXPECT_EQ(Shown(area, 200, 275), kWhite) << "its inside";

    if (Scale() == std::floor(Scale())) {
        // The copy is taken after the drags, so it is the final picture; the screen may still be
        // on its way to its last frame, and is read until it shows it.
        const QImage surface = CopiedPicture().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(surface.size(), QSize(441, 392));
        const auto differing = [&](const TCapture& shown) {
            int count = 0;
            for (int y = 0; y < shown.Height; ++y)
                for (int x = 0; x < shown.Width; ++x) count += shown.At(x, y) != (surface.pixel(int(x / Scale()), int(y / Scale())) & 0xFFFFFF);
            return count;
        };
        EXPECT_TRUE(AreaShows([&](const TCapture& shown) { return shown.Width == area.Width && differing(shown) == 0; }))
            << differing(Area()) << " screen pixels show another than the surface pixel under them";
    }
    EXPECT_EQ(CloseAndWait(), 0);
}

}  // namespace
}  // namespace kreslenie::e2e
