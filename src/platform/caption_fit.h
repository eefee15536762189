#pragma once

#include <QRect>

class QAbstractButton;
class QWidget;

namespace platform {

// Where a button draws its caption: the room its style leaves for it, and whether the caption
// is centred there or starts at its left.
struct TCaptionRoom {
    QRect Room;
    bool Centred;
};
TCaptionRoom CaptionRoomOf(const QAbstractButton& button);

// Condenses the window's face once, as far as its captions need (program::StretchToFit).
void CondenseToFitCaptions(QWidget& form);

}  // namespace platform
