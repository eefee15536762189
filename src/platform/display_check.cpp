#include "platform/display_check.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace platform {

namespace {

// The context's strings are Qt's static ones, so holding the pointers is enough.
struct THeldMessage {
    QtMsgType Type;
    const char* File;
    int Line;
    const char* Function;
    const char* Category;
    QString Text;
};

// A message handler is the process's own; so is what it holds until the display is reached.
QtMessageHandler previousHandler = nullptr;
std::vector<THeldMessage> heldMessages;

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    std::fprintf(stderr, "%s\n", NoDisplayMessage());
    std::fflush(stderr);
    _exit(1);  // no abort, no core dump: the program simply could not start here
}

}  // namespace

const char* NoDisplayMessage() {
    static std::string message;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x11 != nullptr && *x11 != '\0') {
        message = std::string("kreslenie: cannot open display \"") + x11 +
                  "\": check that an X server is running there and that DISPLAY names it";
    } else if (wayland != nullptr && *wayland != '\0') {
        message = std::string("kreslenie: cannot open Wayland display \"") + wayland +
                  "\": check that the compositor is running and that WAYLAND_DISPLAY names it";
    } else {
        message = "kreslenie: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set; start it from a desktop session";
    }
    return message.c_str();
}

TDisplayCheck::TDisplayCheck() { previousHandler = qInstallMessageHandler(HoldOrFail); }

TDisplayCheck::~TDisplayCheck() { Reached(); }

void TDisplayCheck::Reached() {
    if (reached_) return;
    reached_ = true;
    qInstallMessageHandler(previousHandler);
    for (const THeldMessage& message : heldMessages) {
        const QMessageLogContext context(message.File, message.Line, message.Function, message.Category);
        qt_message_output(message.Type, context, message.Text);
    }
    heldMessages.clear();
}

}  // namespace platform
