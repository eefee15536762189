// The window in a person's conditions rather than the tests' own: a dark colour scheme, another
// application font, the keyboard's focus. What is measured is what is drawn.
#include <QAbstractButton>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionButton>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "../support/contrast.h"
#include "platform/appearance.h"
#include "platform/application.h"
#include "platform/color_list_box.h"
#include "platform/speed_button.h"
#include "platform/system_colors.h"
#include "window_fixture.h"

namespace kreslenie::testing {
namespace {

QPalette DarkScheme() {
    QPalette dark(QColor(53, 53, 53), QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white), dark.setColor(QPalette::ButtonText, Qt::white), dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35)), dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

// Paints row `row` of `list` as the list does, at `scale` device pixels a pixel, into the middle
// of a larger picture that starts all magenta: what the row's painter drew beyond the row shows
// there. `at` is where the row is, in the picture's own pixels.
QImage RowAlone(platform::TColorListBox& list, int row, bool selected, int scale, QRect& at) {
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.font = list.font();
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    const int height = list.sizeHintForRow(row);
    option.rect = QRect(0, height, list.viewport()->width(), height);
    at = QRect(option.rect.topLeft() * scale, option.rect.size() * scale);
    QImage picture(at.width(), 3 * at.height(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::magenta);
    QPainter painter(&picture);
    list.itemDelegate()->paint(&painter, option, list.model()->index(row, 0));
    return picture;
}

class Appearance : public WindowTest {};

// The ink of row `row`'s name reaches neither the row's first pixel row nor its last, and nothing
// is drawn beyond the row.
void ExpectNameWhole(platform::TColorListBox& list, int row, bool selected, int scale) {
    QRect at;
    const QImage picture = RowAlone(list, row, selected, scale, at);
    const QColor background = platform::ToQColor(selected ? drawing::clHighlight : drawing::clWindow);
    int beyond = 0, inkTop = at.bottom() + 1, inkBottom = at.top() - 1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (!at.contains(x, y)) beyond += pixel != QColor(Qt::magenta);
            else if (x >= at.left() + 20 * scale && pixel != background) inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
        }
    EXPECT_EQ(beyond, 0) << "pixels drawn beyond the row";
    ASSERT_LE(inkTop, inkBottom) << "no name drawn";
    EXPECT_GT(inkTop, at.top()) << "the name is cut at the row's top";
    EXPECT_LT(inkBottom, at.bottom()) << "the name is cut at the row's bottom";
}

// No name of either list is cut by its row or drawn over the next, selected or not, on a screen
// of one device pixel a pixel and of two.
TEST_F(Appearance, EveryColourNameIsWhole) {
    for (platform::TColorListBox* list : {Widget(Window().ColorListBox1), Widget(Window().ColorListBox2)})
        for (int row = 0; row < list->count(); ++row)
            for (const int scale : {1, 2})
                for (const bool selected : {false, true}) {
                    SCOPED_TRACE(list->item(row)->text().toStdString() + " at scale " + std::to_string(scale) + (selected ? ", selected" : ""));
                    ExpectNameWhole(*list, row, selected, scale);
                }
}

// The first column of `picture` from `from` on, within `rows`, that is not `background`; -1 if none.
int FirstInkColumn(const QImage& picture, int from, QRect rows, QColor background) {
    for (int x = from; x < picture.width(); ++x)
        for (int y = rows.top(); y <= rows.bottom(); ++y)
            if (picture.pixelColor(x, y) != background) return x;
    return -1;
}

// Each name begins 20 px from its row's left edge: where the same name drawn from the row's edge
// would begin, 20 px on.
TEST_F(Appearance, EveryColourNameBeginsTwentyPixelsIn) {
    platform::TColorListBox& list = *Widget(Window().ColorListBox1);
    const QColor background = platform::ToQColor(drawing::clWindow);
    for (int row = 0; row < list.count(); ++row) {
        SCOPED_TRACE(list.item(row)->text().toStdString());
        QRect at;
        const QImage picture = RowAlone(list, row, false, 1, at);
        QImage alone(at.width(), 3 * at.height(), QImage::Format_RGB32);
        alone.fill(background);
        QPainter painter(&alone);
        painter.setFont(list.font());
        painter.drawText(QPoint(0, 2 * at.height()), list.item(row)->text());
        painter.end();
        const int drawn = FirstInkColumn(picture, at.left() + 18, at, background);
        const int expected = FirstInkColumn(alone, 0, alone.rect(), background);
        ASSERT_GE(expected, 0);
        EXPECT_EQ(drawn - at.left(), 20 + expected);
    }
}

// A scheme's colours for the lists' rows: its base, text, highlight and highlighted text.
QPalette RowScheme(QColor base, QColor text, QColor highlight, QColor highlightedText) {
    QPalette scheme = QApplication::palette();
    scheme.setColor(QPalette::Base, base), scheme.setColor(QPalette::Text, text);
    scheme.setColor(QPalette::Highlight, highlight), scheme.setColor(QPalette::HighlightedText, highlightedText);
    return scheme;
}

// In the light scheme and in the desktops' dark ones, every row's name stands at 4.5 : 1 on its
// row and its swatch's frame at 3 : 1, so that even a swatch of the row's own colour shows,
// selected or not; the rows keep the scheme's own colours.
TEST_F(Appearance, EveryRowIsLegibleInEveryScheme) {
    const QPalette original = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
    const struct {
        const char* Name;
        QPalette Scheme;
    } schemes[] = {
        {"Fusion's light", RowScheme(Qt::white, Qt::black, QColor(48, 140, 198), Qt::white)},
        {"Breeze Dark", RowScheme(QColor(35, 38, 41), QColor(252, 252, 252), QColor(61, 174, 233), QColor(252, 252, 252))},
        {"Adwaita-dark", RowScheme(QColor(45, 45, 45), QColor(238, 238, 236), QColor(21, 83, 158), Qt::white)},
        {"the tests' dark", DarkScheme()},
        {"GNOME's dark preference", platform::DarkPalette()},
    };
    platform::TColorListBox& list = *Widget(Window().ColorListBox1);
    for (const auto& scheme : schemes) {
        QApplication::setPalette(scheme.Scheme);
        for (const bool selected : {false, true}) {
            const QColor background = (selected ? scheme.Scheme.color(QPalette::Highlight) : scheme.Scheme.color(QPalette::Base));
            for (int row = 0; row < list.count(); ++row) {
                SCOPED_TRACE(std::string(scheme.Name) + ", " + list.item(row)->text().toStdString() + (selected ? ", selected" : ""));
                QRect at;
                const QImage picture = RowAlone(list, row, selected, 1, at);
                ASSERT_EQ(picture.pixelColor(at.left() + 1, at.top() + at.height() / 2), background) << "the row's own colour";
                EXPECT_GE(Contrast(picture.pixelColor(at.left() + 3, at.top() + at.height() / 2), background), 3.0) << "the swatch's frame";
                double name = 1;
                for (int y = at.top(); y <= at.bottom(); ++y)
                    for (int x = at.left() + 20; x <= at.right(); ++x) name = std::max(name, Contrast(picture.pixelColor(x, y), background));
                EXPECT_GE(name, 4.5) << "the name";
            }
        }
    }
}

// Under a dark scheme set for the whole application, as a desktop sets it, the window's own
// colours keep their contrast: every caption at 4.5 : 1 or more against what is behind it, the
// tool that is down and the checked pattern at 3 : 1 against the others; and the lists' rows are
// as tall as under a light scheme, whatever the application's font.
TEST_F(Appearance, ADarkSchemeLeavesTheWindowLegible) {
    const int lightRow = Widget(Window().ColorListBox1)->sizeHintForRow(0);
    const QPalette light = QApplication::palette();
    const QFont font = QApplication::font();
    TearDown();
    QApplication::setPalette(DarkScheme());
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 6);
    QApplication::setFont(larger);
    SetUp();
    const auto restore = qScopeGuard([&] {
        QApplication::setPalette(light);
        QApplication::setFont(font);
    });
    TKreslenie& w = Window();
    for (QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
        SCOPED_TRACE(button->text().toStdString());
        const QImage face = button->grab().toImage();
        // A pixel of the face (or, for a radio button, of what is behind its caption) away from the caption.
        const QColor behind = face.pixelColor(qobject_cast<QRadioButton*>(button) ? face.width() - 2 : 5, face.height() / 2);
        EXPECT_GE(Contrast(button->palette().color(QPalette::ButtonText), behind), 4.5);
    }
    for (platform::TLabel* label : {Widget(w.Label1), Widget(w.FARBA)}) {
        const QImage picture = label->grab().toImage();
        EXPECT_GE(Contrast(label->palette().color(QPalette::WindowText), picture.pixelColor(picture.width() - 1, picture.height() - 1)), 4.5)
            << label->objectName().toStdString();
    }
    EXPECT_GE(MostContrast(Widget(w.Pero)->grab().toImage(), Widget(w.Obdlznik)->grab().toImage()), 3.0) << "the tool that is down";
    EXPECT_GE(MostContrast(Widget(w.Solid)->grab().toImage(), Widget(w.Diagonal)->grab().toImage()), 3.0) << "the checked pattern";
    for (platform::TColorListBox* list : {Widget(w.ColorListBox1), Widget(w.ColorListBox2)}) EXPECT_EQ(list->sizeHintForRow(0), lightRow);
}

// A desktop gives its font in points; the program takes it in pixels as at 96 dpi, so that the
// lists' rows and the captions' room come out alike on every display.
TEST_F(Appearance, ADesktopFontGivenInPointsIsTakenInPixelsAsAt96Dpi) {
    const QFont font = QApplication::font();
    TearDown();
    const auto restore = qScopeGuard([&] { QApplication::setFont(font); });
    auto& application = *static_cast<platform::TApplication*>(QCoreApplication::instance());
    const struct {
        double Points;
        int Pixels;
    } cases[] = {{9, 12}, {10, 13}, {10.5, 14}, {11, 15}, {13, 17}, {16, 21}, {19, 25}};
    for (const auto& test : cases) {
        QFont desktop = font;
        desktop.setPointSizeF(test.Points);
        QApplication::setFont(desktop);
        application.Initialize();
        EXPECT_EQ(QApplication::font().pixelSize(), test.Pixels) << test.Points << " pt";
    }
    QApplication::setFont(font);
    SetUp();
}

// Every control is drawn with what the desktop's style gives it, beside the program's own focus
// ring: a bevel whose edge stands apart from the face of every push button and tool, a round
// indicator on every pattern (a dot in the checked one), a frame round each list, the track
// bar's groove.
TEST_F(Appearance, EveryControlWearsItsStylesBevelIndicatorOrFrame) {
    TKreslenie& w = Window();
    const QColor window = w.palette().color(QPalette::Window);
    for (QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        const QImage face = button->grab().toImage();
        if (!qobject_cast<QRadioButton*>(button)) {
            EXPECT_GE(Contrast(face.pixelColor(0, face.height() / 2), face.pixelColor(4, face.height() / 2)), 1.5) << "the bevel's edge";
            continue;
        }
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect indicator = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
        // A style that draws the indicator larger for a higher resolution may start its rim a pixel in.
        const double rim = std::max(Contrast(face.pixelColor(indicator.left(), indicator.center().y()), window),
                                    Contrast(face.pixelColor(indicator.left() + 1, indicator.center().y()), window));
        EXPECT_GE(rim, 1.5) << "the indicator's rim";
        const double dot = Contrast(face.pixelColor(indicator.center()), face.pixelColor(indicator.left() + 2, indicator.center().y()));
        if (button->isChecked()) EXPECT_GE(dot, 3.0) << "the checked indicator's dot";
        else EXPECT_LT(dot, 1.5) << "a dot in an unchecked indicator";
    }
    for (platform::TColorListBox* list : {Widget(w.ColorListBox1), Widget(w.ColorListBox2)}) {
        const QImage picture = list->grab().toImage();
        EXPECT_GE(Contrast(picture.pixelColor(0, picture.height() / 2), list->palette().color(QPalette::Base)), 1.5) << "the list's frame";
    }
    const QImage slider = Widget(w.TrackBar1)->grab().toImage();
    double groove = 1;
    for (int y = 0; y < slider.height(); ++y) groove = std::max(groove, Contrast(slider.pixelColor(slider.width() / 2, y), window));
    EXPECT_GE(groove, 1.5) << "the track bar's groove";
}

// The tool that is down wears a 3 px bar in its caption's colour along its top, inside its frame,
// and that colour nowhere down its sides or along its bottom: it is not taken for the focus
// ring, which goes all round a control, and it leaves the caption its room.
TEST_F(Appearance, TheToolThatIsDownWearsABarAlongItsTopAndNoRing) {
    TKreslenie& w = Window();
    const QColor ink = Widget(w.Pero)->palette().color(QPalette::ButtonText);
    const auto inkRows = [&](const QImage& face, int x) {
        std::vector<int> rows;
        for (int y = 0; y < face.height(); ++y)
            if (face.pixelColor(x, y) == ink) rows.push_back(y);
        return rows;
    };
    // Columns beside the caption, which is centred and narrower than the tool.
    const QImage down = Widget(w.Pero)->grab().toImage(), up = Widget(w.Ciara)->grab().toImage();
    for (const int x : {5, down.width() - 6}) {
        const std::vector<int> rows = inkRows(down, x);
        ASSERT_EQ(rows.size(), 3u) << "column " << x;
        EXPECT_LE(rows.front(), 3) << "column " << x;
        EXPECT_EQ(rows.back() - rows.front(), 2) << "column " << x;
        EXPECT_TRUE(inkRows(up, x).empty()) << "column " << x << " of a tool that is up";
    }
    for (const int x : {0, 1, 2, 3, down.width() - 4, down.width() - 3, down.width() - 2, down.width() - 1})
        for (const int y : inkRows(down, x)) EXPECT_LE(y, 5) << "the side at column " << x << ", row " << y;
}

// Every control that takes the focus shows it, once the keyboard has been used, at 3 : 1 or more
// against how it looks without it.
TEST_F(Appearance, EveryControlShowsTheFocus) {
    TKreslenie& w = Window();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.setAttribute(Qt::WA_KeyboardFocusChange);
    for (QWidget* control : w.FocusOrder()) {
        SCOPED_TRACE(control->objectName().toStdString());
        Widget(w.Image1)->setFocus();  // takes none: the focus leaves the controls
        control->clearFocus();
        Settle();
        const QImage without = control->grab().toImage();
        control->setFocus(Qt::TabFocusReason);
        Settle();
        const QImage with = control->grab().toImage();
        EXPECT_GE(MostContrast(with, without), 3.0);
        // On a push button and the track bar the ring runs along the control's very edge, on
        // every side; a pattern's goes round its caption.
        if (!qobject_cast<QPushButton*>(control) && !qobject_cast<QSlider*>(control)) continue;
        const QColor ring = control->palette().color(QPalette::WindowText);
        const int middleX = with.width() / 2, middleY = with.height() / 2;
        for (const auto& [x, y, side] : {std::tuple{0, middleY, "left"}, {with.width() - 1, middleY, "right"}, {middleX, 0, "top"},
                                         {middleX, with.height() - 1, "bottom"}})
            EXPECT_EQ(with.pixelColor(x, y), ring) << "the ring's " << side << " side at " << x << "," << y;
    }
}

// A style that moves a tool's caption right and down while the tool is down (the Windows one
// moves it a pixel) leaves it inside the tool's frame all the same: the caption was made narrow
// enough for where it will be drawn.
TEST_F(Appearance, ACaptionMovedByAStyleWhileItsToolIsDownStaysInsideTheFrame) {
    TearDown();
    auto& application = *static_cast<platform::TApplication*>(QCoreApplication::instance());
    const QString before = QApplication::style()->name();
    const auto restore = qScopeGuard([&] {
        QApplication::setStyle(before);
        application.Initialize();
    });
    QApplication::setStyle(QStringLiteral("Windows"));
    application.Initialize();
    SetUp();
    ASSERT_GT(QApplication::style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal), 0);
    for (platform::TSpeedButton* tool : {Widget(Window().Pero), Widget(Window().Ciara), Widget(Window().Obdlznik), Widget(Window().Elipsa)}) {
        SCOPED_TRACE(tool->text().toStdString());
        tool->click();
        const QString caption = tool->text();
        const QImage with = tool->grab().toImage();
        tool->setText(QString());
        const QImage without = tool->grab().toImage();
        tool->setText(caption);
        QRect ink;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
        const int frame = tool->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(with.rect().adjusted(frame, frame, -frame, -frame).contains(ink))
            << "ink from " << ink.left() << "," << ink.top() << " to " << ink.right() << "," << ink.bottom() << " in a frame of " << frame;
    }
}

}  // namespace
}  // namespace kreslenie::testing
