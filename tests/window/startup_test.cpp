#include "window_fixture.h"

#include "platform/application.h"

namespace kreslenie::testing {
namespace {

class Startup : public WindowTest {};

TEST_F(Startup, FirstShowIsAWhiteSurfaceAndTheStartState) {
    TKreslenie& w = Window();
    EXPECT_EQ(Surface().Width(), 441);
    EXPECT_EQ(Surface().Height(), 392);
    EXPECT_EQ(PaintedPixels(Surface()), 0);
    EXPECT_EQ(Widget(w.Label1)->Caption(), "15");
    EXPECT_TRUE(Widget(w.Pero)->Down());
    EXPECT_FALSE(Widget(w.Obdlznik)->Down() || Widget(w.Ciara)->Down() || Widget(w.Elipsa)->Down());
    EXPECT_TRUE(Widget(w.Solid)->isChecked());
    EXPECT_EQ(REZIM, REPERO);
    EXPECT_FALSE(KRESLIM);
    ASSERT_TRUE(BMP);
    EXPECT_TRUE(BMP->Empty());
    EXPECT_EQ(Widget(w.ColorListBox1)->ItemIndex(), 0);
    EXPECT_EQ(Widget(w.ColorListBox2)->ItemIndex(), 15);
    EXPECT_EQ(Widget(w.ColorListBox2)->Selected(), drawing::clWhite);
}

// The pen is as wide as the track bar says from the first stroke; the brush is white and solid.
TEST_F(Startup, CanvasAgreesWithTheControls) {
    EXPECT_EQ(Canvas().Pen, (drawing::TPen{drawing::clBlack, 15}));
    EXPECT_EQ(Canvas().Brush, (drawing::TBrush{drawing::clWhite, drawing::bsSolid}));
}

TEST_F(Startup, TheSurfaceIsShownAtTheImagesCornerOnePixelPerPixel) {
    Canvas().Pen.Width = 1;
    Canvas().MoveTo(0, 0);
    Canvas().LineTo(3, 0);
    Canvas().Pen.Color = 0x0000FF;
    Canvas().MoveTo(440, 391);
    Canvas().LineTo(441, 391);
    const QImage shown = Widget(Window().Image1)->grab().toImage();
    EXPECT_EQ(shown.size(), QSize(441, 392));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(2, 0), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(3, 0), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(440, 391), QColor(Qt::red));
}

// One icon with the six sizes a desktop asks for, at 32 bits per pixel. (That the window shows
// it is checked on a real X server, where it arrives after the first frame.)
TEST_F(Startup, TheIconHasEverySize) {
    const QIcon icon = platform::ProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_TRUE(image.hasAlphaChannel()) << size;
        EXPECT_EQ(image.depth(), 32) << size;
    }
    EXPECT_EQ(sizes.size(), 6);
}

class Clearing : public WindowTest {};

// However the user left brush and window, clearing whitens the whole surface and leaves the
// fill colour and pattern as they were.
TEST_F(Clearing, WhitensTheWholeSurfaceAndKeepsTheBrush) {
    for (const drawing::TFPBrushStyle style : {drawing::bsSolid, drawing::bsHorizontal, drawing::bsCross, drawing::bsBDiagonal}) {
        Canvas().Brush = {0x00FF00, drawing::bsSolid};
        Canvas().FillRect({0, 0, 441, 392});
        Canvas().Brush = {0x0000FF, style};
        Window().resize(200, 150);
        Window().zmazClick(Widget(Window().zmaz));
        EXPECT_EQ(PaintedPixels(Surface()), 0) << "style " << style;
        EXPECT_EQ(Canvas().Brush, (drawing::TBrush{0x0000FF, style}));
    }
}

TEST_F(Clearing, SpaceAndEnterOnTheFocusedClearButtonClear) {
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        Canvas().FillRect({0, 0, 10, 10});
        Canvas().Brush.Color = 0x0000FF;
        Canvas().FillRect({0, 0, 10, 10});
        Widget(Window().zmaz)->setFocus();
        QTest::keyClick(Widget(Window().zmaz), key);
        Settle();
        EXPECT_EQ(PaintedPixels(Surface()), 0) << QTest::toString(key);
    }
}

}  // namespace
}  // namespace kreslenie::testing
