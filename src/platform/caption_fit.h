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

// A face standing in for the one a layout was made with may be wider than it, and cut the
// captions off. Condenses the window's face once, just as far as every caption drawn in it
// needs to fit, and never below 60 % so that it stays the face it is.
void CondenseToFitCaptions(QWidget& form);

}  // namespace platform
