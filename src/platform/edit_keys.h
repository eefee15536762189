#pragma once

#include <QWidget>

#include "program/edit_commands.h"

namespace platform {

// The edit commands' keys, bound on the window so that they win over a control's own use of the
// same keys, wherever the keyboard focus is.
void BindEditKeys(QWidget& window, program::TEditCommands& commands);

}  // namespace platform
