// The yardstick for start-up: the same window built the plain way, with stock Qt widgets in
// their default fonts and looks: the title and size, a white area, two lists of 51 names, a
// slider, four tool buttons, six radio buttons, two push buttons and two labels.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The program's own id, so that a Wayland compositor places the window where it places the program's.
    QGuiApplication::setDesktopFileName("org.kreslenie.Kreslenie");
    QWidget window;
    window.setWindowTitle("Kreslenie");
    window.setGeometry(67, 31, 1002, 452);
    QWidget area(&window);
    area.setGeometry(24, 16, 441, 392);
    area.setAutoFillBackground(true);
    area.setPalette(QPalette(Qt::white));
    for (const int left : {480, 624}) {
        auto* list = new QListWidget(&window);
        list->setGeometry(left, 40, 120, 200);
        for (int row = 0; row < 51; ++row) list->addItem(QStringLiteral("clColour%1").arg(row));
    }
    auto* slider = new QSlider(Qt::Horizontal, &window);
    slider->setGeometry(768, 64, 115, 43);
    slider->setTickPosition(QSlider::TicksBelow);
    for (int i = 0; i < 4; ++i) (new QToolButton(&window))->setGeometry(480, 248 + 32 * i, 72, 32);
    for (int i = 0; i < 6; ++i) (new QRadioButton(QStringLiteral("Pattern %1").arg(i), &window))->setGeometry(624 + 104 * (i % 2), 264 + 48 * (i / 2), 95, 39);
    (new QPushButton("zmaz", &window))->setGeometry(768, 152, 115, 36);
    (new QPushButton("guma", &window))->setGeometry(480, 376, 72, 32);
    (new QLabel("15", &window))->setGeometry(768, 16, 144, 30);
    (new QLabel("FARBA", &window))->setGeometry(584, 16, 55, 23);
    window.show();
    return application.exec();
}
