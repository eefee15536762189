#include "platform/bell.h"

#include <canberra.h>

#include <QApplication>

#include "clipboard/wayland_selection.h"

namespace platform {

namespace {

// Made at the first bell, for the rest of the run: its sound server's connection is kept open.
ca_context* SoundContext() {
    static ca_context* const context = [] {
        ca_context* made = nullptr;
        if (ca_context_create(&made) != CA_SUCCESS) return static_cast<ca_context*>(nullptr);
        // PulseAudio's protocol alone, which PipeWire speaks too: canberra would else go on to ALSA,
        // whose configuration costs megabytes to read where no sound server runs.
        ca_context_set_driver(made, "pulse");
        ca_context_change_props(made, CA_PROP_APPLICATION_NAME, "Kreslenie", CA_PROP_APPLICATION_ID, KRESLENIE_APP_ID, nullptr);
        return made;
    }();
    return context;
}

}  // namespace

void RingBell() {
    if (clipboard::QtsWaylandDisplay() == nullptr) return QApplication::beep();
    if (ca_context* context = SoundContext())
        ca_context_play(context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Kreslenie could not do what was asked", nullptr);
}

}  // namespace platform
