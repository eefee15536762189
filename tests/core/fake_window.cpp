/*
 * Builds the window on fake controls, plays mouse and clipboard events into it and compares the
 * pixels that result. SetUp clears what an earlier case left before Create binds the controls and
 * runs FormCreate. A test then draws through Drag, lets a waiting paste finish through Deliver,
 * and checks the surface with SameSurface.
 */
#include "fake_window.h"

namespace kreslenie::testing {

void TFakeWindow::Create() {
    window.Image1 = &image;
    window.Label1 = &label, window.FARBA = &farba;
    window.TrackBar1 = &trackBar;
    window.ColorListBox1 = &outline, window.ColorListBox2 = &fill;
    window.Pero = &pero, window.Obdlznik = &obdlznik, window.Ciara = &ciara, window.Elipsa = &elipsa;
    window.Solid = &solid, window.Horizontal = &horizontal, window.Vertical = &vertical;
    window.Cross = &cross, window.Diagonal = &diagonal, window.Diagonal2 = &diagonal2;
    window.Button1 = &guma, window.zmaz = &zmaz;
    window.LayoutRead(clipboard);
    // The drawing state lives as long as the program; each window starts it as the program does.
    KRESLIM = false;
    REZIM = REPERO;
    window.FormCreate(nullptr);
}

void RulesTest::SetUp() {
    // A test's table runs SetUp again for each case: what the last one left goes first.
    clipboard = {};
    bells = 0;
    now = {};
    Create();
    // Both lambdas read the fixture at each call, so a test moves the clock by changing `now`.
    Commands().Bell = [this] { ++bells; };
    Commands().Clock = [this] { return now; };
    // The pictures that handlers_test.cpp paints for comparison use a one-pixel pen too.
    image.Canvas().Pen.Width = 1;
}

// `path` needs at least one point. The release repeats the last one: {2,2}, {30,5} gives a press
// at 2,2, then a move and a release at 30,5.
void RulesTest::Drag(std::initializer_list<drawing::TPoint> path) {
    const drawing::TPoint* point = path.begin();
    Press(point->X, point->Y);
    for (++point; point != path.end(); ++point) Move(point->X, point->Y);
    Release((path.end() - 1)->X, (path.end() - 1)->Y);
}

void RulesTest::Deliver(drawing::TArgbImage picture) {
    ASSERT_FALSE(clipboard.Waiting.empty()) << "no paste is waiting";
    // The callback leaves the queue before it runs, so a Fetch made from inside it can append to
    // `Waiting` without disturbing it.
    auto done = std::move(clipboard.Waiting.front());
    clipboard.Waiting.erase(clipboard.Waiting.begin());
    done(std::move(picture));
}

::testing::AssertionResult SameSurface(const drawing::TBitmap& actual, const drawing::TBitmap& expected) {
    // Sizes come first, since the loops below read both surfaces by the same coordinates.
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return ::testing::AssertionFailure() << "the surface is " << actual.Width() << " × " << actual.Height();
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            if (actual.Pixel(x, y) != expected.Pixel(x, y))
                return ::testing::AssertionFailure() << "the first pixel that differs is (" << x << ", " << y << "): " << std::hex
                                                     << actual.Pixel(x, y) << " where " << expected.Pixel(x, y) << " was expected";
    return ::testing::AssertionSuccess();
}

drawing::TArgbImage Filled(int width, int height, std::uint32_t rgb) {
    drawing::TArgbImage picture(width, height);
    // The top byte is forced to 0xFF: 0x00FF00 is stored as 0xFF00FF00.
    for (int y = 0; y < height; ++y)
        for (auto& pixel : picture.Row(y)) pixel = 0xFF000000u | rgb;
    return picture;
}

}  // namespace kreslenie::testing
