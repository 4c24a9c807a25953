// domora-install: copies a Domora distribution into a target folder and registers it with
// the desktop. With --yes it runs without a window and prints each copy.
#include <QApplication>
#include <iostream>
#include <string>

#include "core/base/installation.h"
#include "install/core/installer.h"
#include "install/gui/installer_dialog.h"

namespace {

constexpr const char* kUsage =
    "usage: domora-install [--source DIR] [--target DIR] [--yes]\n";

} // namespace

// Returns 2 for wrong arguments or no source, 1 for a failed installation and 0 for a complete
// one; with the window it returns the event loop's status, not the installation's.
int main(int argc, char** argv) {
    std::string source, target;
    bool headless = false, haveSource = false, haveTarget = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option without a value, as in a final "--source", falls through to the unknown
        // argument. The flags tell an empty value from none: --target "" stays empty and is
        // refused by the installation instead of becoming the preset.
        if ((arg == "--source" || arg == "--target") && i + 1 < argc) {
            (arg == "--source" ? source : target) = argv[++i];
            (arg == "--source" ? haveSource : haveTarget) = true;
        } else if (arg == "--yes") {
            headless = true;
        } else {
            std::cerr << "domora-install: unknown argument " << arg << "\n" << kUsage;
            return 2;
        }
    }
    if (!haveSource) {
        const auto dist = domora::install::distributionOf(domora::programDirectory());
        source = dist ? dist->string() : "";
    }
    // The preset's "~/" is expanded later by typedFolder, here or in the dialog.
    if (!haveTarget)
        target = domora::install::kTargetPreset;

    if (headless) {
        // Without a window nobody can fill in the folder; the dialog opens with an empty field
        // instead.
        if (source.empty()) {
            std::cerr << "domora-install: no distribution found; give --source DIR\n";
            return 2;
        }
        domora::install::InstallHooks hooks;
        // Flushed for each file, so that a pipe or log shows a copy when it begins.
        hooks.copying = [](const std::filesystem::path& from, const std::filesystem::path& to) {
            std::cout << from.string() << " -> " << to.string() << "\n" << std::flush;
        };
        hooks.run = domora::install::runAndWait;
        domora::install::FileCopier copier;
        const auto result = domora::install::runInstallation(
            domora::install::userInstallPaths(domora::install::typedFolder(source),
                                              domora::install::typedFolder(target)),
            hooks, copier);
        if (!result.ok) {
            std::cerr << "domora-install: " << result.message << "\n";
            return 1;
        }
        return 0;
    }

    // Created after the --yes branch has returned, so that way needs no display.
    QApplication app(argc, argv);
    domora::install::InstallerDialog dialog(QString::fromStdString(source),
                                            QString::fromStdString(target));
    dialog.show();
    return QApplication::exec();
}
