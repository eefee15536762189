#include "platform/appearance.h"

#include <QFont>
#include <QPalette>

#include "platform/system_colors.h"

namespace platform {

void ApplyFont(QWidget& widget, const TFontDescription& description) {
    QFont font(QString::fromUtf8(description.Name));
    font.setPixelSize(description.Height);
    font.setBold(description.Bold);
    widget.setFont(font);

    QPalette palette = widget.palette();
    const QColor text = ToQColor(description.Color);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::All, role, text);
    widget.setPalette(palette);
}

void ApplyBackground(QWidget& widget, drawing::TColor color) {
    QPalette palette = widget.palette();
    const QColor background = ToQColor(color);
    palette.setColor(QPalette::All, QPalette::Window, background);
    palette.setColor(QPalette::All, QPalette::Button, background);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

}  // namespace platform
