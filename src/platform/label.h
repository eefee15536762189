#pragma once

#include <QLabel>

#include "platform/events.h"
#include "program/controls.h"

namespace platform {

// Paints its whole rectangle in its colour, then its caption on one line from the top-left
// corner, clipped. With AutoSize on it takes the size of its caption.
class TLabel : public QLabel, public program::TLabel {
public:
    explicit TLabel(QWidget* parent);


    void SetCaption(std::string_view caption) override;
    QString Caption() const { return text(); }
    void SetAutoSize(bool autoSize);

private:
    bool autoSize_ = false;
};

// The rules' TLabel as the Qt control it is: on Qt every one is.
inline TLabel* Widget(program::TLabel* control) { return static_cast<TLabel*>(control); }

}  // namespace platform
