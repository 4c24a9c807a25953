#include <QApplication>

#include "gui/platform/single_instance.h"
#include "gui/shell/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Domora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velta - Domora"));

    domora::gui::SingleInstance instance(domora::gui::SingleInstance::defaultDirectory());
    if (!instance.isFirst()) {
        domora::gui::showSecondInstanceMessage();
        return 1;
    }
    domora::gui::MainWindow window;
    window.showMaximized();
    return QApplication::exec();
}
