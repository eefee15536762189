/*
 * Turns a form description into live Win32 controls. The shared reader is handed two callbacks:
 * one looks up a control's class name in a table of factory functions and makes the control, the
 * other takes the focus order and, before passing it on, narrows the form's face if button
 * captions would be cut off.
 */
#include "platform/win32/layout.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/buttons.h"
#include "platform/win32/color_list_box.h"
#include "platform/win32/image.h"
#include "platform/win32/label.h"
#include "platform/win32/track_bar.h"
#include "program/caption_fit.h"

namespace win32 {

namespace {

using TMade = std::pair<TControl*, program::TObject*>;

// The form owns the new control; the pair holds two plain pointers to that one object, seen
// through its two bases, which may differ in address.
template <class Control>
TMade Make(TForm& form, const program::TControlDescription& description) {
    Control& control = form.Add(std::make_unique<Control>(form), description);
    return {&control, &control};
}

// The drawing area's picture is made at the size the layout gives it.
template <>
TMade Make<TImage>(TForm& form, const program::TControlDescription& description) {
    TImage& image = form.Add(std::make_unique<TImage>(form, description.Width, description.Height), description);
    return {&image, &image};
}

// The keys are the class names as the layout spells them, so a new kind of control needs a row
// here before a layout can name it.
const std::map<std::string, TMade (*)(TForm&, const program::TControlDescription&)> kControlClasses{
    {"TImage", Make<TImage>},         {"TButton", Make<TButton>},
    {"TSpeedButton", Make<TSpeedButton>}, {"TRadioButton", Make<TRadioButton>},
    {"TColorListBox", Make<TColorListBox>}, {"TTrackBar", Make<TTrackBar>},
    {"TLabel", Make<TLabel>},
};

// A face standing in for the layout's may be wider: the window's face is condensed once, as far
// as every caption drawn in it needs.
void CondenseToFitCaptions(TForm& form) {
    std::vector<const TButtonBase*> captions;
    for (const auto& control : form.Controls())
        if (const auto* button = dynamic_cast<const TButtonBase*>(control.get());
            button && GetWindowTextLengthW(button->Handle()) > 0 && std::strcmp(button->Font().Name, form.Font().Name) == 0)
            captions.push_back(button);
    // One device context serves all the measuring; stretches that GDI makes one font are measured
    // once.
    HDC dc = GetDC(form.Handle());
    std::map<std::pair<const TButtonBase*, HFONT>, double> shares;
    // StretchToFit calls this once per stretch it tries and gets the share of the tightest
    // caption. If that is 1.25 at 100, the next try is floor(100 / 1.25) = 80, and 80 is kept if
    // the share there is at most 1. With no captions the share stays 0 and the stretch stays 100.
    const int stretch = program::StretchToFit([&](int each) {
        double widest = 0;
        for (const TButtonBase* button : captions) {
            HFONT font = form.FontHandle(button->Font(), each);
            // The key holds the font handle, not the stretch, so two stretches that yield the same
            // handle share one measurement per button.
            const auto [share, unmeasured] = shares.try_emplace({button, font});
            if (unmeasured) share->second = button->CaptionShare(dc, font);
            widest = std::max(widest, share->second);
        }
        return widest;
    });
    ReleaseDC(form.Handle(), dc);
    // At 100 everything fits already and the face is left alone.
    if (stretch != 100) form.CondenseFace(stretch);
}

}  // namespace

void ReadLayout(TForm& form, program::TKreslenie& rules, const program::TFormDescription& description) {
    form.Apply(description);
    program::ReadLayout<program::TKreslenie, TControl>(
        rules, program::TKreslenie::Published(), description, form,
        [&](const program::TControlDescription& control) {
            const auto found = kControlClasses.find(control.Class);
            // An unknown class stops the build with an exception, which wWinMain reports in a
            // message box.
            if (found == kControlClasses.end()) throw program::TLayoutError(std::string("the layout names an unknown control class ") + control.Class);
            return found->second(form, control);
        },
        [&](std::vector<TControl*> focusOrder) {
            CondenseToFitCaptions(form);
            form.SetFocusOrder(std::move(focusOrder));
        });
}

}  // namespace win32
