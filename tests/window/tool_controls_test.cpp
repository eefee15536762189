/*
 * Checks that a user's action on a tool button, pattern, colour list, track bar or push button
 * runs the right handlers the right number of times and leaves controls and canvas as expected.
 * The fixture wraps the bound handlers with counters; a table of rules then pairs an action with
 * its counts and with the change it makes to a State whose defaults describe the start. Now reads
 * the real state in the same form for comparison. The later tests cover what counts cannot show:
 * paging that must stop, pixels of buttons and rows, palette colours, fill patterns and the
 * eraser.
 */
#include <map>

#include <QStyleOptionSlider>
#include <QWheelEvent>

#include "platform/system_colors.h"
#include "window_fixture.h"

namespace kreslenie::testing {
namespace {

using drawing::TColor;
using drawing::TFPBrushStyle;

// What the user can see and what the canvas holds after a user action.
struct State {
    // The defaults describe the window as SetUp leaves it, and rules write down what differs from
    // them. Now fills a State by position, so a field added or moved here must be added or moved
    // there too.
    TRezim Mode = REPERO;
    TColor PenColor = drawing::clBlack;
    int PenWidth = 15;
    TColor BrushColor = drawing::clWhite;
    TFPBrushStyle Style = drawing::bsSolid;
    QString Label = "15";
    QString Down = "Pero";     // the tool button down
    QString Checked = "Solid";  // the radio button checked
    QString Focus = "zmaz";
    bool operator==(const State&) const = default;
};

std::ostream& operator<<(std::ostream& out, const State& s) {
    // Colours are printed in hex, and std::dec follows them because the base stays set on the
    // stream: without it a width of 16 would print as 10.
    return out << "mode " << s.Mode << ", pen " << std::hex << s.PenColor << std::dec << "/" << s.PenWidth << ", brush "
               << std::hex << s.BrushColor << std::dec << "/" << s.Style << ", label " << s.Label.toStdString()
               << ", down " << s.Down.toStdString() << ", checked " << s.Checked.toStdString() << ", focus "
               << s.Focus.toStdString();
}

using Action = std::function<void(TKreslenie&)>;

struct EventRule {
    const char* Description;
    Action Do;
    std::map<std::string, int> Fires;  // "control.event" → times; every other handler: never
    std::function<void(State&)> Expect;  // how the state differs from the start
};

// Ten pixels past the bottom right corner, in the widget's own coordinates: a release there ends a
// press without making it a click.
QPoint Outside(QWidget* widget) { return {widget->width() + 10, widget->height() + 10}; }

void Key(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }

void Focus(QWidget* widget) { widget->setFocus(Qt::OtherFocusReason); }

void Wheel(QWidget* widget, int notches) {
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    // Qt counts 120 units of angle delta to a wheel notch. The pixel delta is left null, so a
    // widget has the angle alone to go by.
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// A double click as X11 delivers it to widgets: press, release, double click, release
// (QTest's own sends the double click alone).
void DoubleClick(QWidget* widget, Qt::MouseButton button, QPoint at = {}) {
    // A null point stands for the centre. QPoint(0, 0) is null too, so the very corner cannot be
    // asked for.
    if (at.isNull()) at = widget->rect().center();
    QTest::mouseClick(widget, button, Qt::NoModifier, at);
    QTest::mouseDClick(widget, button, Qt::NoModifier, at);
    QTest::mouseRelease(widget, button, Qt::NoModifier, at);
}

// A point on the track bar's channel near its right end.
QPoint ChannelEnd(QSlider* slider) {
    // QSlider's own initStyleOption is protected, so the option is filled by hand. The style works
    // out the groove from these fields; one left out, such as the tick position, could put the
    // groove elsewhere.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum(), option.maximum = slider->maximum();
    option.sliderPosition = option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    option.subControls = QStyle::SC_All;
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
    // Three pixels inside the right end is far past the thumb at 15, so a left click there pages
    // up, to 17, and does not grab the thumb.
    return {groove.right() - 3, groove.center().y()};
}

// The row brought into view first, as a person scrolls to it.
QPoint RowCentre(platform::TColorListBox* list, int row) {
    // The rectangle depends on the scroll position, so scrolling comes first. It is in viewport
    // coordinates: click the list's viewport() with it, not the list.
    list->scrollToItem(list->item(row));
    return list->visualItemRect(list->item(row)).center();
}

class ToolControls : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        // State expects the focus on zmaz at the start, and some Tab rules set out from there.
        // Focus needs an active window, hence the wait above.
        Widget(Window().zmaz)->setFocus();
        CountFires();
    }

    // Wraps every bound handler so that the test sees each time it runs.
    void CountFires() {
        for (QWidget* widget : Window().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            auto* source = dynamic_cast<program::TObject*>(widget);
            for (const char* event : {"OnClick", "OnMouseDown", "OnMouseUp", "OnChange"}) {
                // A control without this event gives an empty result and is passed over. Otherwise
                // the slot holds a pointer to the control's own handler, so assigning through it
                // replaces the one the control will call.
                const auto slot = source->Event(event);
                if (!slot) continue;
                const std::string name = widget->objectName().toStdString() + "." + event;
                // The handlers can differ in signature, so visit picks the pointer's type, and the
                // wrapper takes whatever arguments come and passes them on.
                std::visit(
                    [&](auto* handler) {
                        // An event with no handler stays that way: a wrapper would make it look
                        // bound and then call an empty original.
                        if (!*handler) return;
                        *handler = [this, name, original = *handler](auto&&... arguments) {
                            // The entry appears at the first run, so a handler that did not run
                            // has no key. That lets fires_ be compared with a rule's Fires as
                            // whole maps, and an unexpected handler shows up as an extra key.
                            ++fires_[name];
                            original(arguments...);
                        };
                    },
                    *slot);
            }
        }
    }

    State Now() {
        TKreslenie& w = Window();
        auto nameOf = [](const QWidget* widget) { return widget ? widget->objectName() : QString("none"); };
        // Names are joined, so a wrong state shows in the text: with two tools down the result
        // could be PeroElipsa, with none an empty string, and neither equals a single name.
        QString down, checked;
        for (auto* tool : {Widget(w.Pero), Widget(w.Obdlznik), Widget(w.Ciara), Widget(w.Elipsa)})
            if (tool->Down()) down += tool->objectName();
        for (auto* radio : {Widget(w.Solid), Widget(w.Horizontal), Widget(w.Vertical), Widget(w.Cross), Widget(w.Diagonal), Widget(w.Diagonal2)})
            if (radio->isChecked()) checked += radio->objectName();
        return {REZIM, Canvas().Pen.Color, Canvas().Pen.Width, Canvas().Brush.Color, Canvas().Brush.Style,
                Widget(w.Label1)->Caption(), down, checked, nameOf(QApplication::focusWidget())};
    }

    std::map<std::string, int> fires_;
};

TEST_F(ToolControls, EventRules) {
    using namespace drawing;
    // A rule names just its differences from the start. For Down, Down in the outline list the
    // selection goes from row 0 to row 2: OnClick runs twice, the pen ends at 0x008000 and the
    // focus is on the list, while the remaining fields keep their defaults. Colours are TColor
    // values with red in the low byte, so clRed is 0x0000FF.
    const EventRule rules[] = {
        // The tool buttons: a left click, also on the button already down; never another button,
        // a release outside or a key.
        {"left click on Obdlznik", [](auto& w) { QTest::mouseClick(Widget(w.Obdlznik), Qt::LeftButton); },
         {{"Obdlznik.OnClick", 1}}, [](State& s) { s.Mode = REOBDLZNIK, s.Down = "Obdlznik"; }},
        {"left click on ciara", [](auto& w) { QTest::mouseClick(Widget(w.Ciara), Qt::LeftButton); },
         {{"Ciara.OnClick", 1}}, [](State& s) { s.Mode = RECIARA, s.Down = "Ciara"; }},
        {"left click on Elipsa", [](auto& w) { QTest::mouseClick(Widget(w.Elipsa), Qt::LeftButton); },
         {{"Elipsa.OnClick", 1}}, [](State& s) { s.Mode = REELIPSA, s.Down = "Elipsa"; }},
        {"left click on Pero, already down", [](auto& w) { QTest::mouseClick(Widget(w.Pero), Qt::LeftButton); },
         {{"Pero.OnClick", 1}}, [](State&) {}},
        {"double click on Elipsa", [](auto& w) { DoubleClick(Widget(w.Elipsa), Qt::LeftButton); },
         {{"Elipsa.OnClick", 2}}, [](State& s) { s.Mode = REELIPSA, s.Down = "Elipsa"; }},
        {"right and middle click on Obdlznik",
         [](auto& w) { QTest::mouseClick(Widget(w.Obdlznik), Qt::RightButton); QTest::mouseClick(Widget(w.Obdlznik), Qt::MiddleButton); },
         {}, [](State&) {}},
        {"left press on Obdlznik released outside",
         [](auto& w) { QTest::mousePress(Widget(w.Obdlznik), Qt::LeftButton); QTest::mouseRelease(Widget(w.Obdlznik), Qt::LeftButton, {}, Outside(Widget(w.Obdlznik))); },
         {}, [](State&) {}},

        // The patterns: a click or Space that checks; never the checked one, arrows or focus.
        {"left click on Horizontal", [](auto& w) { QTest::mouseClick(Widget(w.Horizontal), Qt::LeftButton); },
         {{"Horizontal.OnClick", 1}}, [](State& s) { s.Style = bsHorizontal, s.Checked = s.Focus = "Horizontal"; }},
        {"left click on Vertical", [](auto& w) { QTest::mouseClick(Widget(w.Vertical), Qt::LeftButton); },
         {{"Vertical.OnClick", 1}}, [](State& s) { s.Style = bsVertical, s.Checked = s.Focus = "Vertical"; }},
        {"left click on Cross", [](auto& w) { QTest::mouseClick(Widget(w.Cross), Qt::LeftButton); },
         {{"Cross.OnClick", 1}}, [](State& s) { s.Style = bsCross, s.Checked = s.Focus = "Cross"; }},
        {"left click on Diagonal", [](auto& w) { QTest::mouseClick(Widget(w.Diagonal), Qt::LeftButton); },
         {{"Diagonal.OnClick", 1}}, [](State& s) { s.Style = bsFDiagonal, s.Checked = s.Focus = "Diagonal"; }},
        {"left click on Diagonal2", [](auto& w) { QTest::mouseClick(Widget(w.Diagonal2), Qt::LeftButton); },
         {{"Diagonal2.OnClick", 1}}, [](State& s) { s.Style = bsBDiagonal, s.Checked = s.Focus = "Diagonal2"; }},
        {"left click on Solid, already checked", [](auto& w) { QTest::mouseClick(Widget(w.Solid), Qt::LeftButton); },
         {}, [](State& s) { s.Focus = "Solid"; }},
        {"Space on a focused unchecked radio", [](auto& w) { Focus(Widget(w.Cross)); Key(Widget(w.Cross), Qt::Key_Space); },
         {{"Cross.OnClick", 1}}, [](State& s) { s.Style = bsCross, s.Checked = s.Focus = "Cross"; }},
        {"focus arriving on a radio", [](auto& w) { Focus(Widget(w.Vertical)); }, {}, [](State& s) { s.Focus = "Vertical"; }},
        {"Down on Solid moves the focus on", [](auto& w) { Focus(Widget(w.Solid)); Key(Widget(w.Solid), Qt::Key_Down); },
         {}, [](State& s) { s.Focus = "Horizontal"; }},
        {"Right on Diagonal2 wraps to zmaz", [](auto& w) { Focus(Widget(w.Diagonal2)); Key(Widget(w.Diagonal2), Qt::Key_Right); },
         {}, [](State& s) { s.Focus = "zmaz"; }},
        {"Up on Solid moves the focus back", [](auto& w) { Focus(Widget(w.Solid)); Key(Widget(w.Solid), Qt::Key_Up); },
         {}, [](State& s) { s.Focus = "ColorListBox2"; }},
        {"Left on Horizontal moves the focus back", [](auto& w) { Focus(Widget(w.Horizontal)); Key(Widget(w.Horizontal), Qt::Key_Left); },
         {}, [](State& s) { s.Focus = "Solid"; }},

        // Tab order: zmaz, the lists, the track bar, the eraser, and only the checked radio.
        {"Tab from zmaz", [](auto& w) { Key(Widget(w.zmaz), Qt::Key_Tab); }, {}, [](State& s) { s.Focus = "ColorListBox1"; }},
        {"Tab from ColorListBox2 to the checked radio", [](auto& w) { Focus(Widget(w.ColorListBox2)); Key(Widget(w.ColorListBox2), Qt::Key_Tab); },
         {}, [](State& s) { s.Focus = "Solid"; }},
        {"Tab from the checked radio wraps", [](auto& w) { Focus(Widget(w.Solid)); Key(Widget(w.Solid), Qt::Key_Tab); },
         {}, [](State& s) { s.Focus = "zmaz"; }},
        {"Tab after checking Vertical stops there",
         [](auto& w) { QTest::mouseClick(Widget(w.Vertical), Qt::LeftButton); Focus(Widget(w.ColorListBox2)); Key(Widget(w.ColorListBox2), Qt::Key_Tab); },
         {{"Vertical.OnClick", 1}}, [](State& s) { s.Style = bsVertical, s.Checked = s.Focus = "Vertical"; }},
        {"Shift+Tab from zmaz wraps to the checked radio", [](auto& w) { Key(Widget(w.zmaz), Qt::Key_Backtab); },
         {}, [](State& s) { s.Focus = "Solid"; }},

        // The colour lists: every change the user makes, and a click on the selected row.
        {"click on clRed in the outline list", [](auto& w) { QTest::mouseClick(Widget(w.ColorListBox1)->viewport(), Qt::LeftButton, {}, RowCentre(Widget(w.ColorListBox1), 9)); },
         {{"ColorListBox1.OnClick", 1}}, [](State& s) { s.PenColor = 0x0000FF, s.Focus = "ColorListBox1"; }},
        {"click on the selected clBlack", [](auto& w) { QTest::mouseClick(Widget(w.ColorListBox1)->viewport(), Qt::LeftButton, {}, RowCentre(Widget(w.ColorListBox1), 0)); },
         {{"ColorListBox1.OnClick", 1}}, [](State& s) { s.Focus = "ColorListBox1"; }},
        {"right click on a row", [](auto& w) { QTest::mouseClick(Widget(w.ColorListBox1)->viewport(), Qt::RightButton, {}, RowCentre(Widget(w.ColorListBox1), 3)); },
         {}, [](State& s) { s.Focus = "ColorListBox1"; }},
        // Scrolled to its end, the list shows an empty strip below its last row.
        {"click below the last row of the outline list", [](auto& w) {
             auto* list = Widget(w.ColorListBox1);
             list->scrollToBottom();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(30, list->viewport()->height() - 2));
         },
         {}, [](State& s) { s.Focus = "ColorListBox1"; }},
        {"Down, Down in the outline list", [](auto& w) { Focus(Widget(w.ColorListBox1)); Key(Widget(w.ColorListBox1), Qt::Key_Down); Key(Widget(w.ColorListBox1), Qt::Key_Down); },
         {{"ColorListBox1.OnClick", 2}}, [](State& s) { s.PenColor = 0x008000, s.Focus = "ColorListBox1"; }},
        {"End in the fill list", [](auto& w) { Focus(Widget(w.ColorListBox2)); Key(Widget(w.ColorListBox2), Qt::Key_End); },
         {{"ColorListBox2.OnClick", 1}}, [](State& s) { s.BrushColor = 0x8000001F, s.Focus = "ColorListBox2"; }},
        {"Home in the fill list", [](auto& w) { Focus(Widget(w.ColorListBox2)); Key(Widget(w.ColorListBox2), Qt::Key_Home); },
         {{"ColorListBox2.OnClick", 1}}, [](State& s) { s.BrushColor = 0, s.Focus = "ColorListBox2"; }},
        {"Page Down in the outline list", [](auto& w) { Focus(Widget(w.ColorListBox1)); Key(Widget(w.ColorListBox1), Qt::Key_PageDown); },
         {{"ColorListBox1.OnClick", 1}}, [](State& s) { s.PenColor = Widget(Kreslenie->ColorListBox1)->Selected(), s.Focus = "ColorListBox1"; }},
        {"first letter in the outline list", [](auto& w) { Focus(Widget(w.ColorListBox1)); QTest::keyClicks(Widget(w.ColorListBox1), "c"); },
         {{"ColorListBox1.OnClick", 1}}, [](State& s) { s.PenColor = 0x000080, s.Focus = "ColorListBox1"; }},
        {"Up at the first row changes nothing", [](auto& w) { Focus(Widget(w.ColorListBox1)); Key(Widget(w.ColorListBox1), Qt::Key_Up); },
         {}, [](State& s) { s.Focus = "ColorListBox1"; }},
        {"selection set by the program", [](auto& w) { Widget(w.ColorListBox1)->SetItemIndex(12); }, {}, [](State&) {}},

        // The track bar: every change of the position, and every mouse release on it.
        {"Right on the track bar", [](auto& w) { Focus(Widget(w.TrackBar1)); Key(Widget(w.TrackBar1), Qt::Key_Right); },
         {{"TrackBar1.OnChange", 1}}, [](State& s) { s.PenWidth = 16, s.Label = "16", s.Focus = "TrackBar1"; }},
        {"Page Up on the track bar", [](auto& w) { Focus(Widget(w.TrackBar1)); Key(Widget(w.TrackBar1), Qt::Key_PageUp); },
         {{"TrackBar1.OnChange", 1}}, [](State& s) { s.PenWidth = 17, s.Label = "17", s.Focus = "TrackBar1"; }},
        {"End, then Home on the track bar", [](auto& w) { Focus(Widget(w.TrackBar1)); Key(Widget(w.TrackBar1), Qt::Key_End); Key(Widget(w.TrackBar1), Qt::Key_Home); },
         {{"TrackBar1.OnChange", 2}}, [](State& s) { s.Focus = "TrackBar1"; }},
        {"Left at 15 changes nothing", [](auto& w) { Focus(Widget(w.TrackBar1)); Key(Widget(w.TrackBar1), Qt::Key_Left); },
         {}, [](State& s) { s.Focus = "TrackBar1"; }},
        {"wheel on the track bar", [](auto& w) { Wheel(Widget(w.TrackBar1), 1); },
         {{"TrackBar1.OnChange", 1}}, [](State& s) { s.PenWidth = 17, s.Label = "17"; }},
        {"click on the channel", [](auto& w) { QTest::mouseClick(Widget(w.TrackBar1), Qt::LeftButton, {}, ChannelEnd(Widget(w.TrackBar1))); },
         {{"TrackBar1.OnChange", 1}, {"TrackBar1.OnMouseUp", 1}}, [](State& s) { s.PenWidth = 17, s.Label = "17", s.Focus = "TrackBar1"; }},
        {"right click on the track bar rewrites the label",
         [](auto& w) { Widget(w.Label1)->SetCaption("HRUBKA PERA"); QTest::mouseClick(Widget(w.TrackBar1), Qt::RightButton); },
         {{"TrackBar1.OnMouseUp", 1}}, [](State& s) { s.Focus = "TrackBar1"; }},
        {"middle and right clicks on the channel's end move nothing",
         [](auto& w) {
             // A left click at this point would page to 17, so the unchanged width of 15 shows
             // that these buttons leave the thumb alone. Their releases still run OnMouseUp, once
             // each.
             QTest::mouseClick(Widget(w.TrackBar1), Qt::MiddleButton, {}, ChannelEnd(Widget(w.TrackBar1)));
             QTest::mouseClick(Widget(w.TrackBar1), Qt::RightButton, {}, ChannelEnd(Widget(w.TrackBar1)));
         },
         {{"TrackBar1.OnMouseUp", 2}}, [](State& s) { s.Focus = "TrackBar1"; }},

        // The eraser acts on the press of any button, each press of a double click; not on keys.
        {"right press on guma", [](auto& w) { QTest::mousePress(Widget(w.Button1), Qt::RightButton); QTest::mouseRelease(Widget(w.Button1), Qt::RightButton); },
         {{"Button1.OnMouseDown", 1}}, [](State& s) { s.PenColor = 0xFFFFFF, s.Focus = "Button1"; }},
        {"double click on guma", [](auto& w) { DoubleClick(Widget(w.Button1), Qt::LeftButton); },
         {{"Button1.OnMouseDown", 2}}, [](State& s) { s.PenColor = 0xFFFFFF, s.Focus = "Button1"; }},
        {"Space and Enter on guma", [](auto& w) { Focus(Widget(w.Button1)); Key(Widget(w.Button1), Qt::Key_Space); Key(Widget(w.Button1), Qt::Key_Return); },
         {}, [](State& s) { s.Focus = "Button1"; }},

        // The clear button: left click, Space, Enter; not the other buttons.
        {"left click on zmaz", [](auto& w) { QTest::mouseClick(Widget(w.zmaz), Qt::LeftButton); }, {{"zmaz.OnClick", 1}}, [](State&) {}},
        {"Space, Return and Enter on zmaz",
         [](auto& w) { Key(Widget(w.zmaz), Qt::Key_Space); Key(Widget(w.zmaz), Qt::Key_Return); Key(Widget(w.zmaz), Qt::Key_Enter); },
         {{"zmaz.OnClick", 3}}, [](State&) {}},
        {"right and middle click on zmaz", [](auto& w) { QTest::mouseClick(Widget(w.zmaz), Qt::RightButton); QTest::mouseClick(Widget(w.zmaz), Qt::MiddleButton); },
         {}, [](State&) {}},
    };
    for (const EventRule& rule : rules) {
        SCOPED_TRACE(rule.Description);
        // Google Test has already called SetUp before the first rule and will call TearDown after
        // the last, so ending before beginning keeps the calls paired. The renewal stops one
        // rule's clicks from changing the next one's start.
        TearDown();
        SetUp();
        // The fixture object outlives the renewal, so the counts of the rule before are still in
        // it.
        fires_.clear();
        rule.Do(Window());
        Settle();
        State expected;
        // Expect has to run after Do: the Page Down rule takes its colour from the list's current
        // selection, since the rows in a page depend on the list's height.
        rule.Expect(expected);
        EXPECT_EQ(Now(), expected);
        EXPECT_EQ(fires_, rule.Fires);
    }
}

// A press on the channel pages the thumb once; after the release nothing pages on, however long
// one waits (Qt starts paging again after half a second while the button is held).
TEST_F(ToolControls, AClickOnTheChannelPagesOnceAndStopsAtTheRelease) {
    QTest::mousePress(Widget(Window().TrackBar1), Qt::LeftButton, {}, ChannelEnd(Widget(Window().TrackBar1)));
    EXPECT_EQ(Widget(Window().TrackBar1)->value(), 17);
    QTest::mouseRelease(Widget(Window().TrackBar1), Qt::LeftButton, {}, ChannelEnd(Widget(Window().TrackBar1)));
    // 800 ms outlasts that half second, so a repeat left running would have moved the value or
    // fired OnChange again by now.
    QTest::qWait(800);
    EXPECT_EQ(Widget(Window().TrackBar1)->value(), 17);
    EXPECT_EQ(fires_["TrackBar1.OnChange"], 1);
    EXPECT_EQ(Widget(Window().Label1)->Caption(), "17");
}

// Each key that clicks the clear button leaves it on the screen as it was before, not held down.
TEST_F(ToolControls, TheClearButtonIsDrawnUpAgainAfterEachKey) {
    // zmaz has the focus from SetUp on, so this picture and the later ones are taken in the same
    // focus state, and a difference points to the button's pressed look.
    const QImage up = Shown(*Widget(Window().zmaz));
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        Key(Widget(Window().zmaz), key);
        EXPECT_FALSE(Widget(Window().zmaz)->isDown()) << key;
        // Checked besides isDown() because the state can be up while the screen still shows the
        // button pressed.
        EXPECT_EQ(Shown(*Widget(Window().zmaz)), up) << key;
    }
    EXPECT_EQ(fires_["zmaz.OnClick"], 3);
}

// A row: swatch from (3, 3) to 3 px above the bottom, 14 px wide, outlined in black, the
// row's colour inside; background and text in the screen's colours.
TEST_F(ToolControls, ARowIsDrawnWithItsSwatch) {
    auto* list = Widget(Window().ColorListBox1);
    // Row 9 goes to the top so that row 10, looked at next, can be in view below it. Row 0 is the
    // selected one at this point.
    list->scrollToItem(list->item(9), QAbstractItemView::PositionAtTop);  // clRed, not selected
    const QImage shown = list->viewport()->grab().toImage();
    const QRect row = list->visualItemRect(list->item(9));
    const QColor red(255, 0, 0);
    EXPECT_EQ(shown.pixelColor(row.left() + 3, row.top() + 3), QColor(Qt::black));
    // The swatch starts at 3 and is 14 wide, so its last column is 3 + 14 - 1 = 16. Inside the
    // outline the colour runs from 4 to 15, and columns 2 and 17 are just outside.
    EXPECT_EQ(shown.pixelColor(row.left() + 16, row.bottom() - 3), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(row.left() + 4, row.top() + 4), red);
    EXPECT_EQ(shown.pixelColor(row.left() + 15, row.bottom() - 4), red);
    EXPECT_NE(shown.pixelColor(row.left() + 17, row.top() + 5), red);
    EXPECT_NE(shown.pixelColor(row.left() + 2, row.top() + 5), red);
    EXPECT_EQ(shown.pixelColor(row.left() + 2, row.top() + 2), QGuiApplication::palette().color(QPalette::Base));
    list->SetItemIndex(10);  // clLime, just below
    const QRect selected = list->visualItemRect(list->item(10));
    const QImage shownSelected = list->viewport()->grab().toImage();
    EXPECT_EQ(shownSelected.pixelColor(selected.left() + 1, selected.top() + 1), QGuiApplication::palette().color(QPalette::Highlight));
    // The name is drawn from 20 px in, in the window text colour.
    int text = 0;
    const QColor ink = QGuiApplication::palette().color(QPalette::Text);
    // Only columns 18 and 19 count: the swatch's black outline, which ends at 16, could equal the
    // ink and would be taken for text.
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x < row.left() + 20; ++x) text += shown.pixelColor(x, y) == ink && x > row.left() + 17;
    EXPECT_EQ(text, 0);
    int inked = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left() + 20; x < row.right(); ++x) inked += shown.pixelColor(x, y) == ink;
    // Exact matches count, so blended edges of smoothed letters do not; more than 10 is a low bar
    // that still tells a name from an empty row.
    EXPECT_GT(inked, 10);
}

// A screen element chosen in the list paints in the palette's colour for it, at paint time.
TEST_F(ToolControls, ASystemColourRowPaintsInThePalettesColour) {
    auto* list = Widget(Window().ColorListBox1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 37));  // clBtnFace
    EXPECT_EQ(Canvas().Pen.Color, 0x8000000Fu);
    Canvas().Pen.Width = 1;
    Canvas().MoveTo(10, 10);
    Canvas().LineTo(20, 10);
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    // Surface pixels hold red in the highest of their three bytes, the reverse of TColor, so the
    // palette's colour is packed by hand. A face of 239, 240, 241 would give 0xEFF0F1.
    EXPECT_EQ(SurfacePixel(12, 10), (drawing::TPixel(face.red()) << 16) | (face.green() << 8) | face.blue());
}

// Each pattern through a real rectangle drawn by the mouse: its lines in the fill colour, the
// picture kept between them.
TEST_F(ToolControls, EachPatternFillsARectangle) {
    TKreslenie& w = Window();
    struct Pattern {
        // A pointer to a member of the window, so the table can name a button without a window;
        // w.*pattern.Radio reads it, with .Radio applied first.
        program::TRadioButton* program::TKreslenie::*Radio;
        QPoint Line, Between;  // a pixel on the pattern, one between its lines
    };
    // Horizontal has a line along row 104 and Vertical one along column 104. Diagonal is probed
    // where x equals y, and Diagonal2 where x + y is 216, as in 107 + 109, so its neighbour at 106
    // + 109 = 215 lies between lines. Solid has nothing between lines, and its null point skips
    // that check.
    const Pattern patterns[] = {{&TKreslenie::Horizontal, {101, 104}, {101, 105}}, {&TKreslenie::Vertical, {104, 101}, {105, 101}},
                                {&TKreslenie::Cross, {104, 101}, {105, 101}}, {&TKreslenie::Diagonal, {105, 105}, {105, 106}},
                                {&TKreslenie::Diagonal2, {107, 109}, {106, 109}}, {&TKreslenie::Solid, {105, 106}, {}}};
    QTest::mouseClick(Widget(w.Obdlznik), Qt::LeftButton);
    QTest::mouseClick(Widget(w.ColorListBox2)->viewport(), Qt::LeftButton, {}, RowCentre(Widget(w.ColorListBox2), 12));  // clBlue
    for (const Pattern& pattern : patterns) {
        Canvas().Brush.Color = 0x00FF00;
        Canvas().FillRect({0, 0, 441, 392});  // a green picture under the rectangle
        // A click on a pattern changes the style but not the colour, so blue is put back here,
        // after the green fill.
        Canvas().Brush.Color = 0xFF0000;
        QTest::mouseClick(Widget(w.*pattern.Radio), Qt::LeftButton);
        // The pen starts 15 wide. Centred on the edge at 96 it would reach 7 pixels in, to 103,
        // and cover probe points such as (101, 104).
        Canvas().Pen.Width = 1;
        Drag(Qt::LeftButton, {96, 96}, {{150, 150}, {200, 200}});
        EXPECT_EQ(SurfacePixel(pattern.Line.x(), pattern.Line.y()), 0x0000FFu) << Widget(w.*pattern.Radio)->objectName().toStdString();
        if (!pattern.Between.isNull()) {
            EXPECT_EQ(SurfacePixel(pattern.Between.x(), pattern.Between.y()), 0x00FF00u) << Widget(w.*pattern.Radio)->objectName().toStdString();
        }
        EXPECT_EQ(SurfacePixel(96, 150), 0u);  // the black outline
    }
}

TEST_F(ToolControls, TheEraserPaintsWhiteAndTheSameRowBringsTheColourBack) {
    TKreslenie& w = Window();
    QTest::mouseClick(Widget(w.ColorListBox1)->viewport(), Qt::LeftButton, {}, RowCentre(Widget(w.ColorListBox1), 9));  // clRed
    // The press alone sets the pen to white; the list's selection is not touched, which is what
    // the ItemIndex check further down rests on.
    QTest::mousePress(Widget(w.Button1), Qt::LeftButton);
    QTest::mouseRelease(Widget(w.Button1), Qt::LeftButton);
    Canvas().FillRect({0, 0, 441, 392});
    // A black ground, since a white stroke on the white surface could not be told from no stroke.
    Canvas().Brush.Color = 0;
    Canvas().FillRect({0, 0, 441, 392});
    Drag(Qt::LeftButton, {50, 50}, {{150, 50}});
    EXPECT_EQ(SurfacePixel(100, 50), 0xFFFFFFu);
    EXPECT_EQ(Widget(w.ColorListBox1)->ItemIndex(), 9);  // the list still shows red
    // Row 9 is selected already, so the selection does not change. The pen turns red again because
    // a click on the selected row runs OnClick as well, as the rule for clBlack shows.
    QTest::mouseClick(Widget(w.ColorListBox1)->viewport(), Qt::LeftButton, {}, RowCentre(Widget(w.ColorListBox1), 9));
    EXPECT_EQ(Canvas().Pen.Color, 0x0000FFu);
}

}  // namespace
}  // namespace kreslenie::testing
