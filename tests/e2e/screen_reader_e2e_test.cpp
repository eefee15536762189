// What a screen reader hears, through the AT-SPI bus of a D-Bus session of the test's own, as
// Orca listens to it.
#include <QDBusConnection>
#include <QDBusMessage>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program.h"
#include "session_bus.h"

namespace kreslenie::e2e {
namespace {

using namespace std::chrono_literals;

// What stands in `text` between `before` and the next `after`; empty if nothing does.
std::string Between(const std::string& text, const std::string& before, char after, std::size_t from = 0) {
    const std::size_t start = text.find(before, from);
    if (start == std::string::npos) return {};
    const std::size_t end = text.find(after, start + before.size());
    return end == std::string::npos ? std::string() : text.substr(start + before.size(), end - start - before.size());
}

// A D-Bus session of the test's own, whose accessibility bus starts when the program asks for it,
// as on a desktop; on that bus it notes what gets the focus, as a screen reader does.
class TScreenReaderBus {
public:
    explicit TScreenReaderBus(const TEnvironment& environment)
        : session_(environment), log_(std::filesystem::temp_directory_path() / ("atspi-" + std::to_string(getpid()) + ".log")) {
        prefix_ = ShellPrefix(session_.With(environment));
        const auto [address, asked] = RunCommand(prefix_ + "gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress");
        a11y_ = Between(address, "'", '\'');
        if (a11y_.empty()) throw std::runtime_error("no accessibility bus: " + address);
        RunCommand("timeout 60 dbus-monitor --address '" + a11y_ + "' \"type='signal',interface='org.a11y.atspi.Event.Focus'\" > '" + log_.string() +
                   "' 2>&1 & echo $! > '" + log_.string() + ".pid'");
    }
    // Asks the accessibility registry for focus events, as a screen reader does, once the
    // program is on the bus; returns once the program knows of the request.
    bool Listen() {
        std::string application;
        const bool joined = WaitUntil([&] {
            const std::string children = Call("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Accessible.GetChildren");
            // The first child's bus name, as "(':1.2', objectpath …)".
            const std::string name = Between(children, "':", '\'');
            if (!name.empty()) application = ":" + name;
            return !application.empty();
        });
        if (!joined) return false;
        // From a connection that stays: the registry forgets a listener whose connection goes.
        listener_ = QDBusConnection::connectToBus(QString::fromStdString(a11y_), QStringLiteral("kreslenie-screen-reader"));
        for (const char* event : {"focus:", "object:state-changed:focused"}) {
            QDBusMessage registration = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
                                                                       QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
            registration << QString::fromLatin1(event) << QStringList() << QString();
            if (listener_.call(registration).type() == QDBusMessage::ErrorMessage) return false;
        }
        // Answered after the registry's news, which the program takes in order.
        Call(application, "/org/a11y/atspi/accessible/root", "org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name");
        return true;
    }
    ~TScreenReaderBus() {
        QDBusConnection::disconnectFromBus(QStringLiteral("kreslenie-screen-reader"));
        std::ifstream pid(log_.string() + ".pid");
        if (int monitor = 0; pid >> monitor) kill(monitor, SIGTERM);
        std::error_code ignored;
        std::filesystem::remove(log_, ignored);
        std::filesystem::remove(log_.string() + ".pid", ignored);
    }
    const std::string& SessionAddress() const { return session_.Address(); }

    // The names of what got the focus, in turn, as a screen reader asks for them.
    std::vector<std::string> Focused() {
        std::ifstream log(log_);
        std::vector<std::string> names;
        for (std::string line; std::getline(log, line);) {
            if (line.find("interface=org.a11y.atspi.Event.Focus;") == std::string::npos) continue;
            const std::string name = Call(Between(line, "sender=", ' '), Between(line, "path=", ';'), "org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name");
            names.push_back(Between(name, "'", '\''));
        }
        return names;
    }

private:
    std::string Call(const std::string& destination, const std::string& path, const std::string& method) {
        return RunCommand(prefix_ + "gdbus call --timeout 5 --address '" + a11y_ + "' --dest " + destination + " --object-path " + path + " --method " + method + " 2>&1").Output;
    }

    TSessionBus session_;
    std::filesystem::path log_;
    std::string a11y_, prefix_;
    QDBusConnection listener_{QString()};
};

class ScreenReader : public ::testing::TestWithParam<TDisplay> {};
KRESLENIE_ON_EVERY_PLATFORM(ScreenReader);

// A colour list that takes the focus says which colour is chosen, and says it again as it changes.
TEST_P(ScreenReader, HearsTheChosenColourAsAListTakesTheFocusAndAsItChanges) {
    const auto desktop = StartDesktop(GetParam().Platform);
    TScreenReaderBus bus(desktop->ClientEnvironment());
    TEnvironment environment = desktop->ClientEnvironment();
    environment.push_back({"DBUS_SESSION_BUS_ADDRESS", bus.SessionAddress()});
    environment.push_back({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"});
    TProgram program(environment, {KRESLENIE_BINARY});
    ASSERT_TRUE(desktop->FindWindow("Kreslenie", 20s));
    ASSERT_TRUE(WaitUntil([&] { return desktop->Pixel(kAreaX + 5, kAreaY + 5) == kWhite; }));
    ASSERT_TRUE(bus.Listen()) << "the program is not on the accessibility bus";
    const auto heard = [&](const std::string& name) {
        return WaitUntil([&] {
            const std::vector<std::string> focused = bus.Focused();
            return !focused.empty() && focused.back() == name;
        }, 5s);
    };
    desktop->MoveTo(kWindowX + 700, kWindowY + 430);
    // From the clear button, which has the focus at start, to the outline list.
    desktop->Chord({"Tab"});
    EXPECT_TRUE(heard("clBlack")) << "as the list took the focus";
    desktop->Chord({"Down"});
    EXPECT_TRUE(heard("clMaroon")) << "as the choice changed";
    desktop->Close("Kreslenie");
    EXPECT_EQ(program.Wait(20s), std::optional(0));
}

}  // namespace
}  // namespace kreslenie::e2e
