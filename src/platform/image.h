#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include "drawing/bitmap.h"
#include "drawing/canvas.h"
#include "drawing/screen_damage.h"
#include "platform/events.h"

namespace platform {

// Shows a picture at its top-left corner, one pixel per screen pixel, and reports the mouse.
// The picture and its canvas come into being at the canvas's first use, at the control's size
// then; from there on nothing resizes the picture.
class TImage : public QWidget, public TEventSource {
public:
    explicit TImage(QWidget* parent);

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    std::optional<TEventSlot> Event(std::string_view name) override;

    drawing::TCanvas& Canvas();
    const drawing::TBitmap& Picture() const { return picture_; }
    drawing::TBitmap& Picture() { return picture_; }
    // A copy of `part` of the picture as Qt reads it, every pixel opaque: the surface keeps its
    // top byte clear, and a compositor would take that for transparency.
    QImage OpaquePicture(const QRect& part) const;
    QImage OpaquePicture() const { return OpaquePicture(QRect(0, 0, picture_.Width(), picture_.Height())); }

    // Told of everything the canvas paints.
    std::function<void(const drawing::TDirtyRows& changed)> OnPictureChanged;
    // Schedules the repaint of the pixels in `changed` that differ from what the screen shows;
    // for pixels changed behind the canvas's back too.
    void ShowChanged(const drawing::TRect& changed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ReleaseLostButtons(const QMouseEvent& event);
    void ScheduleShow();
    // Asks Qt to repaint what changed since the screen was last told.
    void ShowDamage();
    // Runs `deliver`, which hands a mouse event to the handlers, then shows what they changed.
    template <class Deliver>
    void HandleMouse(Deliver&& deliver);
    bool CopyToScreenBuffer(QPainter& painter, const QRegion& region) const;

    drawing::TBitmap picture_;
    std::optional<drawing::TCanvas> canvas_;
    std::optional<drawing::TScreenDamage> damage_;
    bool showScheduled_ = false;
    bool inMouseEvent_ = false;  // whose end shows what changed
    Qt::MouseButtons pressed_;  // buttons pressed here whose release has not arrived yet
};

}  // namespace platform
