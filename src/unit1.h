#pragma once

#include "platform/button.h"
#include "platform/color_list_box.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/qt_clipboard.h"
#include "platform/radio_button.h"
#include "platform/speed_button.h"
#include "platform/track_bar.h"
#include "program/kreslenie.h"

using platform::TObject;
using platform::TMouseButton;
using platform::TShiftState;
using platform::Widget;

// The main window on Qt: a Qt window whose rules, fields and handlers are the program's own.
// Widget(field) is a field's control as the Qt control it is.
class TKreslenie : public platform::TForm, public program::TKreslenie {
public:
    explicit TKreslenie(const program::TFormDescription& layout = Layout());

protected:
    void LoadLayout() override;

private:
    const program::TFormDescription& layout_;
    platform::TQtClipboard clipboard_;
};

extern TKreslenie* Kreslenie;
