#include "platform/win32/layout.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/win32/buttons.h"
#include "platform/win32/color_list_box.h"
#include "platform/win32/image.h"
#include "platform/win32/label.h"
#include "platform/win32/track_bar.h"

namespace win32 {

namespace {

using TMade = std::pair<TControl*, program::TObject*>;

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

const std::map<std::string, TMade (*)(TForm&, const program::TControlDescription&)> kControlClasses{
    {"TImage", Make<TImage>},         {"TButton", Make<TButton>},
    {"TSpeedButton", Make<TSpeedButton>}, {"TRadioButton", Make<TRadioButton>},
    {"TColorListBox", Make<TColorListBox>}, {"TTrackBar", Make<TTrackBar>},
    {"TLabel", Make<TLabel>},
};

}  // namespace

void ReadLayout(TForm& form, program::TKreslenie& rules, const program::TFormDescription& description) {
    const auto& published = program::TKreslenie::Published();
    form.Apply(description);
    std::vector<std::pair<int, TControl*>> tabOrder;
    std::vector<std::pair<program::TObject*, const program::TControlDescription*>> sources;
    for (const program::TControlDescription& control : description.Controls) {
        const auto found = kControlClasses.find(control.Class);
        if (found == kControlClasses.end()) throw program::TLayoutError(std::string("the layout names an unknown control class ") + control.Class);
        const auto [made, object] = found->second(form, control);
        program::AssignField(rules, published, control, object);
        if (control.TabOrder >= 0) tabOrder.emplace_back(control.TabOrder, made);
        sources.emplace_back(object, &control);
    }
    program::CheckEveryFieldAssigned(published, description);

    std::sort(tabOrder.begin(), tabOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TControl*> focusOrder;
    for (const auto& [order, control] : tabOrder) focusOrder.push_back(control);
    form.SetFocusOrder(std::move(focusOrder));

    program::BindEvents(rules, published, form, description.Name, description.Events);
    for (const auto& [source, control] : sources) program::BindEvents(rules, published, *source, control->Name, control->Events);
}

}  // namespace win32
