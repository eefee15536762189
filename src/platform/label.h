#pragma once

#include <QLabel>

#include "platform/events.h"

namespace platform {

// Paints its whole rectangle in its colour, then its caption on one line from the top-left
// corner, clipped. With AutoSize on it takes the size of its caption.
class TLabel : public QLabel, public TEventSource {
public:
    explicit TLabel(QWidget* parent);

    std::optional<TEventSlot> Event(std::string_view) override { return std::nullopt; }

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
    void SetAutoSize(bool autoSize);

private:
    bool autoSize_ = false;
};

}  // namespace platform
