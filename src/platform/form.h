#pragma once

#include <vector>

#include <QWidget>

#include "platform/events.h"
#include "program/focus_order.h"

namespace platform {

using program::TFocusDirection;

// A top-level window. It owns its controls (as their Qt parent) and keeps the keyboard focus
// order itself, so that Tab and the radio buttons' arrow keys follow the layout's order.
class TForm : public QWidget, public program::TObject {
public:
    explicit TForm(QWidget* parent = nullptr);

    // Reads the layout, then runs OnCreate (an exception there is reported, start-up goes on).
    void Create();

    TNotifyEvent OnCreate;
    std::optional<TEventSlot> Event(std::string_view name) override;

    // Controls that can take the focus, in tab order.
    void SetFocusOrder(std::vector<QWidget*> order);
    const std::vector<QWidget*>& FocusOrder() const { return focusOrder_; }
    // The first control in tab order that takes the focus now.
    QWidget* FirstTabStop() const;
    // Moves the focus from `from` to the next control that way that can take it, wrapping.
    void FocusNeighbour(QWidget* from, TFocusDirection direction);

protected:
    virtual void LoadLayout() = 0;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;

private:
    // Where Tab may stop, or any control that takes the focus.
    enum class TStops { TabStops, Focusable };
    QWidget* Neighbour(QWidget* from, TFocusDirection direction, TStops stops) const;
    std::vector<QWidget*> focusOrder_;
};

// A control's own idea of whether Tab stops on it now (a radio button: only when checked).
bool IsTabStop(const QWidget& widget);

}  // namespace platform
