#pragma once

#include <QByteArray>

namespace clipboard {

// What an owner sent for a paste: the bytes of the first of the asked-for types it offers.
struct TSelection {
    int TypeIndex = -1;  // into the types asked for; -1 when nothing came
    QByteArray Bytes;
};

}  // namespace clipboard
