#pragma once

#include <windows.h>

#include "platform/win32/clipboard.h"
#include "platform/win32/form.h"
#include "program/kreslenie.h"

namespace win32 {

// The main window on Windows: a Win32 window whose rules, fields and handlers are the
// program's own, with the edit commands on accelerator keys made from the rules' key table.
class TKreslenieWindow : public TForm, public program::TKreslenie {
public:
    TKreslenieWindow();
    ~TKreslenieWindow() override;
    // Shows the window and handles its messages until it closes; returns the exit code.
    int Run(int show);

private:
    TWin32Clipboard clipboard_;
    HACCEL accelerators_ = nullptr;
};

}  // namespace win32
