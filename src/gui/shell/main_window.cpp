#include "gui/shell/main_window.h"

#include <QMdiArea>

namespace domora::gui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Velta - Domora"));
    auto* area = new QMdiArea(this);
    setCentralWidget(area);
    resize(1024, 720);
}

} // namespace domora::gui
