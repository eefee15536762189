#pragma once

namespace platform {

// Qt 6.4's Wayland reader thread, told to stop while the window's thread has handed it a read
// it has not yet taken, leaves that read pending, and Qt's second reader then waits for it for
// ever: a program whose window had closed was seen never to end. Called as the application
// object goes, this takes one round trip of its own, which cannot finish before Qt's reader has
// taken every read it was handed. Does nothing off Wayland.
void SettleWaylandReads();

}  // namespace platform
