// The baselines of the start-up benchmark: a bare QMainWindow, shown as the program shows its
// main window, built with the same Qt and flags; with --text it also has a menu and a line in
// its status bar, the least a window with text costs (the fonts are loaded for it).

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        window.menuBar()->addMenu(QStringLiteral("&Datei"));
        window.statusBar()->showMessage(QStringLiteral("Bereit"));
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
