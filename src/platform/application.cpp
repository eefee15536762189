#include "platform/application.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QDirIterator>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QWindow>
#include <QStyle>

#include "platform/desktop_scheme.h"
#include "platform/focus_ring_style.h"
#include "platform/wayland_exit.h"

namespace platform {

// Every position the pointer reports belongs on a freehand stroke, however fast they come: Qt's
// X plugin would keep only the last of the moves that wait (and turns that on while the
// application object is built, so it is turned off here, after). The screen is still shown
// once for all the moves that wait.
TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    setAttribute(Qt::AA_CompressTabletEvents, false);
}

TApplication::~TApplication() {
    forms_.clear();
    SettleWaylandReads();
}

void InstallFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Gabriola"), QStringLiteral("TeX Gyre Chorus"));
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
}

// A size in points depends on the screen's resolution, which Qt guesses before a screen is known,
// and guesses apart on X and on Wayland; in pixels at the desktop's usual 96 dpi it is the same
// on every platform, and so are the colour lists' rows, which take their height from it.
void TApplication::UseFontSizeInPixels() {
    QFont font = QApplication::font();
    if (font.pixelSize() > 0) return;
    font.setPixelSize(qRound(font.pointSizeF() * 96 / 72));
    setFont(font);
}

// The history's steps are buffers of every size, packed or not, freed in any order; left to
// glibc's sliding threshold they come to live among the heap's other blocks and leave holes it
// cannot give back. Mapped each of its own, a large buffer goes back to the system when freed.
// And each thread's own arena would reserve 64 MiB of address space: two serve this program's
// few threads, and leave room for a paste under a person's address-space limit.
void KeepTheHeapLean() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
}

namespace {

// Runs an action once, after a window's first frame: posted from the first expose, it runs once
// the window has been painted and handed to the window system.
class TAfterFirstFrame : public QObject {
public:
    TAfterFirstFrame(QWindow& window, std::function<void()> action) : QObject(&window), action_(std::move(action)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            QTimer::singleShot(0, QCoreApplication::instance(), std::move(action_));
            deleteLater();
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

// Each size drawn for itself. Read as PNG and nothing else: a reader left to guess the format,
// as QIcon::addFile leaves it, first loads every image plugin Qt has to ask each of them.
QIcon ProgramIcon() {
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"));
    while (sizes.hasNext()) {
        QImageReader reader(sizes.next(), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

void TApplication::Initialize() {
    setStyle(new TFocusRingStyle(style()->name()));
    // The desktop entry's name, so that a Wayland compositor finds the window's icon.
    setDesktopFileName(QStringLiteral(KRESLENIE_APP_ID));
    setApplicationVersion(QStringLiteral(KRESLENIE_VERSION));
    InstallFontSubstitutes();
    UseFontSizeInPixels();
    scheme_ = std::make_unique<TDesktopScheme>();
}

int TApplication::Run() {
    if (terminated_ || forms_.empty()) return 0;
    TForm& main = *forms_.front();
    main.show();
    // Six sizes to read and hand to the window system: nothing the first frame needs to wait for.
    new TAfterFirstFrame(*main.windowHandle(), [this] { setWindowIcon(ProgramIcon()); });
    main.activateWindow();
    if (QWidget* first = main.FirstTabStop()) first->setFocus(Qt::ActiveWindowFocusReason);
    return exec();
}

void TApplication::ShowException(const QString& message) {
    if (OnException) return OnException(message);
    QMessageBox box(QMessageBox::Critical, applicationName(), message, QMessageBox::Ok | QMessageBox::Cancel,
                    activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    if (box.exec() != QMessageBox::Cancel) return;
    terminated_ = true;
    exit(0);
}

}  // namespace platform

void program::ReportHandlerException(const char* message) {
    if (auto* application = dynamic_cast<platform::TApplication*>(QCoreApplication::instance())) {
        application->ShowException(QString::fromUtf8(message));
    } else {
        qCritical("Unhandled exception: %s", message);
    }
}
