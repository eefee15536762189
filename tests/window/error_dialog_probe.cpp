// A program for the error-dialog tests: it makes a handler throw and answers the dialog that
// reports it, then says on standard output what the dialog showed.
//   error_dialog_probe cancel        — zmaz's handler throws; Cancel is pressed
//   error_dialog_probe create-throws — the window's OnCreate throws; OK is pressed, start-up goes on
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "platform/application.h"
#include "unit1.h"

namespace {

// Answers the first error dialog that opens with `button`, printing its text first.
void AnswerTheDialog(QMessageBox::StandardButton button) {
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [poll, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        std::printf("dialog: %s\n", box->text().toUtf8().constData());
        std::fflush(stdout);
        poll->stop();
        box->button(button)->click();
    });
    poll->start(20);
}

// A window whose OnCreate throws, to show that start-up goes on past it.
class TThrowingForm : public platform::TForm {
protected:
    void LoadLayout() override {
        setWindowTitle("probe");
        OnCreate = [](platform::TObject*) { throw std::runtime_error("OnCreate failed"); };
    }
};

}  // namespace

int main(int argc, char** argv) {
    platform::TApplication application(argc, argv);
    application.Initialize();
    const bool cancel = argc > 1 && std::strcmp(argv[1], "cancel") == 0;
    if (cancel) {
        application.CreateForm(Kreslenie);
        Widget(Kreslenie->zmaz)->OnClick = [](platform::TObject*) { throw std::runtime_error("zmaz failed"); };
        AnswerTheDialog(QMessageBox::Cancel);
        QTimer::singleShot(100, [] { Widget(Kreslenie->zmaz)->click(); });
    } else {
        TThrowingForm* form = nullptr;
        AnswerTheDialog(QMessageBox::Ok);
        application.CreateForm(form);
        // Start-up went on: the window shows, then the program is closed as a user would.
        QTimer::singleShot(200, [form] {
            std::printf("shown: %d\n", int(form->isVisible()));
            std::fflush(stdout);
            form->close();
        });
    }
    return application.Run();
}
