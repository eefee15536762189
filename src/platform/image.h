#pragma once

#include <optional>
#include <string_view>

#include <QWidget>

#include "drawing/picture.h"
#include "platform/events.h"
#include "program/controls.h"
#include "program/pressed_buttons.h"

namespace platform {

// Shows its picture at its top-left corner, one surface pixel per logical pixel, and reports
// the mouse. The picture takes the control's size when the control is made, and keeps it.
class TImage : public QWidget, public program::TImage {
public:
    TImage(QWidget* parent, QSize size);

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    std::optional<TEventSlot> Event(std::string_view name) override;

    drawing::TPicture& Picture() override { return picture_; }
    const drawing::TPicture& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Asks Qt to repaint what changed since the screen was last told.
    void ShowDamage();
    void ReleaseLostButtons(const QMouseEvent& event);

    drawing::TPicture picture_;
    program::TPressedButtons pressed_;
};

// The rules' TImage as the Qt control it is: on Qt every one is.
inline TImage* Widget(program::TImage* control) { return static_cast<TImage*>(control); }

}  // namespace platform
