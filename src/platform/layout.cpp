/*
 * Builds the Qt controls a layout describes and gives them, and their form, the described
 * settings. CreateControl looks the class name up in a table of maker functions and only
 * constructs the control. ApplyProperties then sets what every control has and finds the kind's
 * own settings by casting, so a setting that does not fit the control's kind is ignored.
 */
#include "platform/layout.h"

#include <functional>
#include <map>

#include "platform/button.h"
#include "platform/color_list_box.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/radio_button.h"
#include "platform/speed_button.h"
#include "platform/track_bar.h"

namespace platform {

namespace {

template <class Control>
QWidget* Make(QWidget& parent, const TControlDescription&) {
    return new Control(&parent);
}

// The drawing area's picture is made at the size the layout gives it.
template <>
QWidget* Make<TImage>(QWidget& parent, const TControlDescription& description) {
    return new TImage(&parent, QSize(description.Width, description.Height));
}

// A class missing from this table makes CreateControl throw. Make<TImage> has to be specialised
// above it, since naming it here would otherwise instantiate the general template.
const std::map<std::string, QWidget* (*)(QWidget&, const TControlDescription&)> kControlClasses{
    {"TImage", Make<TImage>},         {"TButton", Make<TButton>},
    {"TSpeedButton", Make<TSpeedButton>}, {"TRadioButton", Make<TRadioButton>},
    {"TColorListBox", Make<TColorListBox>}, {"TTrackBar", Make<TTrackBar>},
    {"TLabel", Make<TLabel>},
};

// A null caption becomes empty text, because SetCaption takes a string_view, which must not be
// built from a null pointer.
const char* CaptionOf(const TControlDescription& description) { return description.Caption ? description.Caption : ""; }

}  // namespace

QWidget* CreateControl(const TControlDescription& description, QWidget& parent) {
    const auto found = kControlClasses.find(description.Class);
    if (found == kControlClasses.end()) throw TLayoutError(std::string("the layout names an unknown control class ") + description.Class);
    return found->second(parent, description);
}

void ApplyProperties(QWidget& control, const TControlDescription& description) {
    control.setGeometry(description.Left, description.Top, description.Width, description.Height);
    if (description.Font) ApplyFont(control, *description.Font);
    if (description.Color) ApplyBackground(control, *description.Color);
    // Runs only when the layout gives both font and colour, and after both are applied.
    if (description.Font && description.Color) KeepLegible(control);
    // A negative TabOrder refuses the focus altogether, from clicks as well as Tab; zero and above
    // keep the policy the control already has.
    if (description.TabOrder < 0) control.setFocusPolicy(Qt::NoFocus);
    if (description.AccessibleName) control.setAccessibleName(QString::fromUtf8(description.AccessibleName));
    if (description.AccessibleDescription) control.setAccessibleDescription(QString::fromUtf8(description.AccessibleDescription));

    if (auto* button = qobject_cast<QAbstractButton*>(&control)) button->setText(QString::fromUtf8(CaptionOf(description)));
    if (auto* speedButton = dynamic_cast<TSpeedButton*>(&control)) {
        speedButton->SetGroupIndex(description.GroupIndex);
        speedButton->SetDown(description.Down);
    }
    // setChecked emits no clicked signal, so the initial check does not fire OnClick.
    if (auto* radio = dynamic_cast<TRadioButton*>(&control)) radio->setChecked(description.Checked);
    if (auto* label = dynamic_cast<TLabel*>(&control)) {
        label->SetCaption(CaptionOf(description));
        // With AutoSize on, this replaces the Width and Height set above by the caption's own
        // size, so it comes after the geometry and the caption.
        label->SetAutoSize(description.AutoSize);
    }
    if (auto* trackBar = dynamic_cast<TTrackBar*>(&control)) {
        // The layout's Min and Max are in place before Position is given.
        trackBar->SetRange(description.Min, description.Max);
        trackBar->SetPosition(description.Position);
    }
    if (auto* list = dynamic_cast<TColorListBox*>(&control)) list->SetItemIndex(description.ItemIndex);
}

void ApplyFormProperties(QWidget& form, const TFormDescription& description) {
    form.setObjectName(QString::fromUtf8(description.Name));
    form.setWindowTitle(QString::fromUtf8(description.Caption));
    // Qt's geometry leaves out the window frame, so the client size goes in unchanged.
    form.setGeometry(description.Left, description.Top, description.ClientWidth, description.ClientHeight);
    ApplyLightFaces(form);
    ApplyFont(form, description.Font);
    ApplyBackground(form, description.Color);
    if (description.AccessibleDescription) form.setAccessibleDescription(QString::fromUtf8(description.AccessibleDescription));
}

}  // namespace platform
