#pragma once

#include "platform/win32/form.h"
#include "program/kreslenie.h"

namespace win32 {

// Builds the window from its layout: makes each control on `form`, stores it in the rules'
// field of its name, applies its settings, and only then binds the handlers by name, so that
// nothing the layout sets fires a handler. A name that does not resolve throws TLayoutError.
void ReadLayout(TForm& form, program::TKreslenie& rules, const program::TFormDescription& description);

}  // namespace win32
