#pragma once

#include <utility>
#include <vector>

#include "platform/caption_fit.h"
#include "platform/form.h"
#include "platform/layout.h"
#include "program/published.h"

namespace platform {

// Builds a window from its layout on `window`, its controls stored in the rules' fields (see
// program::ReadLayout); the captions' face is condensed as far as they need.
template <class Rules>
void ReadLayout(TForm& window, Rules& rules, const program::TPublished<Rules>& published, const TFormDescription& description) {
    ApplyFormProperties(window, description);
    program::ReadLayout<Rules, QWidget>(
        rules, published, description, window,
        [&](const TControlDescription& control) {
            QWidget* widget = CreateControl(control, window);
            widget->setObjectName(QString::fromUtf8(control.Name));
            ApplyProperties(*widget, control);
            return std::pair{widget, dynamic_cast<TObject*>(widget)};
        },
        [&](std::vector<QWidget*> focusOrder) {
            CondenseToFitCaptions(window);
            window.SetFocusOrder(std::move(focusOrder));
        });
}

}  // namespace platform
