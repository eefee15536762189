/*
 * Compares the built window with a table of expected controls, then with separate expectations for
 * fonts, colours, caption room, focus and resizing. The Layout tests read the fixture's window,
 * matching its direct children to kControls by position, so the order of the rows matters.
 * BrokenLayout and AlteredLayout instead take a copy of TKreslenie::Layout(), change one thing in
 * it and build their own window from it, expecting either a TLayoutError from Create() or a
 * visible effect on a control.
 */
#include <algorithm>
#include <string_view>

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>

#include "platform/caption_fit.h"
#include "platform/system_colors.h"
#include "window_fixture.h"

namespace kreslenie::testing {
namespace {

// One expected control. A zero width means that only the position is fixed, and an invalid Text
// colour means that EveryControlInCreationOrder leaves the colour unchecked. Events lists the
// bound events; the others in kAllEvents must be unbound.
struct ControlRow {
    const char* Name;
    const char* Class;
    QRect Geometry;
    const char* Caption;  // nullptr: none
    const char* FontFamily;
    int FontPixels;
    bool Bold;
    QColor Text;
    std::vector<const char*> Events;
};

const QColor kNavy(0, 0, 128);

// Every control as the window must build it. FARBA sizes itself to its text, so its size
// is checked against the text instead.
const std::vector<ControlRow> kControls = {
    {"Image1", "platform::TImage", {24, 16, 441, 392}, nullptr, "Gabriola", 19, true, kNavy, {"OnMouseDown", "OnMouseMove", "OnMouseUp"}},
    {"zmaz", "platform::TButton", {768, 152, 115, 36}, "zmaz", "Gabriola", 19, true, kNavy, {"OnClick"}},
    {"ColorListBox1", "platform::TColorListBox", {480, 40, 117, 200}, nullptr, "Gabriola", 19, true, kNavy, {"OnClick"}},
    {"TrackBar1", "platform::TTrackBar", {768, 64, 115, 43}, nullptr, "Gabriola", 19, true, kNavy, {"OnChange", "OnMouseUp"}},
    {"Label1", "platform::TLabel", {768, 16, 144, 30}, "15", "Comic Sans MS", 21, false, Qt::black, {}},
    {"FARBA", "platform::TLabel", {584, 16, 0, 0}, "FARBA", "Comic Sans MS", 16, false, QColor(), {}},
    {"Button1", "platform::TButton", {480, 376, 72, 32}, "guma", "Gabriola", 19, true, kNavy, {"OnMouseDown"}},
    {"Pero", "platform::TSpeedButton", {480, 248, 72, 32}, "Pero", "Gabriola", 19, true, kNavy, {"OnClick"}},
    {"Obdlznik", "platform::TSpeedButton", {480, 280, 72, 32}, "Obdlznik", "Gabriola", 19, true, kNavy, {"OnClick"}},
    {"Ciara", "platform::TSpeedButton", {480, 312, 72, 32}, "ciara", "Gabriola", 19, true, kNavy, {"OnClick"}},
    {"Elipsa", "platform::TSpeedButton", {480, 344, 72, 32}, "Elipsa", "Gabriola", 19, true, kNavy, {"OnClick"}},
    {"ColorListBox2", "platform::TColorListBox", {624, 40, 123, 200}, nullptr, "Gabriola", 19, true, kNavy, {"OnClick"}},
    {"Solid", "platform::TRadioButton", {728, 264, 55, 39}, "Solid", "Gabriola", 19, true, kNavy, {"OnClick"}},
    {"Horizontal", "platform::TRadioButton", {624, 264, 95, 39}, "Horizontal", "Gabriola", 19, true, kNavy, {"OnClick"}},
    {"Vertical", "platform::TRadioButton", {624, 312, 75, 39}, "Vertical", "Gabriola", 19, true, kNavy, {"OnClick"}},
    {"Cross", "platform::TRadioButton", {728, 352, 59, 39}, "Cross", "Gabriola", 19, true, kNavy, {"OnClick"}},
    {"Diagonal", "platform::TRadioButton", {624, 360, 82, 39}, "Diagonal", "Gabriola", 19, true, kNavy, {"OnClick"}},
    {"Diagonal2", "platform::TRadioButton", {728, 312, 89, 39}, "Diagonal2", "Gabriola", 19, true, kNavy, {"OnClick"}},
};

// The events looked up on every control. One that is named in a row but absent here would never be
// checked.
const std::vector<std::string> kAllEvents = {"OnClick", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnChange"};

// False in two cases: the object offers no event of that name, or it does but no handler is
// assigned. The visit is needed because handlers of different events have different types.
bool IsBound(program::TObject& source, const std::string& event) {
    const auto slot = source.Event(event);
    return slot && std::visit([](auto* handler) { return bool(*handler); }, *slot);
}

// The casts are tried in turn and the first match wins, so a class derived from another in this
// list would have to be tested before its base. The "?" equals no name in the table, so an unknown
// widget fails the comparison.
std::string ClassName(QWidget* widget) {
    if (dynamic_cast<platform::TImage*>(widget)) return "TImage";
    if (dynamic_cast<platform::TButton*>(widget)) return "TButton";
    if (dynamic_cast<platform::TColorListBox*>(widget)) return "TColorListBox";
    if (dynamic_cast<platform::TTrackBar*>(widget)) return "TTrackBar";
    if (dynamic_cast<platform::TLabel*>(widget)) return "TLabel";
    if (dynamic_cast<platform::TSpeedButton*>(widget)) return "TSpeedButton";
    if (dynamic_cast<platform::TRadioButton*>(widget)) return "TRadioButton";
    return "?";
}

// Widgets that are neither buttons nor labels give a null string, which compares equal to the ""
// expected for rows without a caption.
QString CaptionOf(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    return {};
}

class Layout : public WindowTest {};

TEST_F(Layout, TheWindowItself) {
    EXPECT_EQ(Window().windowTitle(), "Kreslenie");
    EXPECT_EQ(Window().geometry(), QRect(67, 31, 1002, 452));
    EXPECT_EQ(Window().palette().color(QPalette::Window), QColor(255, 251, 240));
    EXPECT_EQ(Window().font().family(), "Gabriola");
    EXPECT_EQ(QFontInfo(Window().font()).family(), "TeX Gyre Chorus");
    EXPECT_EQ(Window().font().pixelSize(), 19);
    EXPECT_TRUE(Window().font().bold());
    EXPECT_EQ(Window().palette().color(QPalette::WindowText), kNavy);
    EXPECT_TRUE(IsBound(Window(), "OnCreate"));
}

TEST_F(Layout, EveryControlInCreationOrder) {
    // Direct children only, so that widgets nested inside a control, such as a list's viewport, do
    // not shift the positions matched to the rows.
    const QList<QWidget*> children = Window().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Must stop the test on a mismatch, because the loop indexes `children` by row number.
    ASSERT_EQ(children.size(), qsizetype(kControls.size()));
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const ControlRow& row = kControls[i];
        SCOPED_TRACE(row.Name);
        QWidget* widget = children[qsizetype(i)];
        EXPECT_EQ(widget->objectName(), row.Name);
        // Drops the ten characters of "platform::", so "platform::TImage" is compared as "TImage".
        EXPECT_EQ(ClassName(widget), std::string(row.Class).substr(10));
        // For FARBA, {584, 16, 0, 0} becomes a rectangle at (584, 16) with the size the label
        // itself asks for, so the check does not depend on the metrics of the font.
        const QRect geometry = row.Geometry.width() > 0 ? row.Geometry : QRect(row.Geometry.topLeft(), widget->sizeHint());
        EXPECT_EQ(widget->geometry(), geometry);
        EXPECT_EQ(CaptionOf(widget), row.Caption ? row.Caption : "");
        EXPECT_EQ(widget->font().family(), row.FontFamily);
        EXPECT_EQ(widget->font().pixelSize(), row.FontPixels);
        EXPECT_EQ(widget->font().bold(), row.Bold);
        if (row.Text.isValid()) {
            EXPECT_EQ(widget->palette().color(QPalette::WindowText), row.Text);
        }
        // The reference form of the cast throws std::bad_cast if a child is not a
        // program::TObject, which also fails the test.
        auto& source = dynamic_cast<program::TObject&>(*widget);
        for (const std::string& event : kAllEvents) {
            // Checked in both directions: TrackBar1 must have OnChange and OnMouseUp bound, and
            // OnClick, OnMouseDown and OnMouseMove unbound.
            const bool expected = std::find(row.Events.begin(), row.Events.end(), event) != row.Events.end();
            EXPECT_EQ(IsBound(source, event), expected) << event;
        }
    }
}

// Catches two fields of the same type being swapped, such as Diagonal and Diagonal2, which the
// compiler accepts and the walk over the children cannot see.
TEST_F(Layout, FieldsPointAtTheirControls) {
    TKreslenie& w = Window();
    const std::vector<std::pair<QWidget*, const char*>> fields = {
        {Widget(w.Button1), "Button1"}, {Widget(w.ColorListBox1), "ColorListBox1"}, {Widget(w.ColorListBox2), "ColorListBox2"},
        {Widget(w.Label1), "Label1"}, {Widget(w.FARBA), "FARBA"}, {Widget(w.Pero), "Pero"}, {Widget(w.Obdlznik), "Obdlznik"}, {Widget(w.Ciara), "Ciara"},
        {Widget(w.Elipsa), "Elipsa"}, {Widget(w.Horizontal), "Horizontal"}, {Widget(w.Cross), "Cross"}, {Widget(w.Diagonal), "Diagonal"},
        {Widget(w.Diagonal2), "Diagonal2"}, {Widget(w.Vertical), "Vertical"}, {Widget(w.Solid), "Solid"}, {Widget(w.TrackBar1), "TrackBar1"},
        {Widget(w.zmaz), "zmaz"}, {Widget(w.Image1), "Image1"}};
    for (const auto& [field, name] : fields) {
        // Stops here on null, since the next line dereferences the field.
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->objectName(), name);
    }
}

TEST_F(Layout, OwnFontsAndColours) {
    TKreslenie& w = Window();
    EXPECT_EQ(QFontInfo(Widget(w.Label1)->font()).family(), "Comic Neue");
    EXPECT_EQ(Widget(w.Label1)->palette().color(QPalette::Window), QColor(239, 154, 245));
    EXPECT_EQ(Widget(w.FARBA)->palette().color(QPalette::Window), QColor(255, 130, 192));
    EXPECT_TRUE(Widget(w.Label1)->autoFillBackground());
    EXPECT_TRUE(Widget(w.FARBA)->autoFillBackground());
    // FARBA's text follows the application's palette rather than a fixed colour, which is why its
    // row in kControls holds an invalid QColor.
    EXPECT_EQ(Widget(w.FARBA)->palette().color(QPalette::WindowText), QGuiApplication::palette().color(QPalette::Text));
    EXPECT_EQ(Widget(w.Button1)->palette().color(QPalette::Button), QColor(82, 226, 219));
    // The window's cream reaches no control's face: those keep the style's own colour.
    const QColor face = QApplication::style()->standardPalette().color(QPalette::Button);
    // Button1 is left out because it has a face colour of its own, checked above.
    for (QWidget* control : std::initializer_list<QWidget*>{Widget(w.zmaz), Widget(w.Pero), Widget(w.Obdlznik), Widget(w.TrackBar1), Widget(w.ColorListBox1), Widget(w.Solid)})
        EXPECT_EQ(control->palette().color(QPalette::Button), face) << control->objectName().toStdString();
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(255, 251, 240));
    EXPECT_EQ(Widget(w.TrackBar1)->minimum(), 15);
    EXPECT_EQ(Widget(w.TrackBar1)->maximum(), 50);
    // The start position is the minimum, and it agrees with the "15" that Label1 shows in
    // kControls.
    EXPECT_EQ(Widget(w.TrackBar1)->value(), 15);
    EXPECT_EQ(Widget(w.TrackBar1)->orientation(), Qt::Horizontal);
    EXPECT_EQ(Widget(w.TrackBar1)->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(Widget(w.TrackBar1)->tickInterval(), 1);
    EXPECT_EQ(Widget(w.TrackBar1)->singleStep(), 1);
    EXPECT_EQ(Widget(w.TrackBar1)->pageStep(), 2);
}

// Whatever face stands in for the window's, each caption's ink, measured by its font, ends
// inside the room its control's style gives it, and a centred one starts inside it too; the
// face stays the script one, condensed.
TEST_F(Layout, EveryCaptionFitsItsControl) {
    for (const QAbstractButton* button : Window().findChildren<QAbstractButton*>()) {
        const QString caption = button->text();
        if (caption.isEmpty()) continue;
        // The room is a rectangle in the button's own coordinates, as the containment check below
        // requires.
        const auto [room, centred] = platform::CaptionRoomOf(*button);
        EXPECT_TRUE(button->rect().contains(room)) << caption.toStdString();
        const QFontMetrics metrics(button->font());
        // The ink rectangle is relative to the text's origin and can reach past the advance width
        // on either side, as slanted script letters do. That is why the advance is used for
        // centring and the ink for the limits.
        const QRect ink = metrics.tightBoundingRect(caption);
        // For example, a centred caption with an advance of 50 in a room starting at 10 and 60
        // wide has its origin at 10 + (60 - 50) / 2 = 15. Ink whose right edge is 52 then ends at
        // 67, inside the room's last pixel, 69.
        const int origin = centred ? room.left() + (room.width() - metrics.horizontalAdvance(caption)) / 2 : room.left();
        if (centred) {
            EXPECT_GE(origin + ink.left(), room.left()) << caption.toStdString();
        }
        // QRect::right() is the last pixel inside the rectangle, on both sides of the comparison,
        // so equality still fits.
        EXPECT_LE(origin + ink.right(), room.right()) << caption.toStdString();
    }
    const QFont face = Widget(Window().Obdlznik)->font();
    EXPECT_EQ(QFontInfo(face).family(), "TeX Gyre Chorus");
    // Stretch is a percentage of the normal width, so 60 limits how far the face may be condensed.
    // A font with no stretch set reports 0 and fails here too.
    EXPECT_GE(face.stretch(), 60);
    // A speed button and a radio button must share one stretch, so that captions of different
    // lengths still look alike.
    EXPECT_EQ(Widget(Window().Horizontal)->font().stretch(), face.stretch());
}

// The expected order is that of kControls with the image, the labels and the speed buttons left
// out. Those seven are the ones checked for NoFocus at the end, so the two lists together cover
// all eighteen controls.
TEST_F(Layout, FocusOrderAndWhoTakesNoFocus) {
    TKreslenie& w = Window();
    const std::vector<QWidget*> expected = {Widget(w.zmaz), Widget(w.ColorListBox1), Widget(w.TrackBar1), Widget(w.Button1), Widget(w.ColorListBox2), Widget(w.Solid),
                                            Widget(w.Horizontal), Widget(w.Vertical), Widget(w.Cross), Widget(w.Diagonal), Widget(w.Diagonal2)};
    EXPECT_EQ(w.FocusOrder(), expected);
    EXPECT_EQ(w.FirstTabStop(), Widget(w.zmaz));
    for (QWidget* widget : std::initializer_list<QWidget*>{Widget(w.Image1), Widget(w.Label1), Widget(w.FARBA), Widget(w.Pero), Widget(w.Obdlznik), Widget(w.Ciara), Widget(w.Elipsa)})
        EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus) << widget->objectName().toStdString();
}

TEST_F(Layout, ResizingMovesNothingInside) {
    const QList<QWidget*> children = Window().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    std::vector<QRect> before;
    for (QWidget* child : children) before.push_back(child->geometry());
    // One size is smaller and one larger than the designed 1002 by 452, so anchoring or scaling in
    // either direction would show.
    for (const QSize size : {QSize(300, 200), QSize(1600, 900)}) {
        Window().resize(size);
        Settle();
        for (qsizetype i = 0; i < children.size(); ++i) EXPECT_EQ(children[i]->geometry(), before[std::size_t(i)]);
        // The drawing surface must keep Image1's designed size too, not only the widget around it.
        EXPECT_EQ(Surface().Width(), 441);
        EXPECT_EQ(Surface().Height(), 392);
    }
}

// A layout that names what the window does not have stops the start with a message that
// says which name.
TEST(BrokenLayout, NamesThatDoNotResolveFailWithAClearMessage) {
    // One way to spoil a layout, with the piece of text the resulting error must contain.
    struct Breakage {
        const char* What;
        std::function<void(program::TFormDescription&)> Break;
        const char* Message;
    };
    // The indexes rely on the order of the controls in TKreslenie::Layout(): 0 is Image1, 1 is
    // zmaz, 4 is Label1 and the last is Diagonal2. Reordering the layout means updating these
    // cases. The "parameters" case names a handler meant for mouse moves, which does not suit
    // OnClick.
    const Breakage breakages[] = {
        {"handler", [](auto& l) { l.Controls[1].Events[0].Handler = "zmazKlik"; }, "zmazKlik"},
        {"form handler", [](auto& l) { l.Events[0].Handler = "FormCreated"; }, "FormCreated"},
        {"control", [](auto& l) { l.Controls[0].Name = "Image2"; }, "Image2"},
        {"class", [](auto& l) { l.Controls[0].Class = "TPaintBox"; }, "TPaintBox"},
        {"event", [](auto& l) { l.Controls[4].Events.push_back({"OnClick", "zmazClick"}); }, "Label1.OnClick"},
        {"parameters", [](auto& l) { l.Controls[1].Events[0].Handler = "Image1MouseMove"; }, "Image1MouseMove"},
        {"kind", [](auto& l) { l.Controls[1].Class = "TLabel"; }, "zmaz is not a TLabel"},
        {"missing control", [](auto& l) { l.Controls.pop_back(); }, "Diagonal2 has no control"},
    };
    for (const auto& breakage : breakages) {
        // A fresh copy for each case, so that one breakage does not carry over into the next.
        program::TFormDescription layout = TKreslenie::Layout();
        breakage.Break(layout);
        // Outside the try block on purpose: constructing the window with a broken layout must
        // succeed, and the error must come from Create().
        TKreslenie window(layout);
        try {
            window.Create();
            ADD_FAILURE() << breakage.What << ": no error";
        } catch (const program::TLayoutError& error) {
            // Only part of the message is compared, so its wording may change as long as the
            // offending name stays in it.
            EXPECT_NE(std::string(error.what()).find(breakage.Message), std::string::npos)
                << breakage.What << ": " << error.what();
        }
    }
}

// What another layout may ask and this one does not: each control does as its description says.
TEST(AlteredLayout, EachControlDoesAsItsDescriptionSays) {
    // Returns a reference into `layout`, so that changes reach the copy the window is built from.
    // The name must exist in the layout, because the search result is dereferenced without a
    // check.
    const auto described = [](program::TFormDescription& layout, std::string_view name) -> program::TControlDescription& {
        return *std::find_if(layout.Controls.begin(), layout.Controls.end(), [&](const auto& each) { return each.Name == name; });
    };
    const auto textOf = [](TKreslenie& w) { return Widget(w.Label1)->palette().color(QPalette::WindowText); };
    // Alter edits the description before the window is built and Holds inspects the built window.
    // The first two cases set both text and background, so the contrast is known; the maroon case
    // sets the text alone and relies on Label1's own light background, against which maroon is
    // legible.
    const struct {
        const char* What;
        std::function<void(program::TFormDescription&)> Alter;
        std::function<bool(TKreslenie&)> Holds;
    } cases[] = {
        {"dark text on a dark background is shown white",
         [&](auto& l) { described(l, "Label1").Font->Color = drawing::clNavy, described(l, "Label1").Color = 0x400000; },
         [&](TKreslenie& w) { return textOf(w) == QColor(Qt::white); }},
        {"light text on a light background is shown black",
         [&](auto& l) { described(l, "Label1").Font->Color = 0xF0F0F0, described(l, "Label1").Color = drawing::clWhite; },
         [&](TKreslenie& w) { return textOf(w) == QColor(Qt::black); }},
        {"legible text keeps its colour",
         [&](auto& l) { described(l, "Label1").Font->Color = drawing::clMaroon; },
         [&](TKreslenie& w) { return textOf(w) == platform::ToQColor(drawing::clMaroon); }},
        {"a bold face", [&](auto& l) { described(l, "Label1").Font->Bold = true; },
         [](TKreslenie& w) { return Widget(w.Label1)->font().bold(); }},
        {"a button without a caption", [&](auto& l) { described(l, "zmaz").Caption = nullptr; },
         [](TKreslenie& w) { return Widget(w.zmaz)->text().isEmpty(); }},
    };
    for (const auto& test : cases) {
        program::TFormDescription layout = TKreslenie::Layout();
        test.Alter(layout);
        TKreslenie window(layout);
        // Must come before Holds, which reads the controls that Create() builds. These layouts are
        // valid, so there is no catch: an exception here fails the test.
        window.Create();
        EXPECT_TRUE(test.Holds(window)) << test.What;
    }
}

}  // namespace
}  // namespace kreslenie::testing
