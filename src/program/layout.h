#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include "drawing/color.h"

namespace program {

// A font as the layout gives it: the height is in pixels, the colour that of the text.
struct TFontDescription {
    const char* Name;
    int Height;
    drawing::TColor Color;
    bool Bold;
};

struct TEventBinding {
    const char* Event;
    const char* Handler;
};

// One control of a window's layout. Kind-specific settings are ignored by other kinds.
struct TControlDescription {
    const char* Class;
    const char* Name;
    int Left, Top, Width, Height;
    const char* Caption = nullptr;
    std::optional<TFontDescription> Font = {};  // none: the window's font
    std::optional<drawing::TColor> Color = {};
    bool AutoSize = false;  // labels
    int GroupIndex = 0;     // speed buttons
    bool Down = false;      // speed buttons
    bool Checked = false;   // radio buttons
    int Min = 0, Max = 10, Position = 0;  // track bars
    int ItemIndex = -1;     // colour lists: the row shown selected, no handler run
    int TabOrder = -1;      // -1: takes no focus
    std::vector<TEventBinding> Events = {};
    const char* AccessibleName = nullptr;  // for screen readers; none: the caption
    const char* AccessibleDescription = nullptr;
};

struct TFormDescription {
    const char* Name;
    const char* Caption;
    int Left, Top, ClientWidth, ClientHeight;
    drawing::TColor Color;
    TFontDescription Font;
    const char* AccessibleDescription = nullptr;  // what a screen reader says when the window gets the focus
    std::vector<TEventBinding> Events = {};
    std::vector<TControlDescription> Controls = {};
};

// A layout that names a class, field, event or handler that does not exist.
class TLayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace program
