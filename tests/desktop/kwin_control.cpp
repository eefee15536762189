// What the real-window tests ask of a KWin of their own, over its session bus:
//   find TITLE         "X Y WIDTH HEIGHT" of the window titled TITLE, or nothing
//   close TITLE        asks that window to close, as its close button would, and waits until it has
//   capture X Y W H    that block of the screen, in the output's own pixels, as a binary PPM on
//                      standard output
//   capture            the whole screen, the same way
// KWin answers the screenshot and window questions only when started without its permission
// checks, as the tests' KWin is.
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryFile>
#include <QThread>

#include <cstdio>
#include <optional>

namespace {

// One of krunner's matches, as KWin's window runner gives them: its id names a window.
struct TMatch {
    QString Id, Text, IconName;
    int Type = 0;
    double Relevance = 0;
    QVariantMap Properties;
};
const QDBusArgument& operator>>(const QDBusArgument& argument, TMatch& match) {
    argument.beginStructure();
    argument >> match.Id >> match.Text >> match.IconName >> match.Type >> match.Relevance >> match.Properties;
    argument.endStructure();
    return argument;
}
QDBusArgument& operator<<(QDBusArgument& argument, const TMatch& match) {
    argument.beginStructure();
    argument << match.Id << match.Text << match.IconName << match.Type << match.Relevance << match.Properties;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(TMatch)

namespace {

QDBusInterface KWin(const char* path, const char* interface) { return QDBusInterface("org.kde.KWin", path, interface); }

// The window runner's ids are "<desktop>_<uuid>".
std::optional<QVariantMap> FindWindow(const QString& title) {
    const QDBusReply<QList<TMatch>> matches = KWin("/WindowsRunner", "org.kde.krunner1").call("Match", QString());
    if (!matches.isValid()) return std::nullopt;
    for (const TMatch& match : matches.value()) {
        const QString uuid = match.Id.section('_', 1);
        const QDBusReply<QVariantMap> info = KWin("/KWin", "org.kde.KWin").call("getWindowInfo", uuid);
        if (info.isValid() && info.value().value("caption").toString() == title && !info.value().value("minimized").toBool())
            return info.value();
    }
    return std::nullopt;
}

// KWin's scripts see its windows; one loaded and started closes the window. KWin reads and runs
// a script from a thread of its own, so the script and its file are let go once the window has.
bool CloseWindow(const QString& title) {
    QTemporaryFile script(QDir::tempPath() + "/kreslenie-kwin-XXXXXX.js");
    if (!script.open()) return false;
    script.write("var windows = workspace.clientList();\n"
                 "for (var i = 0; i < windows.length; ++i)\n"
                 "    if (windows[i].caption === " + ("\"" + title.toUtf8() + "\"") + ") windows[i].closeWindow();\n");
    script.flush();
    QDBusInterface scripting = KWin("/Scripting", "org.kde.kwin.Scripting");
    const QString name = "kreslenie-close";
    const QDBusReply<int> loaded = scripting.call("loadScript", script.fileName(), name);
    if (!loaded.isValid() || loaded.value() < 0) return false;
    bool closed = QDBusReply<void>(scripting.call("start")).isValid();
    for (QDeadlineTimer deadline(10000); closed && FindWindow(title); QThread::msleep(20))
        closed = !deadline.hasExpired();
    scripting.call("unloadScript", name);
    return closed;
}

// KWin writes the picture to the pipe after it answers, from a thread of its own, and says in
// its answer how the bytes are laid out.
QImage Capture(const char* method, const QVariantList& where) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    QDBusInterface screenshot = KWin("/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2");
    QVariantList arguments = where;
    // The message carries a copy of the writing end; ours, and the copy, go once it is sent, so
    // that the reading ends where KWin's writing does.
    arguments << QVariantMap{{"native-resolution", true}} << QVariant::fromValue(QDBusUnixFileDescriptor(ends[1]));
    close(ends[1]);
    const QDBusReply<QVariantMap> reply = screenshot.callWithArgumentList(QDBus::Block, method, arguments);
    arguments.clear();
    QFile reading;
    if (!reply.isValid() || !reading.open(ends[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return {};
    const QByteArray bytes = reading.readAll();
    const QVariantMap layout = reply.value();
    const int width = layout.value("width").toInt(), height = layout.value("height").toInt(), stride = layout.value("stride").toInt();
    if (width <= 0 || height <= 0 || bytes.size() < qsizetype(stride) * height) return {};
    const QImage image(reinterpret_cast<const uchar*>(bytes.constData()), width, height, stride,
                       QImage::Format(layout.value("format").toInt()));
    return image.convertToFormat(QImage::Format_RGB888);
}

bool WritePpm(const QImage& image) {
    if (image.isNull()) return false;
    std::printf("P6\n%d %d\n255\n", image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) std::fwrite(image.constScanLine(y), 3, std::size_t(image.width()), stdout);
    return std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    qDBusRegisterMetaType<TMatch>();
    qDBusRegisterMetaType<QList<TMatch>>();
    const QStringList words = application.arguments().mid(1);
    if (words.size() == 2 && words[0] == "find") {
        const auto window = FindWindow(words[1]);
        if (window)
            std::printf("%d %d %d %d\n", window->value("x").toInt(), window->value("y").toInt(), window->value("width").toInt(),
                        window->value("height").toInt());
        return 0;
    }
    if (words.size() == 2 && words[0] == "close") return CloseWindow(words[1]) ? 0 : 1;
    if (words.size() == 5 && words[0] == "capture")
        return WritePpm(Capture("CaptureArea", {words[1].toInt(), words[2].toInt(), words[3].toUInt(), words[4].toUInt()})) ? 0 : 1;
    if (words.size() == 1 && words[0] == "capture") return WritePpm(Capture("CaptureWorkspace", {})) ? 0 : 1;
    std::fprintf(stderr, "usage: kwin_control find TITLE | close TITLE | capture [X Y WIDTH HEIGHT]\n");
    return 2;
}
