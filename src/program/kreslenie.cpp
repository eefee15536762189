/*
 * Turns mouse presses, moves and releases on Image1 into strokes and shapes on its canvas. A press
 * sets KRESLIM and, depending on the tool in REZIM, either places the pen or saves the picture in
 * BMP; moves draw while KRESLIM holds, and a release closes the step. The other controls change
 * REZIM or the canvas's pen and brush, which later drawing picks up. LayoutRead has to run before
 * FormCreate, since it creates edit_.
 */
#include "program/kreslenie.h"

#include <string>

bool KRESLIM = false;
// Has to agree with the layout, where Pero starts down.
TRezim REZIM = REPERO;
int X0 = 0, Y0 = 0;
std::unique_ptr<drawing::TBitmap> BMP;

namespace program {

// The name becomes both a string and a member pointer, so the layout has to spell it exactly as
// the member is spelled.
#define KRESLENIE_FIELD(name) TPublished<TKreslenie>::Field(#name, &TKreslenie::name)
#define KRESLENIE_HANDLER(name) TPublished<TKreslenie>::TMethod{#name, &TKreslenie::name}

const TPublished<TKreslenie>& TKreslenie::Published() {
    static const TPublished<TKreslenie> published{
        {KRESLENIE_FIELD(Button1), KRESLENIE_FIELD(ColorListBox1), KRESLENIE_FIELD(ColorListBox2),
         KRESLENIE_FIELD(Label1), KRESLENIE_FIELD(FARBA), KRESLENIE_FIELD(Pero), KRESLENIE_FIELD(Obdlznik),
         KRESLENIE_FIELD(Ciara), KRESLENIE_FIELD(Elipsa), KRESLENIE_FIELD(Horizontal), KRESLENIE_FIELD(Cross),
         KRESLENIE_FIELD(Diagonal), KRESLENIE_FIELD(Diagonal2), KRESLENIE_FIELD(Vertical), KRESLENIE_FIELD(Solid),
         KRESLENIE_FIELD(TrackBar1), KRESLENIE_FIELD(zmaz), KRESLENIE_FIELD(Image1)},
        {KRESLENIE_HANDLER(Button1MouseDown), KRESLENIE_HANDLER(ColorListBox1Click),
         KRESLENIE_HANDLER(ColorListBox2Click), KRESLENIE_HANDLER(FormCreate), KRESLENIE_HANDLER(Image1MouseDown),
         KRESLENIE_HANDLER(Image1MouseMove), KRESLENIE_HANDLER(Image1MouseUp), KRESLENIE_HANDLER(PeroClick),
         KRESLENIE_HANDLER(SolidClick), KRESLENIE_HANDLER(TrackBar1Change), KRESLENIE_HANDLER(TrackBar1MouseUp),
         KRESLENIE_HANDLER(zmazClick)},
    };
    return published;
}

#undef KRESLENIE_FIELD
#undef KRESLENIE_HANDLER

void TKreslenie::LayoutRead(TClipboard& clipboard) {
    // The lambda reads KRESLIM at the time it is called, so the edit commands can ask whether a
    // stroke is under way.
    edit_ = std::make_unique<TEditCommands>(Image1->Picture(), [] { return KRESLIM; }, clipboard);
}

// The whole surface turns white whatever the window's size and the brush's style, and the
// user's fill colour and pattern survive it.
void TKreslenie::ClearSurface() {
    drawing::TCanvas& canvas = Image1->Canvas();
    const drawing::TBrush brush = canvas.Brush;
    canvas.Brush = {drawing::clWhite, drawing::bsSolid};
    canvas.FillRect(Image1->Picture().Bitmap().Bounds());
    canvas.Brush = brush;
}

void TKreslenie::FormCreate(TObject*) {
    // Set before ClearSurface, which puts back the brush it finds, so shapes fill white at first.
    Image1->Canvas().Brush.Color = drawing::clWhite;
    ClearSurface();
    ShowPenWidth();
    // The pen starts as wide as the track bar says.
    Image1->Canvas().Pen.Width = TrackBar1->Position();
    // Has to exist before the first shape press, which copies the picture into it.
    BMP = std::make_unique<drawing::TBitmap>();
    edit_->BeginHistory();
}

void TKreslenie::Image1MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
    KRESLIM = true;
    if (REZIM == REPERO) {
        Image1->Canvas().MoveTo(X, Y);
    } else {
        // The picture as it was before the shape; each move puts it back to wipe the previous
        // preview.
        BMP->Assign(Image1->Picture().Bitmap());
        X0 = X;
        Y0 = Y;
    }
}

void TKreslenie::Image1MouseMove(TObject*, TShiftState, int X, int Y) {
    if (!KRESLIM) return;
    drawing::TCanvas& canvas = Image1->Canvas();
    switch (REZIM) {
        case REPERO:
            canvas.LineTo(X, Y);
            break;
        case RECIARA:
            // After a press at (10, 10), moves to (50, 40) and then (30, 20) leave just the line
            // from (10, 10) to (30, 20).
            canvas.Draw(0, 0, *BMP);
            // LineTo starts from the pen's position, so the pen goes back to the anchor each time.
            canvas.MoveTo(X0, Y0);
            canvas.LineTo(X, Y);
            break;
        case REOBDLZNIK:
            canvas.Draw(0, 0, *BMP);
            canvas.Rectangle(X0, Y0, X, Y);
            break;
        case REELIPSA:
            canvas.Draw(0, 0, *BMP);
            canvas.Ellipse(X0, Y0, X, Y);
            break;
    }
}

void TKreslenie::Image1MouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    // Cleared first, so edit_'s callback already answers false during EndStep.
    KRESLIM = false;
    edit_->EndStep();
}

void TKreslenie::PeroClick(TObject* Sender) {
    if (Sender == Pero) REZIM = REPERO;
    else if (Sender == Obdlznik) REZIM = REOBDLZNIK;
    else if (Sender == Ciara) REZIM = RECIARA;
    else if (Sender == Elipsa) REZIM = REELIPSA;
}

void TKreslenie::SolidClick(TObject* Sender) {
    drawing::TBrush& brush = Image1->Canvas().Brush;
    if (Sender == Solid) brush.Style = drawing::bsSolid;
    else if (Sender == Horizontal) brush.Style = drawing::bsHorizontal;
    else if (Sender == Vertical) brush.Style = drawing::bsVertical;
    else if (Sender == Cross) brush.Style = drawing::bsCross;
    else if (Sender == Diagonal) brush.Style = drawing::bsFDiagonal;
    else if (Sender == Diagonal2) brush.Style = drawing::bsBDiagonal;
}

void TKreslenie::ColorListBox1Click(TObject*) { Image1->Canvas().Pen.Color = ColorListBox1->Selected(); }

void TKreslenie::ColorListBox2Click(TObject*) { Image1->Canvas().Brush.Color = ColorListBox2->Selected(); }

void TKreslenie::TrackBar1Change(TObject*) {
    Image1->Canvas().Pen.Width = TrackBar1->Position();
    // The label follows every change, keyboard and wheel included.
    ShowPenWidth();
}

void TKreslenie::TrackBar1MouseUp(TObject*, TMouseButton, TShiftState, int, int) { ShowPenWidth(); }

void TKreslenie::ShowPenWidth() { Label1->SetCaption(std::to_string(TrackBar1->Position())); }

void TKreslenie::Button1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    // The eraser is a white pen: tool and width stay as they are, and a click in ColorListBox1
    // sets a colour again.
    Image1->Canvas().Pen.Color = drawing::clWhite;
}

void TKreslenie::zmazClick(TObject*) {
    ClearSurface();
    edit_->EndStep();
}

}  // namespace program
