#pragma once

namespace platform {

// The bell a failed paste or a refused key rings: the display's own on X; on Wayland, where Qt
// 6.4 rings nothing, the desktop's event sound "bell", as GTK programs play it (through
// libcanberra, to the desktop's sound server).
void RingBell();

}  // namespace platform
