#include <QApplication>
#include <QScreen>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "core/base/application_title.h"
#include "core/base/windows_directory.h"
#include "core/plan/ini_store.h"
#include "core/shell/workspace.h"
#include "gui/forms/message_box_dialogue.h"
#include "gui/platform/deferred_style_icons.h"
#include "gui/platform/screen_fit.h"
#include "gui/platform/single_instance.h"
#include "gui/platform/termination_signals.h"
#include "gui/platform/translations.h"
#include "gui/shell/main_window.h"
#include "install/core/data_folder.h"

namespace {

std::string_view env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

#ifndef DOMORA_VERSION
#define DOMORA_VERSION "unknown"
#endif

// --help and --version answer before Qt starts, so they need no display.
bool answeredWithoutDisplay(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "domora " << DOMORA_VERSION << '\n';
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << "usage: domora [--help | --version] [Qt options]\n"
                         "\n"
                         "Domora, the planner for buying or building a home (German interface).\n"
                         "It opens its main window; the plans, the settings (domora.ini) and the\n"
                         "data folder are described in the documentation.\n"
                         "\n"
                         "Environment: DOMORA_WINDIR the folder of domora.ini (default\n"
                         "$XDG_CONFIG_HOME/domora or ~/.config/domora); QT_QPA_PLATFORM the display\n"
                         "platform (offscreen runs without a display).\n"
                         "The command line tool is domora-cli (domora-cli --help).\n";
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (answeredWithoutDisplay(argc, argv))
        return 0;
    QApplication app(argc, argv);
    QApplication::setStyle(new domora::gui::DeferredIconStyle);
    // The menu bar stays in the window: a maximised child window puts its controls into it,
    // which a desktop's global menu does not show (and asking the desktop for one costs a
    // D-Bus round trip at every start).
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setApplicationName(QStringLiteral("Domora"));
    // No display name: the platform would append it to every window title, which already
    // reads as the program gives it ("Velta - Domora Hilfe - ...").
    domora::gui::installGermanTranslations(app);
    domora::gui::keepWindowsOnScreen();

    domora::gui::SingleInstance instance(domora::gui::SingleInstance::defaultDirectory());
    if (!instance.isFirst()) {
        domora::gui::showSecondInstanceMessage();
        return 1;
    }

    domora::Workspace workspace;
    workspace.windowsDirectory =
        domora::windowsDirectory(env("DOMORA_WINDIR"), env("XDG_CONFIG_HOME"), env("HOME"));
    domora::gui::MessageBoxDialogue startupDialogue;
    workspace.ini = domora::IniStore::create(workspace.windowsDirectory, domora::kIniBaseName,
                                             "Domora", domora::kIniVersion, startupDialogue);
    if (!workspace.ini)
        return 1; // the store has said why
    domora::install::setUpDataFolderOnFirstStart(*workspace.ini, startupDialogue);
    workspace.dataDirectory = workspace.ini->dataPath();
    // The default printer is asked for at the first print command, not before the window.
    workspace.printer.defaultPending = true;

    domora::gui::MainWindow window(workspace);
    // Without a window manager "maximised" means nothing: take the screen ourselves.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    domora::gui::endEventLoopsOnTerminationSignals(&app);
    return QApplication::exec();
}
