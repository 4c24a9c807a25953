#include <QApplication>
#include <QScreen>
#include <cstdlib>

#include "core/base/application_title.h"
#include "core/base/windows_directory.h"
#include "core/plan/ini_store.h"
#include "core/shell/workspace.h"
#include "gui/forms/message_box_dialogue.h"
#include "gui/platform/screen_fit.h"
#include "gui/platform/single_instance.h"
#include "gui/platform/translations.h"
#include "gui/print/printer_layer.h"
#include "gui/shell/main_window.h"

namespace {

std::string_view env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
    workspace.dataDirectory = workspace.ini->dataPath();
    domora::gui::initPrinter(workspace.printer);

    domora::gui::MainWindow window(workspace);
    // Without a window manager "maximised" means nothing: take the screen ourselves.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
