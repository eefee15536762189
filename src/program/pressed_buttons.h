#pragma once

#include "program/events.h"

namespace program {

// The mouse buttons pressed on a control whose releases have not come yet. Should the window
// system swallow a release (a grab another window took, say), the first event that shows the
// button up gives it, once, so that no drag outlives its button.
class TPressedButtons {
public:
    void Pressed(TMouseButton button) { pressed_ |= FlagOf(button); }
    // True when the button was pressed here: its release is the control's to give.
    bool Released(TMouseButton button) {
        const bool was = pressed_ & FlagOf(button);
        pressed_ &= TShiftState(~FlagOf(button));
        return was;
    }
    bool Any() const { return pressed_ != 0; }
    // Forgets each button pressed here that `held` (an event's ssLeft … ssExtra2) shows up, and
    // hands it to `release`.
    template <class Release>
    void ReleaseLost(TShiftState held, Release release) {
        for (const TMouseButton button : {mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2})
            if ((pressed_ & FlagOf(button)) && !(held & FlagOf(button)) && Released(button)) release(button);
    }

    // The shift state's flag of a button.
    static constexpr TShiftState FlagOf(TMouseButton button) {
        switch (button) {
            case mbLeft: return ssLeft;
            case mbRight: return ssRight;
            case mbMiddle: return ssMiddle;
            case mbExtra1: return ssExtra1;
            case mbExtra2: return ssExtra2;
        }
        return 0;
    }

private:
    TShiftState pressed_ = 0;
};

}  // namespace program
