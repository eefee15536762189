#include "platform/appearance.h"

#include <cmath>

#include <QFont>
#include <QPalette>
#include <QPushButton>

#include "platform/system_colors.h"

namespace platform {

void ApplyFont(QWidget& widget, const TFontDescription& description) {
    QFont font(QString::fromUtf8(description.Name));
    font.setPixelSize(description.Height);
    font.setBold(description.Bold);
    // Set, not inherited: a control with its own face keeps its width when the window's changes.
    font.setStretch(QFont::Unstretched);
    // The captions and colour names are plain ASCII, which every face has: no fallback faces to
    // look up for glyphs a face might lack, which costs each face milliseconds at start.
    font.setStyleStrategy(QFont::NoFontMerging);
    widget.setFont(font);

    QPalette palette = widget.palette();
    const QColor text = ToQColor(description.Color);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::All, role, text);
    widget.setPalette(palette);
}

// A push button's background is its face; every other control, the window included, only fills
// around itself, so that the faces of the controls inside keep the style's colour.
void ApplyBackground(QWidget& widget, drawing::TColor color) {
    QPalette palette = widget.palette();
    const QColor background = ToQColor(color);
    palette.setColor(QPalette::All, QPalette::Window, background);
    if (qobject_cast<QPushButton*>(&widget)) palette.setColor(QPalette::All, QPalette::Button, background);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

namespace {

// WCAG's relative luminance and contrast ratio.
double Luminance(const QColor& color) {
    const auto channel = [](double value) { return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(Luminance(a), Luminance(b)), darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// What WCAG asks of text.
constexpr double kLegible = 4.5;

}  // namespace

void KeepLegible(QWidget& widget) {
    QPalette palette = widget.palette();
    const QColor background = palette.color(QPalette::Window), text = palette.color(QPalette::WindowText);
    if (Contrast(text, background) >= kLegible) return;
    const QColor better = Contrast(Qt::black, background) >= Contrast(Qt::white, background) ? QColor(Qt::black) : QColor(Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) palette.setColor(QPalette::All, role, better);
    widget.setPalette(palette);
}

namespace {

// The colours Qt's Fusion style paints with where no desktop scheme is set, built as Qt builds
// them: the style's own palette follows the desktop's scheme, dark ones included.
QPalette LightFaces() {
    const QColor background(239, 239, 239), disabledText(190, 190, 190), highlight(48, 140, 198);
    const QColor light = background.lighter(150), mid = background.darker(130), dark = background.darker(150), shadow = dark.darker(135);
    QPalette faces(Qt::black, background, light, dark, mid, Qt::black, Qt::white);
    faces.setColor(QPalette::Midlight, mid.lighter(110));
    faces.setColor(QPalette::Shadow, shadow);
    faces.setColor(QPalette::BrightText, light);
    faces.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    faces.setColor(QPalette::HighlightedText, Qt::white);
    faces.setColor(QPalette::Link, Qt::blue);
    faces.setColor(QPalette::LinkVisited, Qt::magenta);
    faces.setColor(QPalette::NoRole, Qt::black);
    faces.setColor(QPalette::Active, QPalette::Highlight, highlight);
    faces.setColor(QPalette::Inactive, QPalette::Highlight, highlight);
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) faces.setColor(QPalette::Disabled, role, disabledText);
    faces.setColor(QPalette::Disabled, QPalette::Base, background);
    faces.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    faces.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    faces.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return faces;
}

}  // namespace

// Every role of every group is set in the faces, so nothing of the desktop's palette shows through.
void ApplyLightFaces(QWidget& window) { window.setPalette(LightFaces()); }

QPalette DarkPalette() {
    const QColor window(53, 53, 53), base(36, 36, 36), text(238, 238, 236), disabledText(128, 128, 128), highlight(27, 106, 203);
    QPalette dark(text, window, window.lighter(140), window.darker(160), window.darker(120), text, Qt::white, base, window);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Midlight, window.lighter(120));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Highlight, highlight);
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, disabledText);
    dark.setColor(QPalette::Link, QColor(120, 174, 237));
    dark.setColor(QPalette::LinkVisited, QColor(200, 140, 230));
    dark.setColor(QPalette::NoRole, text);
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) dark.setColor(QPalette::Disabled, role, disabledText);
    dark.setColor(QPalette::Inactive, QPalette::Highlight, window.lighter(150));
    return dark;
}

}  // namespace platform
