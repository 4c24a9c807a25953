#include <QApplication>

#include "gui/shell/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Domora"));
    domora::gui::MainWindow window;
    window.showMaximized();
    return QApplication::exec();
}
