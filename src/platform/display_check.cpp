#include "platform/display_check.h"

#include <algorithm>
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

void SayHeld() {
    for (const THeldMessage& message : heldMessages) {
        const QMessageLogContext context(message.File, message.Line, message.Function, message.Category);
        qt_message_output(message.Type, context, message.Text);
    }
    heldMessages.clear();
}

// The platforms Qt said it could not start, in the order it tried them: its messages name each
// as `the Qt platform plugin "name"`.
std::vector<std::string> FailedPlatforms() {
    static const QString kNamed = QStringLiteral("Qt platform plugin \"");
    std::vector<std::string> failed;
    for (const THeldMessage& message : heldMessages) {
        const qsizetype from = message.Text.indexOf(kNamed);
        const qsizetype to = from < 0 ? -1 : message.Text.indexOf(QLatin1Char('"'), from + kNamed.size());
        if (to < 0) continue;
        const std::string name = message.Text.mid(from + kNamed.size(), to - from - kNamed.size()).toStdString();
        if (std::find(failed.begin(), failed.end(), name) == failed.end()) failed.push_back(name);
    }
    return failed;
}

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// What a person can look at for one platform that would not start.
std::string WhyNotStarted(const std::string& platform) {
    if (platform == "xcb") {
        const std::string display = Variable("DISPLAY");
        if (display.empty()) return "no X display to open: DISPLAY is not set (start the program from a desktop session)";
        return "cannot open X display \"" + display + "\": check that an X server is running there and that DISPLAY names it";
    }
    if (platform.starts_with("wayland")) {
        const std::string display = Variable("WAYLAND_DISPLAY");
        return "cannot open Wayland display \"" + (display.empty() ? std::string("wayland-0") : display) +
               "\": check that the compositor is running and that WAYLAND_DISPLAY names it";
    }
    return "Qt has no platform \"" + platform + "\" it can start here: check QT_QPA_PLATFORM";
}

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // Qt's own reasons go out as Qt says them; its last word, which advises reinstalling the
    // program, gives way to what failed.
    const std::vector<std::string> failed = FailedPlatforms();
    SayHeld();
    std::string reason = failed.empty() ? std::string("no platform could be started") : WhyNotStarted(failed.front());
    for (std::size_t index = 1; index < failed.size(); ++index) reason += "; " + WhyNotStarted(failed[index]);
    std::fprintf(stderr, "kreslenie: %s\n", reason.c_str());
    std::fflush(stderr);
    _exit(1);  // no abort, no core dump: the program simply could not start here
}

}  // namespace

TDisplayCheck::TDisplayCheck() { previousHandler = qInstallMessageHandler(HoldOrFail); }

TDisplayCheck::~TDisplayCheck() { Reached(); }

void TDisplayCheck::Reached() {
    if (reached_) return;
    reached_ = true;
    qInstallMessageHandler(previousHandler);
    SayHeld();
}

}  // namespace platform
