#pragma once

#include <memory>

#include "drawing/bitmap.h"
#include "program/controls.h"
#include "program/edit_commands.h"
#include "program/layout.h"
#include "program/published.h"

enum TRezim { REPERO = 0, RECIARA = 1, REOBDLZNIK = 2, REELIPSA = 3 };

namespace program {

// The main window's rules: its controls as the handlers see them, and the handlers. A platform
// makes the controls from Layout(), stores each in the field of its name, binds the events to
// the handlers the layout names, and then calls LayoutRead.
class TKreslenie {
public:
    TKreslenie() = default;
    TKreslenie(const TKreslenie&) = delete;
    TKreslenie& operator=(const TKreslenie&) = delete;
    virtual ~TKreslenie() = default;

    TButton* Button1 = nullptr;
    TColorListBox* ColorListBox1 = nullptr;
    TColorListBox* ColorListBox2 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* FARBA = nullptr;
    TSpeedButton* Pero = nullptr;
    TSpeedButton* Obdlznik = nullptr;
    TSpeedButton* Ciara = nullptr;
    TSpeedButton* Elipsa = nullptr;
    TRadioButton* Horizontal = nullptr;
    TRadioButton* Cross = nullptr;
    TRadioButton* Diagonal = nullptr;
    TRadioButton* Diagonal2 = nullptr;
    TRadioButton* Vertical = nullptr;
    TRadioButton* Solid = nullptr;
    TTrackBar* TrackBar1 = nullptr;
    TButton* zmaz = nullptr;
    TImage* Image1 = nullptr;

    void Button1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ColorListBox1Click(TObject* Sender);
    void ColorListBox2Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Image1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PeroClick(TObject* Sender);
    void SolidClick(TObject* Sender);
    void TrackBar1Change(TObject* Sender);
    void TrackBar1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void zmazClick(TObject* Sender);

    // The window's layout, as built into the program, and the names it knows the window by.
    static const TFormDescription& Layout();
    static const TPublished<TKreslenie>& Published();

    // Every field holds its control: the window-wide commands act on the drawing area's
    // picture through `clipboard`.
    void LayoutRead(TClipboard& clipboard);
    TEditCommands& EditCommands() { return *edit_; }

private:
    void ClearSurface();
    // Label1 shows the track bar's position as plain decimal text.
    void ShowPenWidth();

    std::unique_ptr<TEditCommands> edit_;
};

}  // namespace program

// The drawing state, shared by the mouse handlers and the tool controls.
extern bool KRESLIM;
extern TRezim REZIM;
extern int X0, Y0;
extern std::unique_ptr<drawing::TBitmap> BMP;
