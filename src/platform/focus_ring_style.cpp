/*
 * Draws the keyboard focus as a ring, either in place of the base style's focus rectangle or over
 * a finished push button or slider.
 */
#include "platform/focus_ring_style.h"

#include <QPainter>
#include <QStyleOption>

namespace platform {

void DrawFocusRing(QPainter& painter, const QRect& rect, const QPalette& palette) {
    painter.save();
    painter.setPen(QPen(palette.color(QPalette::WindowText), 2));
    painter.setBrush(Qt::NoBrush);
    // The pen's two pixels straddle the path, so it is moved in by one: for a rect from 0 to 10
    // the path runs from 1 to 9 and the ring covers 0 to 2 and 8 to 10.
    painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    painter.restore();
}

namespace {

bool ShowsKeyboardFocus(const QStyleOption& option) {
    // Both flags are needed, so focus alone, without the keyboard change state, brings no ring
    // here.
    return (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
}

}  // namespace

void TFocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameFocusRect) return DrawFocusRing(*painter, option->rect, option->palette);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TFocusRingStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
    // The base style paints first; the other way round its face would cover the ring.
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && ShowsKeyboardFocus(*option)) DrawFocusRing(*painter, option->rect, option->palette);
}

void TFocusRingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                         const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_Slider && ShowsKeyboardFocus(*option)) DrawFocusRing(*painter, option->rect, option->palette);
}

}  // namespace platform
