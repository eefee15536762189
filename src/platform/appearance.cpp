#include "platform/appearance.h"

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

}  // namespace platform
