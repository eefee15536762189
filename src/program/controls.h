#pragma once

#include <string_view>

#include "drawing/color.h"
#include "drawing/picture.h"
#include "program/events.h"

namespace program {

// The controls as the window's rules see them: what a handler asks of each, and nothing of how
// a platform makes or shows it. Push buttons, tools and patterns are told apart by identity.
class TButton : public TObject {};
class TSpeedButton : public TObject {};
class TRadioButton : public TObject {};

class TLabel : public TObject {
public:
    // One line of UTF-8 text.
    virtual void SetCaption(std::string_view caption) = 0;
};

class TTrackBar : public TObject {
public:
    virtual int Position() const = 0;
};

class TColorListBox : public TObject {
public:
    // The selected row's colour, as the row names it (a system colour stays one).
    virtual drawing::TColor Selected() const = 0;
};

// The drawing area: its picture, which it shows and whose changes it sends to the screen.
class TImage : public TObject {
public:
    virtual drawing::TPicture& Picture() = 0;
    drawing::TCanvas& Canvas() { return Picture().Canvas(); }
};

}  // namespace program
