#include "platform/focus_ring_style.h"

#include <QPainter>
#include <QStyleOption>

namespace platform {

namespace {

void DrawRing(const QStyleOption& option, QPainter& painter) {
    painter.save();
    painter.setPen(QPen(option.palette.color(QPalette::WindowText), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    painter.restore();
}

bool ShowsKeyboardFocus(const QStyleOption& option) {
    return (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
}

}  // namespace

void TFocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameFocusRect) return DrawRing(*option, *painter);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TFocusRingStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && ShowsKeyboardFocus(*option)) DrawRing(*option, *painter);
}

void TFocusRingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                         const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_Slider && ShowsKeyboardFocus(*option)) DrawRing(*option, *painter);
}

}  // namespace platform
