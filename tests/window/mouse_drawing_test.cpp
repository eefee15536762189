#include <random>

#include <QPaintEvent>

#include "window_fixture.h"

namespace kreslenie::testing {
namespace {

using drawing::TBitmap;
using drawing::TCanvas;
using platform::TSpeedButton;

// A white surface the size of the drawing area with the window's start pen and brush, to
// paint what a drag should have left.
struct Expected {
    TBitmap Surface{441, 392};
    TCanvas Canvas{Surface};
    explicit Expected(int penWidth) {
        Canvas.FillRect({0, 0, 441, 392});
        Canvas.Pen.Width = penWidth;
    }
};

struct ModeCase {
    const char* Name;
    program::TSpeedButton* program::TKreslenie::*Tool;
    std::function<void(TCanvas&, QPoint, QPoint)> Shape;  // from the press to the last move
};

const ModeCase kModes[] = {
    {"Pero", &TKreslenie::Pero, nullptr},
    {"ciara", &TKreslenie::Ciara, [](TCanvas& c, QPoint a, QPoint b) { c.MoveTo(a.x(), a.y()); c.LineTo(b.x(), b.y()); }},
    {"Obdlznik", &TKreslenie::Obdlznik, [](TCanvas& c, QPoint a, QPoint b) { c.Rectangle(a.x(), a.y(), b.x(), b.y()); }},
    {"Elipsa", &TKreslenie::Elipsa, [](TCanvas& c, QPoint a, QPoint b) { c.Ellipse(a.x(), a.y(), b.x(), b.y()); }},
};

class MouseDrawing : public WindowTest {
protected:
    void ChooseTool(const ModeCase& mode) { QTest::mouseClick(Widget(Window().*mode.Tool), Qt::LeftButton); }

    // What a drag through `path` should leave: the polyline in freehand mode, else the shape
    // from the press to the last move alone.
    TBitmap ExpectedAfter(const ModeCase& mode, int penWidth, QPoint from, const std::vector<QPoint>& path) {
        Expected expected(penWidth);
        if (path.empty()) return expected.Surface;
        if (mode.Shape) {
            mode.Shape(expected.Canvas, from, path.back());
        } else {
            expected.Canvas.MoveTo(from.x(), from.y());
            for (const QPoint& point : path) expected.Canvas.LineTo(point.x(), point.y());
        }
        return expected.Surface;
    }

    void DragThrough(Qt::MouseButton button, QPoint from, const std::vector<QPoint>& path) {
        QTest::mousePress(Widget(Window().Image1), button, Qt::NoModifier, from);
        for (const QPoint& point : path) MoveOnImage(point, button);
        QTest::mouseRelease(Widget(Window().Image1), button, Qt::NoModifier, path.empty() ? from : path.back());
        Settle();
    }
};

// Each mode, each button: a drag leaves exactly its stroke or its last shape; earlier
// previews of the drag are gone; dragging up and left draws what dragging down and right does;
// a drag that leaves the area keeps the part on the surface.
TEST_F(MouseDrawing, EachModeLeavesItsStrokeOrItsLastShape) {
    struct DragCase {
        const char* Name;
        QPoint From;
        std::vector<QPoint> Path;
    };
    const DragCase drags[] = {
        {"down and right", {40, 50}, {{60, 55}, {200, 120}, {150, 300}, {300, 250}}},
        {"up and left", {300, 250}, {{280, 200}, {100, 60}, {40, 50}}},
        {"out of the area and back", {200, 200}, {{-80, 150}, {-3000, -40}, {500, 500}, {120, 380}}},
        {"far outside", {10, 10}, {{-2147483000, 2147483000}, {2147483000, -2147483000}}},
    };
    for (const ModeCase& mode : kModes) {
        for (const auto& drag : drags) {
            for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
                SCOPED_TRACE(std::string(mode.Name) + ", " + drag.Name + ", button " + std::to_string(button));
                Window().zmazClick(Widget(Window().zmaz));
                ChooseTool(mode);
                DragThrough(button, drag.From, drag.Path);
                EXPECT_TRUE(Surface() == ExpectedAfter(mode, 15, drag.From, drag.Path));
                EXPECT_FALSE(KRESLIM);
            }
        }
    }
}

TEST_F(MouseDrawing, DraggingUpLeftGivesTheSameShapeAsDownRight) {
    for (const ModeCase& mode : kModes) {
        if (!mode.Shape || mode.Tool == &TKreslenie::Ciara) continue;
        ChooseTool(mode);
        Window().zmazClick(Widget(Window().zmaz));
        DragThrough(Qt::LeftButton, {50, 60}, {{100, 100}, {250, 310}});
        const TBitmap downRight = Surface();
        Window().zmazClick(Widget(Window().zmaz));
        DragThrough(Qt::LeftButton, {250, 310}, {{100, 100}, {50, 60}});
        EXPECT_TRUE(Surface() == downRight) << mode.Name;
    }
}

TEST_F(MouseDrawing, AClickWithoutMovementPaintsNothing) {
    for (const ModeCase& mode : kModes) {
        ChooseTool(mode);
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseClick(Widget(Window().Image1), button, Qt::NoModifier, {100, 100});
            // QTest's double click is the double-click event alone; a real one ends with a release.
            QTest::mouseDClick(Widget(Window().Image1), button, Qt::NoModifier, {120, 100});
            QTest::mouseRelease(Widget(Window().Image1), button, Qt::NoModifier, {120, 100});
        }
        Settle();
        EXPECT_EQ(PaintedPixels(Surface()), 0) << mode.Name;
        EXPECT_FALSE(KRESLIM);
    }
}

TEST_F(MouseDrawing, HoveringPaintsNothing) {
    for (const ModeCase& mode : kModes) {
        ChooseTool(mode);
        for (const QPoint point : {QPoint(10, 10), QPoint(200, 100), QPoint(400, 380)}) MoveOnImage(point, Qt::NoButton);
        EXPECT_EQ(PaintedPixels(Surface()), 0) << mode.Name;
    }
}

// The pen on the canvas at each move draws: a width changed during the drag shows at the
// next move.
TEST_F(MouseDrawing, ThePenInEffectAtEachMoveIsUsed) {
    ChooseTool(kModes[2]);
    QTest::mousePress(Widget(Window().Image1), Qt::LeftButton, Qt::NoModifier, {100, 100});
    MoveOnImage({150, 150}, Qt::LeftButton);
    Widget(Window().TrackBar1)->SetPosition(40);
    MoveOnImage({300, 250}, Qt::LeftButton);
    QTest::mouseRelease(Widget(Window().Image1), Qt::LeftButton, Qt::NoModifier, {300, 250});
    EXPECT_TRUE(Surface() == ExpectedAfter(kModes[2], 40, {100, 100}, {{300, 250}}));
}

// A second button pressed during a drag starts it again from there, on a snapshot that keeps
// the preview drawn so far.
TEST_F(MouseDrawing, ASecondPressDuringADragStartsAgainFromTheSnapshot) {
    ChooseTool(kModes[2]);
    QTest::mousePress(Widget(Window().Image1), Qt::LeftButton, Qt::NoModifier, {20, 20});
    MoveOnImage({100, 100}, Qt::LeftButton);
    QTest::mousePress(Widget(Window().Image1), Qt::RightButton, Qt::NoModifier, {200, 200});
    MoveOnImage({300, 300}, Qt::LeftButton | Qt::RightButton);
    QTest::mouseRelease(Widget(Window().Image1), Qt::RightButton, Qt::NoModifier, {300, 300});
    QTest::mouseRelease(Widget(Window().Image1), Qt::LeftButton, Qt::NoModifier, {300, 300});
    Expected expected(15);
    expected.Canvas.Rectangle(20, 20, 100, 100);
    expected.Canvas.Rectangle(200, 200, 300, 300);
    EXPECT_TRUE(Surface() == expected.Surface);
    EXPECT_EQ(X0, 200);
    EXPECT_EQ(Y0, 200);
}

// If a release never arrives (another window took the pointer), the next event that shows the
// button up ends the drag before it can paint.
TEST_F(MouseDrawing, ALostReleaseEndsTheDragAtTheNextMove) {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(Widget(Window().Image1), button, Qt::NoModifier, {100, 100});
        MoveOnImage({200, 150}, Qt::NoButton);
        EXPECT_FALSE(KRESLIM);
    }
    EXPECT_EQ(PaintedPixels(Surface()), 0);
}

// A release that never arrived is given once, at the next event that shows the button up, and for
// that button alone; once a release has arrived, hovering gives none.
TEST_F(MouseDrawing, ALostReleaseIsGivenOnceForTheButtonThatWasDown) {
    std::vector<platform::TMouseButton> ups;
    const platform::TMouseEvent handler = Widget(Window().Image1)->OnMouseUp;
    Widget(Window().Image1)->OnMouseUp = [&](platform::TObject* sender, platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
        ups.push_back(button);
        handler(sender, button, shift, x, y);
    };
    const std::pair<Qt::MouseButton, platform::TMouseButton> buttons[] = {
        {Qt::LeftButton, platform::mbLeft}, {Qt::RightButton, platform::mbRight}, {Qt::MiddleButton, platform::mbMiddle}};
    for (const auto& [button, given] : buttons) {
        ups.clear();
        QTest::mousePress(Widget(Window().Image1), button, Qt::NoModifier, {100, 100});
        MoveOnImage({150, 120}, Qt::NoButton);
        MoveOnImage({160, 130}, Qt::NoButton);
        EXPECT_EQ(ups, std::vector<platform::TMouseButton>{given}) << "lost release of button " << int(given);
        ups.clear();
        QTest::mousePress(Widget(Window().Image1), button, Qt::NoModifier, {100, 100});
        QTest::mouseRelease(Widget(Window().Image1), button, Qt::NoModifier, {120, 100});
        MoveOnImage({150, 120}, Qt::NoButton);
        EXPECT_EQ(ups, std::vector<platform::TMouseButton>{given}) << "release of button " << int(given) << ", then a hover";
    }
}

// The regions of the paint events a widget receives.
struct TPaintRecorder : QObject {
    explicit TPaintRecorder(QWidget* widget) : Widget(widget) { widget->installEventFilter(this); }
    ~TPaintRecorder() override { Widget->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) Painted.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
    QWidget* Widget;
    std::vector<QRegion> Painted;
};

// Only what changed is repainted, once per move, after the handler has returned: the ten
// pixels of a one-pixel line, as three steps of a staircase.
TEST_F(MouseDrawing, AMoveRepaintsOnlyWhatChanged) {
    TPaintRecorder recorder(Widget(Window().Image1));
    Canvas().Pen.Width = 1;
    QTest::mousePress(Widget(Window().Image1), Qt::LeftButton, Qt::NoModifier, {100, 100});
    Settle();
    recorder.Painted.clear();
    MoveOnImage({110, 104}, Qt::LeftButton);
    Settle();
    ASSERT_EQ(recorder.Painted.size(), 1u);
    EXPECT_EQ(recorder.Painted[0], QRegion(100, 100, 4, 2) + QRegion(104, 102, 5, 2) + QRegion(109, 104, 1, 1));
    QTest::mouseRelease(Widget(Window().Image1), Qt::LeftButton, Qt::NoModifier, {110, 104});
}

// A repaint Qt asks for on its own (here a synchronous one, as an expose brings) between a change
// and the screen's turn shows the change; a later change back must then reach the screen too.
TEST_F(MouseDrawing, ARepaintOfItsOwnBetweenChangesLeavesTheScreenTrue) {
    Canvas().Pen.Width = 1;
    Canvas().MoveTo(10, 10);
    Canvas().LineTo(30, 10);
    Widget(Window().Image1)->repaint();
    Canvas().Pen.Color = drawing::clWhite;
    Canvas().MoveTo(10, 10);
    Canvas().LineTo(30, 10);
    Settle();
    EXPECT_TRUE(ShowsTheSurface());
}

// A screen that keeps what the paint events gave it: after every move of random drags in every
// mode it shows exactly the surface, and each move's paint area stays within twice the pixels
// that changed (three times for the ellipse's curve).
TEST_F(MouseDrawing, ThePaintEventsOfEveryMoveCoverWhatChangedAndLittleMore) {
    TPaintRecorder recorder(Widget(Window().Image1));
    Settle();
    drawing::TBitmap screen = Surface();
    std::mt19937 random(0xDA3A);
    const auto point = [&] { return QPoint(int(random() % 520) - 40, int(random() % 470) - 40); };
    platform::TSpeedButton* const tools[] = {Widget(Window().Pero), Widget(Window().Ciara), Widget(Window().Obdlznik), Widget(Window().Elipsa)};
    const double targets[] = {2, 2, 2, 3};
    for (int drag = 0; drag < 24; ++drag) {
        const int tool = int(random() % 4);
        QTest::mouseClick(tools[tool], Qt::LeftButton);
        Widget(Window().TrackBar1)->SetPosition(15 + int(random() % 36));
        QTest::mousePress(Widget(Window().Image1), Qt::LeftButton, Qt::NoModifier, point());
        for (int move = 0; move < 6; ++move) {
            recorder.Painted.clear();
            QPoint to = point();
            if (move % 2) to = QPoint(to.x() % 3, to.y() % 3) + QPoint(200, 180);  // and small steps
            MoveOnImage(to, Qt::LeftButton);
            Settle();
            std::int64_t painted = 0, changed = 0;
            for (const QRegion& region : recorder.Painted)
                for (const QRect& rect : region) {
                    painted += std::int64_t(rect.width()) * rect.height();
                    for (int y = rect.top(); y <= rect.bottom(); ++y)
                        for (int x = rect.left(); x <= rect.right(); ++x) {
                            changed += screen.Pixel(x, y) != Surface().Pixel(x, y);
                            screen.SetPixel(x, y, Surface().Pixel(x, y));
                        }
                }
            ASSERT_TRUE(screen == Surface()) << "drag " << drag << ", move " << move << ": the screen misses a change";
            EXPECT_LE(double(painted), targets[tool] * double(changed) + 1) << "drag " << drag << ", move " << move;
        }
        QTest::mouseRelease(Widget(Window().Image1), Qt::LeftButton, Qt::NoModifier, point());
        Settle();
    }
}

// Each key held and each button down reaches the handler as its own flag of the shift state, and
// only that one.
TEST_F(MouseDrawing, TheHandlerIsToldEveryKeyAndButtonHeld) {
    platform::TShiftState told = 0;
    Widget(Window().Image1)->OnMouseDown = [&](platform::TObject*, platform::TMouseButton, platform::TShiftState shift, int, int) { told = shift; };
    const struct {
        Qt::KeyboardModifiers Keys;
        Qt::MouseButtons Buttons;
        platform::TShiftState Flags;
    } cases[] = {
        {Qt::ShiftModifier, Qt::NoButton, platform::ssShift},     {Qt::AltModifier, Qt::NoButton, platform::ssAlt},
        {Qt::ControlModifier, Qt::NoButton, platform::ssCtrl},    {Qt::MetaModifier, Qt::NoButton, platform::ssMeta},
        {Qt::NoModifier, Qt::LeftButton, platform::ssLeft},       {Qt::NoModifier, Qt::RightButton, platform::ssRight},
        {Qt::NoModifier, Qt::MiddleButton, platform::ssMiddle},   {Qt::NoModifier, Qt::BackButton, platform::ssExtra1},
        {Qt::NoModifier, Qt::ForwardButton, platform::ssExtra2},
        {Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton | Qt::RightButton, platform::ssShift | platform::ssCtrl | platform::ssLeft | platform::ssRight},
    };
    QWidget* image = Widget(Window().Image1);
    for (const auto& test : cases) {
        told = 0;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), image->mapToGlobal(QPointF(10, 10)), Qt::LeftButton, test.Buttons, test.Keys);
        QApplication::sendEvent(image, &press);
        EXPECT_EQ(told, test.Flags) << "keys " << test.Keys.toInt() << ", buttons " << test.Buttons.toInt();
    }
}

}  // namespace
}  // namespace kreslenie::testing
