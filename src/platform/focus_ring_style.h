#pragma once

#include <QProxyStyle>

class QPainter;
class QPalette;
class QRect;

namespace platform {

// The ring that shows the keyboard's focus, just inside `rect`, in the text colour of `palette`.
void DrawFocusRing(QPainter& painter, const QRect& rect, const QPalette& palette);

// The application's style as it is, but for where the keyboard's focus is shown: the focus
// ring, two pixels wide in the control's text colour, which reads against the window's cream and every
// control's face, where the style would draw a faint one. On push buttons and the track bar it
// goes round the whole control, once the keyboard has been used, as the style shows their focus.
class TFocusRingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const override;
};

}  // namespace platform
