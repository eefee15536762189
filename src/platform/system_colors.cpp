#include "platform/system_colors.h"

#include <array>

#include <QGuiApplication>
#include <QPalette>

namespace platform {

namespace {

struct TElementRole {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// Each screen element the colour lists name, by the palette role that plays its part in Qt.
// Indices the lists never name (25) fall back to the window text colour.
constexpr std::array<TElementRole, 31> kElementRoles{{
    {QPalette::Active, QPalette::Mid},               // 0 scroll bar
    {QPalette::Active, QPalette::Dark},              // 1 desktop background
    {QPalette::Active, QPalette::Highlight},         // 2 active caption
    {QPalette::Inactive, QPalette::Window},          // 3 inactive caption
    {QPalette::Active, QPalette::Window},            // 4 menu
    {QPalette::Active, QPalette::Base},              // 5 window
    {QPalette::Active, QPalette::Shadow},            // 6 window frame
    {QPalette::Active, QPalette::WindowText},        // 7 menu text
    {QPalette::Active, QPalette::Text},              // 8 window text
    {QPalette::Active, QPalette::HighlightedText},   // 9 caption text
    {QPalette::Active, QPalette::Window},            // 10 active border
    {QPalette::Inactive, QPalette::Window},          // 11 inactive border
    {QPalette::Active, QPalette::Dark},              // 12 application workspace
    {QPalette::Active, QPalette::Highlight},         // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},   // 14 highlight text
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Dark},              // 16 button shadow
    {QPalette::Disabled, QPalette::Text},            // 17 grey text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Inactive, QPalette::WindowText},      // 19 inactive caption text
    {QPalette::Active, QPalette::Light},             // 20 button highlight
    {QPalette::Active, QPalette::Shadow},            // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},       // 23 info text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 info background
    {QPalette::Active, QPalette::Text},              // 25 (unused)
    {QPalette::Active, QPalette::Link},              // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},         // 27 gradient of the active caption
    {QPalette::Inactive, QPalette::Highlight},       // 28 gradient of the inactive caption
    {QPalette::Active, QPalette::Highlight},         // 29 highlighted menu item
    {QPalette::Active, QPalette::Window},            // 30 menu bar
}};

}  // namespace

drawing::TColor ToTColor(const QColor& color) {
    return drawing::RGBToColor(std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue()));
}

drawing::TColor SystemColor(int screenElement) {
    const TElementRole role = screenElement >= 0 && screenElement < int(kElementRoles.size())
                                  ? kElementRoles[std::size_t(screenElement)]
                                  : TElementRole{QPalette::Active, QPalette::Text};
    return ToTColor(QGuiApplication::palette().color(role.Group, role.Role));
}

QColor ToQColor(drawing::TColor color) {
    const drawing::TPixel pixel = drawing::ColorToPixel(color, SystemColor);
    return QColor::fromRgb(QRgb(pixel | 0xFF000000u));
}

}  // namespace platform
