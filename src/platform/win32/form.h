#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/win32/control.h"
#include "program/events.h"
#include "program/focus_order.h"
#include "program/layout.h"

namespace win32 {

// The program's top-level window. It owns its controls, hands them the notifications Windows
// sends it, keeps the keyboard focus order itself (Tab, and the radio buttons' arrows), and
// places everything at the layout's pixels times the monitor's scale.
class TForm : public program::TObject {
public:
    TForm();
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    HWND Handle() const { return handle_; }
    program::TNotifyEvent OnCreate;
    std::optional<program::TEventSlot> Event(std::string_view name) override;

    // Caption, client size, colour and font; the controls are made after it.
    void Apply(const program::TFormDescription& description);
    // Takes `control` for the life of the window and places it as `description` says.
    template <class Control>
    Control& Add(std::unique_ptr<Control> control, const program::TControlDescription& description) {
        Control& added = *control;
        controls_.push_back(std::move(control));
        placed_.emplace_back(&added, description);
        Place(added, description);
        added.Apply(description);
        return added;
    }
    void SetFocusOrder(std::vector<TControl*> order) { focusOrder_ = std::move(order); }
    // Moves the focus from `from` to the next control that way that can take it, wrapping.
    void FocusNeighbour(const TControl* from, program::TFocusDirection direction, bool tabStopsOnly);

    // How many device pixels a layout pixel is on the window's monitor.
    double Scale() const { return dpi_ / 96.0; }
    UINT Dpi() const { return dpi_; }
    int Scaled(int pixels) const;
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }
    COLORREF Color() const { return color_; }
    // The font of a control with no font of its own.
    const program::TFontDescription& Font() const { return font_; }
    // `font` as made for the window's scale, its face condensed to `stretch` per cent; by default
    // as far as the window's face is condensed.
    HFONT FontHandle(const program::TFontDescription& font, std::optional<int> stretch = std::nullopt);
    // Condenses the window's face for every control that shows it.
    void CondenseFace(int stretch);

    // Runs for the commands of the window's own accelerator keys.
    std::function<void(int command)> OnAccelerator;
    // Shows the window with the focus on its first tab stop.
    void Show(int how);
    // Handles a message meant for one of the window's controls before it is dispatched: Tab,
    // Shift+Tab and the accelerators. True when it was handled.
    bool PreTranslate(MSG& message, HACCEL accelerators);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void Place(TControl& control, const program::TControlDescription& description);
    void GiveFont(TControl& control, const program::TControlDescription& description);
    void Rescale(UINT dpi);
    // The window's outer size for the layout's client area at this scale.
    SIZE FrameSize() const;
    void ReplaceEverything();

    HWND handle_ = nullptr;
    UINT dpi_ = 96;
    program::TFontDescription font_{};
    COLORREF color_ = 0;
    HBRUSH brush_ = nullptr;
    int clientWidth_ = 0, clientHeight_ = 0;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<std::pair<TControl*, program::TControlDescription>> placed_;
    std::vector<TControl*> focusOrder_;
    struct TFont {
        program::TFontDescription Description;
        int Average;  // the average character width asked of GDI; 0: the face's own
        HFONT Handle;
    };
    // The face's own average character width in device pixels, `font` unstretched.
    int NaturalAverage(const program::TFontDescription& font);
    std::vector<TFont> fonts_;
    std::vector<std::pair<program::TFontDescription, int>> naturalAverages_;
    int faceStretch_ = 100;
    HWND focused_ = nullptr;  // the control that had the focus when the window was last left
};

}  // namespace win32
