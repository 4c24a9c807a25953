#pragma once

#include <QDialog>
#include <filesystem>

#include "install/core/installer.h"

class QLineEdit;
class QPushButton;

namespace domora::install {

// Dialog 500: source ("Lesen von", 103) and target ("Installieren auf", 102), start (1) and
// cancel (2). While a file is copied the two fields show its paths; the end is said in a message:
// "Installation abgeschlossen", then the dialog closes, or the failure's message, after which
// both fields go back to their presets and the start button works again.
class InstallerDialog : public QDialog {
    Q_OBJECT
public:
    InstallerDialog(QString sourcePreset, QString targetPreset, QWidget* parent = nullptr);

    // Start, as button 1 does; nothing while an installation runs.
    void start();
    bool running() const { return running_; }
    // The result of the last installation started.
    const InstallResult& result() const { return result_; }

    // Replaces the environment's folders (for tests).
    void setPathsFor(std::function<InstallPaths(std::filesystem::path, std::filesystem::path)> f) {
        pathsFor_ = std::move(f);
    }

private:
    QString sourcePreset_;
    QString targetPreset_;
    QLineEdit* source_;
    QLineEdit* target_;
    QPushButton* startButton_;
    bool running_ = false;
    InstallResult result_;
    std::function<InstallPaths(std::filesystem::path, std::filesystem::path)> pathsFor_ =
        userInstallPaths;
};

} // namespace domora::install
