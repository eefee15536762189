#pragma once

#include <QWidget>

#include "platform/appearance.h"
#include "program/layout.h"

namespace platform {

using program::TControlDescription, program::TEventBinding, program::TFormDescription, program::TLayoutError;

// Makes a control of the class `description` names on `parent`; throws TLayoutError for an
// unknown class.
QWidget* CreateControl(const TControlDescription& description, QWidget& parent);
// Applies geometry, caption, font, colour and the kind's own settings.
void ApplyProperties(QWidget& control, const TControlDescription& description);
void ApplyFormProperties(QWidget& form, const TFormDescription& description);

}  // namespace platform
