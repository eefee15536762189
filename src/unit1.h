#pragma once

#include <memory>

#include "drawing/bitmap.h"
#include "platform/button.h"
#include "platform/color_list_box.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/layout.h"
#include "platform/radio_button.h"
#include "platform/speed_button.h"
#include "platform/track_bar.h"

class TEditCommands;

enum TRezim { REPERO = 0, RECIARA = 1, REOBDLZNIK = 2, REELIPSA = 3 };

using platform::TObject;
using platform::TMouseButton;
using platform::TShiftState;

// The main window: a drawing area and the tools beside it.
class TKreslenie : public platform::TForm {
public:
    explicit TKreslenie(const platform::TFormDescription& layout = Layout());

    platform::TButton* Button1 = nullptr;
    platform::TColorListBox* ColorListBox1 = nullptr;
    platform::TColorListBox* ColorListBox2 = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TLabel* FARBA = nullptr;
    platform::TSpeedButton* Pero = nullptr;
    platform::TSpeedButton* Obdlznik = nullptr;
    platform::TSpeedButton* Ciara = nullptr;
    platform::TSpeedButton* Elipsa = nullptr;
    platform::TRadioButton* Horizontal = nullptr;
    platform::TRadioButton* Cross = nullptr;
    platform::TRadioButton* Diagonal = nullptr;
    platform::TRadioButton* Diagonal2 = nullptr;
    platform::TRadioButton* Vertical = nullptr;
    platform::TRadioButton* Solid = nullptr;
    platform::TTrackBar* TrackBar1 = nullptr;
    platform::TButton* zmaz = nullptr;
    platform::TImage* Image1 = nullptr;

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

    // The window's layout, as built into the program.
    static const platform::TFormDescription& Layout();

protected:
    void LoadLayout() override;

private:
    void ClearSurface();
    // Label1 shows the track bar's position as plain decimal text.
    void ShowPenWidth();

    const platform::TFormDescription& layout_;
    TEditCommands* edit_ = nullptr;  // owned by the window, as its Qt child
};

extern TKreslenie* Kreslenie;

// The drawing state, shared by the mouse handlers and the tool controls.
extern bool KRESLIM;
extern TRezim REZIM;
extern int X0, Y0;
extern std::unique_ptr<drawing::TBitmap> BMP;
