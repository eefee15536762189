/*
 * Describes the main window as data: position, text, fonts, starting state, focus order and event
 * bindings of its controls. Three helpers fill in what the tool buttons, pattern buttons and
 * colour lists have in common, and Layout() lists their results beside the controls written out in
 * full. Field, event and handler names are plain strings resolved when the window is built, so a
 * misspelt one compiles and then raises TLayoutError.
 */
#include "drawing/color_names.h"
#include "program/kreslenie.h"

namespace program {

namespace {

constexpr TFontDescription kWindowFont{"Gabriola", 19, drawing::clNavy, true};
constexpr TFontDescription kLabelFont{"Comic Sans MS", 21, drawing::clBlack, false};
constexpr TFontDescription kFarbaFont{"Comic Sans MS", 16, drawing::clWindowText, false};

// Accessible names and descriptions are in the interface's language, Slovak. A control with a
// caption is named by it, so that a person who says the word they see reaches it; the
// description explains it. Controls without one are named in words.
struct TSpoken {
    const char* Name;
    const char* Description;
};

// What the window says of itself when it gets the focus: the drawing area and its keys.
constexpr const char* kAreaDescription =
    "Biela plocha 441 × 392 bodov; kreslí sa ťahaním myšou. Ctrl+Z vráti krok späť, Ctrl+Shift+Z alebo Ctrl+Y ho zopakuje, "
    "Ctrl+C skopíruje obrázok, Ctrl+V ho vloží";

// Whether a tool starts down, or a pattern checked.
enum class TStart { Off, On };

// One button of the tool column. Left and size are fixed, so a height of 32 and tops of 248, 280,
// 312 and 344 stack the four without gaps. They share group 1 and PeroClick, which tells them
// apart by Sender. TabOrder keeps its default of -1, so they take no focus.
TControlDescription SpeedButton(const char* name, int top, const char* caption, const char* description, TStart start = TStart::Off) {
    // Designated initialisers have to follow the order in which TControlDescription declares its
    // members; those left out keep their defaults.
    return {.Class = "TSpeedButton", .Name = name, .Left = 480, .Top = top, .Width = 72, .Height = 32,
            .Caption = caption, .Font = kWindowFont, .GroupIndex = 1, .Down = start == TStart::On,
            .Events = {{"OnClick", "PeroClick"}}, .AccessibleDescription = description};
}

// The field's name is also the visible caption, so renaming a pattern's field changes what the
// user reads. SolidClick picks the brush style by Sender.
TControlDescription RadioButton(const char* name, int left, int top, int width, int tabOrder, const char* description,
                                TStart start = TStart::Off) {
    return {.Class = "TRadioButton", .Name = name, .Left = left, .Top = top, .Width = width, .Height = 39,
            .Caption = name, .Checked = start == TStart::On, .TabOrder = tabOrder, .Events = {{"OnClick", "SolidClick"}},
            .AccessibleDescription = description};
}

// The row at itemIndex is shown selected without running the handler, so it has to agree with the
// colour the canvas starts with: ColorListBox2 starts on row 15, white, and FormCreate sets the
// brush white.
TControlDescription ColorList(const char* name, int left, int width, int tabOrder, int itemIndex, const char* handler,
                              TSpoken spoken) {
    return {.Class = "TColorListBox", .Name = name, .Left = left, .Top = 40, .Width = width, .Height = 200,
            .ItemIndex = itemIndex, .TabOrder = tabOrder, .Events = {{"OnClick", handler}},
            .AccessibleName = spoken.Name, .AccessibleDescription = spoken.Description};
}

}  // namespace

const TFormDescription& TKreslenie::Layout() {
    // Some numbers are repeated in text and have to change together: Image1's 441 by 392 in
    // kAreaDescription, the track bar's 15 to 50 in its own description. The track bar starts at
    // 15, so FormCreate makes the pen 15 wide and replaces Label1's caption with "15". TabOrder,
    // not the order of the list, sets the focus path: zmaz 0, ColorListBox1 1, TrackBar1 2,
    // Button1 3, ColorListBox2 4, then the patterns from Solid 5 to Diagonal2 10.
    static const TFormDescription layout{
        .Name = "Kreslenie",
        .Caption = "Kreslenie",
        .Left = 67, .Top = 31, .ClientWidth = 1002, .ClientHeight = 452,
        .Color = drawing::clCream,
        .Font = kWindowFont,
        .AccessibleDescription = kAreaDescription,
        .Events = {{"OnCreate", "FormCreate"}},
        .Controls = {
            {.Class = "TImage", .Name = "Image1", .Left = 24, .Top = 16, .Width = 441, .Height = 392,
             .Events = {{"OnMouseDown", "Image1MouseDown"}, {"OnMouseMove", "Image1MouseMove"},
                        {"OnMouseUp", "Image1MouseUp"}},
             .AccessibleName = "Kresliaca plocha", .AccessibleDescription = kAreaDescription},
            {.Class = "TButton", .Name = "zmaz", .Left = 768, .Top = 152, .Width = 115, .Height = 36,
             .Caption = "zmaz", .TabOrder = 0, .Events = {{"OnClick", "zmazClick"}},
             .AccessibleDescription = "Zmazať: vybieli celú kresliacu plochu"},
            ColorList("ColorListBox1", 480, 117, 1, 0, "ColorListBox1Click",
                      {"Farba obrysu", "Farba pera pre čiary a obrysy"}),
            {.Class = "TTrackBar", .Name = "TrackBar1", .Left = 768, .Top = 64, .Width = 115, .Height = 43,
             .Min = 15, .Max = 50, .Position = 15, .TabOrder = 2,
             .Events = {{"OnChange", "TrackBar1Change"}, {"OnMouseUp", "TrackBar1MouseUp"}},
             .AccessibleName = "Hrúbka pera", .AccessibleDescription = "Hrúbka pera v bodoch, od 15 do 50"},
            {.Class = "TLabel", .Name = "Label1", .Left = 768, .Top = 16, .Width = 144, .Height = 30,
             .Caption = "HRUBKA PERA", .Font = kLabelFont, .Color = 0xF59AEF,
             .AccessibleDescription = "Hrúbka pera v bodoch"},
            {.Class = "TLabel", .Name = "FARBA", .Left = 584, .Top = 16, .Width = 55, .Height = 23,
             .Caption = "FARBA", .Font = kFarbaFont, .Color = 0xC082FF, .AutoSize = true},
            {.Class = "TButton", .Name = "Button1", .Left = 480, .Top = 376, .Width = 72, .Height = 32,
             .Caption = "guma", .Color = 0xDBE252, .TabOrder = 3, .Events = {{"OnMouseDown", "Button1MouseDown"}},
             .AccessibleDescription = "Guma: pero bude kresliť bielou"},
            SpeedButton("Pero", 248, "Pero", "Kreslenie voľnou rukou", TStart::On),
            SpeedButton("Obdlznik", 280, "Obdlznik", "Obdĺžnik: kreslí obdĺžnik ťahaním myšou"),
            SpeedButton("Ciara", 312, "ciara", "Čiara: kreslí rovnú čiaru ťahaním myšou"),
            SpeedButton("Elipsa", 344, "Elipsa", "Kreslí elipsu ťahaním myšou"),
            // The fill list starts on the colour that fills, white.
            ColorList("ColorListBox2", 624, 123, 4, 15, "ColorListBox2Click",
                      {"Farba výplne", "Farba výplne obdĺžnikov a elíps"}),
            RadioButton("Solid", 728, 264, 55, 5, "Plná výplň obdĺžnikov a elíps", TStart::On),
            RadioButton("Horizontal", 624, 264, 95, 6, "Vodorovné šrafovanie obdĺžnikov a elíps"),
            RadioButton("Vertical", 624, 312, 75, 7, "Zvislé šrafovanie obdĺžnikov a elíps"),
            RadioButton("Cross", 728, 352, 59, 8, "Mriežka v obdĺžnikoch a elipsách"),
            RadioButton("Diagonal", 624, 360, 82, 9, "Šikmé šrafovanie obdĺžnikov a elíps, klesajúce"),
            RadioButton("Diagonal2", 728, 312, 89, 10, "Šikmé šrafovanie obdĺžnikov a elíps, stúpajúce"),
        },
    };
    // Built once, on the first call; the reference stays valid, so a window can keep it.
    return layout;
}

}  // namespace program
