#pragma once
// Dialog 12345 "aktuelle Daten importieren": the sources in a combo box, and on OK the import
// script of the chosen source, run hidden and without a shell while a spinner turns; the
// dialog closes when the script has ended.

#include <QDialog>
#include <QProcess>
#include <QTimer>
#include <filesystem>
#include <vector>

#include "core/base/dialogue.h"
#include "core/online/data_import.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace domora::gui {

class DataImportDialog : public QDialog {
    Q_OBJECT
public:
    DataImportDialog(std::vector<ImportSource> sources, std::filesystem::path dataDirectory,
                     UserDialogue& dialogue, QWidget* parent = nullptr);

    QComboBox* sources() const { return combo_; }
    QLabel* status() const { return status_; }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // The command of the last OK.
    const ImportCommand& command() const { return command_; }

    void accept() override; // OK: starts the script
    void reject() override; // not while the script runs

private:
    void tick();
    void finished(int exitCode, QProcess::ExitStatus status);

    std::vector<ImportSource> sourceList_;
    std::filesystem::path dataDirectory_;
    UserDialogue& dialogue_;
    QComboBox* combo_;
    QLabel* status_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QProcess process_;
    QTimer timer_;
    Spinner spinner_;
    ImportCommand command_;
};

} // namespace domora::gui
