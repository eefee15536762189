#include <climits>
#include <functional>

#include "fake_window.h"

namespace kreslenie::testing {
namespace {

using drawing::TBitmap;
using drawing::TCanvas;

// The picture a fresh window shows after `paint` on its canvas alone: white, a one-pixel black
// pen, a solid white brush, as the window starts.
TBitmap Expected(const std::function<void(TCanvas&)>& paint) {
    drawing::TPicture picture(RulesTest::kWidth, RulesTest::kHeight);
    TCanvas& canvas = picture.Canvas();
    canvas.Brush = {drawing::clWhite, drawing::bsSolid};
    canvas.FillRect(picture.Bitmap().Bounds());
    canvas.Pen.Width = 1;
    paint(canvas);
    return picture.Bitmap();
}

struct EventOrder {
    const char* Name;
    program::TSpeedButton RulesTest::*Tool;
    std::function<void(RulesTest&)> Events;
    std::function<void(TCanvas&)> Paints;  // what the events leave, painted directly
};

using Handlers = RulesTest;

// Whatever order the mouse's events come in, the surface shows what the tool's rule says: the
// pen joins every position of a drag, a shape's preview leaves only the shape from the press to
// the last position, and nothing paints without a press.
TEST_F(Handlers, EveryOrderOfMouseEventsPaintsWhatTheToolSays) {
    const EventOrder orders[] = {
        {"a move with no press", &RulesTest::pero, [](RulesTest& t) { t.Move(20, 20); }, [](TCanvas&) {}},
        {"a release with no press", &RulesTest::obdlznik,
         [](RulesTest& t) { t.Release(20, 20); t.Move(30, 25); }, [](TCanvas&) {}},
        {"a freehand stroke", &RulesTest::pero, [](RulesTest& t) { t.Drag({{2, 2}, {30, 5}, {10, 25}}); },
         [](TCanvas& c) { c.MoveTo(2, 2); c.LineTo(30, 5); c.LineTo(10, 25); }},
        {"moves after the release", &RulesTest::pero,
         [](RulesTest& t) { t.Drag({{2, 2}, {30, 5}}); t.Move(10, 25); },
         [](TCanvas& c) { c.MoveTo(2, 2); c.LineTo(30, 5); }},
        {"a line's preview", &RulesTest::ciara, [](RulesTest& t) { t.Drag({{2, 2}, {30, 5}, {10, 25}}); },
         [](TCanvas& c) { c.MoveTo(2, 2); c.LineTo(10, 25); }},
        {"a rectangle's preview", &RulesTest::obdlznik,
         [](RulesTest& t) { t.Drag({{30, 25}, {38, 2}, {5, 4}}); }, [](TCanvas& c) { c.Rectangle(30, 25, 5, 4); }},
        {"an ellipse's preview", &RulesTest::elipsa,
         [](RulesTest& t) { t.Drag({{3, 3}, {39, 29}, {25, 20}}); }, [](TCanvas& c) { c.Ellipse(3, 3, 25, 20); }},
        {"a second press during a drag starts the shape again", &RulesTest::obdlznik,
         [](RulesTest& t) {
             t.Press(2, 2), t.Move(30, 20), t.Press(10, 10), t.Move(20, 25), t.Release(20, 25);
         },
         [](TCanvas& c) { c.Rectangle(2, 2, 30, 20); c.Rectangle(10, 10, 20, 25); }},
        {"a press far outside the area", &RulesTest::ciara,
         [](RulesTest& t) { t.Drag({{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MAX, INT_MIN}}); },
         [](TCanvas& c) { c.MoveTo(INT_MIN, INT_MIN); c.LineTo(INT_MAX, INT_MIN); }},
    };
    for (const auto& order : orders) {
        SetUp();
        window.PeroClick(&(this->*order.Tool));
        order.Events(*this);
        EXPECT_TRUE(SameSurface(Surface(), Expected(order.Paints))) << order.Name;
        EXPECT_FALSE(KRESLIM) << order.Name;
    }
}

// Each tool, pattern and colour control sets what its handler names, and the label follows the
// track bar however it moved.
TEST_F(Handlers, TheToolsSetWhatTheyName) {
    const std::pair<program::TSpeedButton*, TRezim> tools[] = {{&pero, REPERO}, {&ciara, RECIARA}, {&obdlznik, REOBDLZNIK}, {&elipsa, REELIPSA}};
    for (const auto& [tool, rezim] : tools) {
        window.PeroClick(tool);
        EXPECT_EQ(REZIM, rezim);
    }
    const std::pair<program::TRadioButton*, drawing::TFPBrushStyle> patterns[] = {
        {&horizontal, drawing::bsHorizontal}, {&vertical, drawing::bsVertical}, {&cross, drawing::bsCross},
        {&diagonal, drawing::bsFDiagonal},   {&diagonal2, drawing::bsBDiagonal}, {&solid, drawing::bsSolid}};
    for (const auto& [pattern, style] : patterns) {
        window.SolidClick(pattern);
        EXPECT_EQ(image.Canvas().Brush.Style, style);
    }
    outline.Color = drawing::clRed;
    window.ColorListBox1Click(&outline);
    fill.Color = drawing::clNavy;
    window.ColorListBox2Click(&fill);
    EXPECT_EQ(image.Canvas().Pen.Color, drawing::clRed);
    EXPECT_EQ(image.Canvas().Brush.Color, drawing::clNavy);
    window.Button1MouseDown(&guma, program::mbRight, program::ssRight, 0, 0);
    EXPECT_EQ(image.Canvas().Pen.Color, drawing::clWhite) << "the eraser";

    EXPECT_EQ(label.Caption, "15") << "the label at start";
    trackBar.Value = 37;
    window.TrackBar1Change(&trackBar);
    EXPECT_EQ(label.Caption, "37");
    EXPECT_EQ(image.Canvas().Pen.Width, 37);
    label.Caption = "HRUBKA PERA";
    window.TrackBar1MouseUp(&trackBar, program::mbRight, 0, 0, 0);
    EXPECT_EQ(label.Caption, "37") << "a release shows the width again";
}

// zmaz whitens everything, keeps the fill the user chose, and is a step that undo takes back.
TEST_F(Handlers, ClearingWhitensTheSurfaceAsAStepOfItsOwn) {
    window.SolidClick(&cross);
    fill.Color = drawing::clRed;
    window.ColorListBox2Click(&fill);
    Drag({{2, 2}, {30, 20}});
    const TBitmap drawn = Surface();
    window.zmazClick(&zmaz);
    EXPECT_TRUE(SameSurface(Surface(), Expected([](TCanvas&) {})));
    EXPECT_EQ(image.Canvas().Brush.Style, drawing::bsCross);
    EXPECT_EQ(image.Canvas().Brush.Color, drawing::clRed);
    Commands().Undo();
    EXPECT_TRUE(SameSurface(Surface(), drawn));
}

}  // namespace
}  // namespace kreslenie::testing
