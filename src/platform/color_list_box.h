#pragma once

#include <QListWidget>

#include "drawing/color.h"
#include "platform/events.h"
#include "program/controls.h"

namespace platform {

// An owner-drawn list of the standard, extended and system colours. OnClick fires for every
// change of the selection the user makes, with the mouse or the keyboard, and for a click on
// the row already selected; never for a selection the program sets.
class TColorListBox : public QListWidget, public program::TColorListBox {
public:
    explicit TColorListBox(QWidget* parent);

    TNotifyEvent OnClick;
    std::optional<TEventSlot> Event(std::string_view name) override;

    drawing::TColor Selected() const override;
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int row) { setCurrentRow(row); }

protected:
    // The frame is drawn with a ring in the window's text colour while the list has the focus.
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    template <class Action>
    void AsUser(Action action);

    bool userActing_ = false;
};

// The row's colour, resolved for the screen; stored with each row for the painter.
constexpr int kColorValueRole = Qt::UserRole;

// The rules' TColorListBox as the Qt control it is: on Qt every one is.
inline TColorListBox* Widget(program::TColorListBox* control) { return static_cast<TColorListBox*>(control); }

}  // namespace platform
