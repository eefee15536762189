#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QIcon>

#include "platform/form.h"

namespace platform {

// The application object: owns the windows, runs the event loop, and is the one place that
// shows an exception escaping a handler (OK goes on, Cancel ends the program with code 0).
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Font substitutes, the style and the font size.
    void Initialize();

    // Creates the window, stores it in `reference` before its layout is read, then runs its
    // OnCreate. The first window created is the main window.
    template <class Form>
    void CreateForm(Form*& reference) {
        auto* form = new Form();
        reference = form;
        forms_.emplace_back(form);
        form->Create();
    }

    // Shows the main window with the focus on its first tab stop, gives every window the
    // program's icon once it is on the screen, and runs the event loop until the window
    // closes; returns the exit code.
    int Run();

    // Reports an exception that escaped a handler: through OnException when one is set (as a
    // test does), else in the error dialog.
    void ShowException(const QString& message);
    std::function<void(const QString& message)> OnException;

private:
    void UseFontSizeInPixels();
    std::unique_ptr<QObject> scheme_;  // the desktop's dark preference, followed
    std::vector<std::unique_ptr<TForm>> forms_;
    bool terminated_ = false;
};

// The fonts the layout names are not on a Linux desktop; faces of the same character stand in.
void InstallFontSubstitutes();

// The program's icon, in every size it is drawn for.
QIcon ProgramIcon();

// How the heap keeps memory, set before any thread is made.
void KeepTheHeapLean();

}  // namespace platform
