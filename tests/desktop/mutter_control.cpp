// A person's pointer and keyboard on GNOME's compositor, for the real-window tests: one remote
// desktop session of mutter's, with a screen cast of its monitor, held as long as this runs
// (mutter ends a session whose caller leaves). Driven line by line from standard input:
//   move X Y              the pointer to (X, Y) on the monitor
//   burst US X Y X Y …    the pointer through every point, one every US microseconds (0: at once)
//   press B / release B   X button numbers: 1 left, 2 middle, 3 right
//   key NAME down|up      an X keysym name (Control_L, z, Tab …)
// After each command mutter has taken it and this answers "ok"; "ready NODE" first, where NODE
// is the PipeWire node the monitor's pictures come from.   usage: mutter_control MONITOR
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QSocketNotifier>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "evdev_buttons.h"

namespace {

constexpr const char* kRemoteDesktop = "org.gnome.Mutter.RemoteDesktop";
constexpr const char* kScreenCast = "org.gnome.Mutter.ScreenCast";

class TRemoteDesktop : public QObject {
    Q_OBJECT
public:
    bool Start(const QString& monitor) {
        const QDBusReply<QDBusObjectPath> session =
            QDBusInterface(kRemoteDesktop, "/org/gnome/Mutter/RemoteDesktop", kRemoteDesktop).call("CreateSession");
        if (!session.isValid()) return Failed("no remote desktop session: " + session.error().message());
        input_ = std::make_unique<QDBusInterface>(kRemoteDesktop, session.value().path(), "org.gnome.Mutter.RemoteDesktop.Session");
        const QString id = input_->property("SessionId").toString();
        const QDBusReply<QDBusObjectPath> cast = QDBusInterface(kScreenCast, "/org/gnome/Mutter/ScreenCast", kScreenCast)
                                                     .call("CreateSession", QVariantMap{{"remote-desktop-session-id", id}});
        if (!cast.isValid()) return Failed("no screen cast session: " + cast.error().message());
        // The pointer is left out of the pictures, as a screenshot leaves it out.
        const QDBusReply<QDBusObjectPath> stream = QDBusInterface(kScreenCast, cast.value().path(), "org.gnome.Mutter.ScreenCast.Session")
                                                       .call("RecordMonitor", monitor, QVariantMap{{"cursor-mode", 0u}});
        if (!stream.isValid()) return Failed("the monitor is not cast: " + stream.error().message());
        stream_ = stream.value().path();
        QDBusConnection::sessionBus().connect(kScreenCast, stream_, "org.gnome.Mutter.ScreenCast.Stream", "PipeWireStreamAdded", this,
                                              SLOT(StreamAdded(uint)));
        const QDBusReply<void> started = input_->call("Start");
        return started.isValid() || Failed("the session did not start: " + started.error().message());
    }

    bool Run(const std::string& line) {
        std::istringstream words(line);
        std::string verb, name, state;
        int x = 0, y = 0;
        words >> verb;
        if (verb == "move" && words >> x >> y) return Move(x, y);
        if (verb == "burst" && words >> x) {
            const unsigned long interval = (unsigned long)std::max(x, 0);
            bool moved = true;
            while (moved && words >> x >> y) {
                moved = Move(x, y);
                if (interval > 0) QThread::usleep(interval);
            }
            return moved;
        }
        if ((verb == "press" || verb == "release") && words >> x && kreslenie::e2e::EvdevButton(x) != 0)
            return Call("NotifyPointerButton", {int(kreslenie::e2e::EvdevButton(x)), verb == "press"});
        if (verb == "key" && words >> name >> state && (state == "down" || state == "up")) {
            const xkb_keysym_t keysym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
            return keysym != XKB_KEY_NoSymbol && Call("NotifyKeyboardKeysym", {uint(keysym), state == "down"});
        }
        return false;
    }

private slots:
    // Mutter drops the first key its new keyboard is given, and the first button its pointer
    // is; a Shift pressed and a click on the empty desktop take their places.
    void StreamAdded(uint node) {
        for (const char* warming : {"key Shift_L down", "key Shift_L up", "move 0 0", "press 1", "release 1"})
            if (!Run(warming)) Failed(QString("mutter did not take ") + warming);
        std::cout << "ready " << node << std::endl;
    }

private:
    bool Move(int x, int y) { return Call("NotifyPointerMotionAbsolute", {stream_, double(x), double(y)}); }
    bool Call(const char* method, const QVariantList& arguments) {
        return QDBusReply<void>(input_->callWithArgumentList(QDBus::Block, method, arguments)).isValid();
    }
    static bool Failed(const QString& why) {
        std::fprintf(stderr, "mutter_control: %s\n", qPrintable(why));
        return false;
    }

    std::unique_ptr<QDBusInterface> input_;
    QString stream_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mutter_control MONITOR\n");
        return 2;
    }
    TRemoteDesktop desktop;
    if (!desktop.Start(QString::fromLocal8Bit(argv[1]))) return 1;
    // Read as it comes, so that lines that arrive together are each answered.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char bytes[4096];
        const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
        if (got <= 0) return application.quit();
        pending.append(bytes, std::size_t(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            std::cout << (desktop.Run(pending.substr(0, end)) ? "ok" : "what?") << std::endl;
    });
    return application.exec();
}

#include "mutter_control.moc"
