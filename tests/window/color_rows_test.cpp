// The colour lists' 51 rows, written out here from the program's design and not read from its
// own table, so that a wrong row in the table cannot agree with itself.
#include <QPalette>

#include "window_fixture.h"

namespace kreslenie::testing {
namespace {

using drawing::TColor;

// Where a screen element's colour comes from in Qt's palette.
struct TRole {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

struct TRow {
    const char* Name;
    TColor Value;
    TRole Shows{QPalette::Active, QPalette::NoRole};  // system colours only
};

constexpr QPalette::ColorGroup kActive = QPalette::Active, kInactive = QPalette::Inactive, kDisabled = QPalette::Disabled;

const TRow kRows[51] = {
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clScrollBar", 0x80000000, {kActive, QPalette::Mid}},
    {"clBackground", 0x80000001, {kActive, QPalette::Dark}},
    {"clActiveCaption", 0x80000002, {kActive, QPalette::Highlight}},
    {"clInactiveCaption", 0x80000003, {kInactive, QPalette::Window}},
    {"clMenu", 0x80000004, {kActive, QPalette::Window}},
    {"clMenuBar", 0x8000001E, {kActive, QPalette::Window}},
    {"clMenuHighlight", 0x8000001D, {kActive, QPalette::Highlight}},
    {"clMenuText", 0x80000007, {kActive, QPalette::WindowText}},
    {"clWindow", 0x80000005, {kActive, QPalette::Base}},
    {"clWindowFrame", 0x80000006, {kActive, QPalette::Shadow}},
    {"clWindowText", 0x80000008, {kActive, QPalette::Text}},
    {"clCaptionText", 0x80000009, {kActive, QPalette::HighlightedText}},
    {"clActiveBorder", 0x8000000A, {kActive, QPalette::Window}},
    {"clInactiveBorder", 0x8000000B, {kInactive, QPalette::Window}},
    {"clAppWorkspace", 0x8000000C, {kActive, QPalette::Dark}},
    {"clHighlight", 0x8000000D, {kActive, QPalette::Highlight}},
    {"clHighlightText", 0x8000000E, {kActive, QPalette::HighlightedText}},
    {"clBtnFace", 0x8000000F, {kActive, QPalette::Button}},
    {"clBtnShadow", 0x80000010, {kActive, QPalette::Dark}},
    {"clGrayText", 0x80000011, {kDisabled, QPalette::Text}},
    {"clBtnText", 0x80000012, {kActive, QPalette::ButtonText}},
    {"clInactiveCaptionText", 0x80000013, {kInactive, QPalette::WindowText}},
    {"clBtnHighlight", 0x80000014, {kActive, QPalette::Light}},
    {"cl3DDkShadow", 0x80000015, {kActive, QPalette::Shadow}},
    {"cl3DLight", 0x80000016, {kActive, QPalette::Midlight}},
    {"clInfoText", 0x80000017, {kActive, QPalette::ToolTipText}},
    {"clInfoBk", 0x80000018, {kActive, QPalette::ToolTipBase}},
    {"clHotLight", 0x8000001A, {kActive, QPalette::Link}},
    {"clGradientActiveCaption", 0x8000001B, {kActive, QPalette::Highlight}},
    {"clGradientInactiveCaption", 0x8000001C, {kInactive, QPalette::Highlight}},
    // The form's colour is the button face's.
    {"clForm", 0x8000001F, {kActive, QPalette::Button}},
};

// A palette in which no two roles of any group share a colour, so that each screen element shows
// which role it took.
QPalette EveryRoleApart() {
    QPalette palette;
    for (const auto group : {kActive, kInactive, kDisabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setColor(group, QPalette::ColorRole(role), QColor(10 + 60 * int(group), 5 + 10 * role, 250 - 7 * role));
    return palette;
}

// What a row's colour paints on the surface: a plain colour as it is ($00BBGGRR), a screen
// element as its role in the palette.
drawing::TPixel Painted(const TRow& row, const QPalette& palette) {
    const QColor color = row.Value & 0x80000000u ? palette.color(row.Shows.Group, row.Shows.Role)
                                                  : QColor(int(row.Value & 0xFF), int(row.Value >> 8 & 0xFF), int(row.Value >> 16 & 0xFF));
    return drawing::TPixel(color.rgb() & 0xFFFFFF);
}

class ColorRows : public WindowTest {
protected:
    void TearDown() override {
        QApplication::setPalette(saved_);
        WindowTest::TearDown();
    }
    const QPalette saved_ = QApplication::palette();
};

// Both lists hold the 51 rows in order; each row's colour, chosen, is the value it carries and
// paints on the surface what its name says: a screen element in the palette's colour for it.
TEST_F(ColorRows, EachRowCarriesItsValueAndPaintsItsColour) {
    const QPalette apart = EveryRoleApart();
    QApplication::setPalette(apart);
    for (auto* list : {Widget(Window().ColorListBox1), Widget(Window().ColorListBox2)}) {
        ASSERT_EQ(list->count(), 51);
        for (int row = 0; row < 51; ++row) {
            const TRow& expected = kRows[row];
            EXPECT_EQ(list->item(row)->text().toStdString(), expected.Name) << "row " << row;
            list->SetItemIndex(row);
            EXPECT_EQ(list->Selected(), expected.Value) << expected.Name;
            Canvas().Brush = {list->Selected(), drawing::bsSolid};
            Canvas().FillRect({0, 0, 1, 1});
            EXPECT_EQ(SurfacePixel(0, 0), Painted(expected, apart)) << expected.Name;
        }
    }
}

}  // namespace
}  // namespace kreslenie::testing
