#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/caption_fit.h"
#include "platform/form.h"
#include "platform/layout.h"
#include "program/published.h"

namespace platform {

// Builds a window from its layout: creates each control on `window`, stores it in the rules'
// field of its name, applies its settings, and only then binds the handlers by name, so that
// nothing the layout sets fires a handler. A name that does not resolve throws TLayoutError.
template <class Rules>
void ReadLayout(TForm& window, Rules& rules, const program::TPublished<Rules>& published, const TFormDescription& description) {
    ApplyFormProperties(window, description);
    std::vector<std::pair<int, QWidget*>> tabOrder;
    std::vector<std::pair<TObject*, const TControlDescription*>> sources;
    for (const TControlDescription& control : description.Controls) {
        QWidget* widget = CreateControl(control, window);
        widget->setObjectName(QString::fromUtf8(control.Name));
        auto* object = dynamic_cast<TObject*>(widget);
        program::AssignField(rules, published, control, object);
        ApplyProperties(*widget, control);
        if (control.TabOrder >= 0) tabOrder.emplace_back(control.TabOrder, widget);
        sources.emplace_back(object, &control);
    }
    program::CheckEveryFieldAssigned(published, description);
    CondenseToFitCaptions(window);

    std::sort(tabOrder.begin(), tabOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QWidget*> focusOrder;
    for (const auto& [order, widget] : tabOrder) focusOrder.push_back(widget);
    window.SetFocusOrder(std::move(focusOrder));

    program::BindEvents(rules, published, window, description.Name, description.Events);
    for (const auto& [source, control] : sources) program::BindEvents(rules, published, *source, control->Name, control->Events);
}

}  // namespace platform
