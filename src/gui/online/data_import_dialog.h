#pragma once
// Dialog 12345 "aktuelle Daten importieren": the sources in a combo box, and on OK the import
// script of the chosen source, run hidden and without a shell while a spinner turns; the
// dialog closes when the script has ended. A script that a centre sent by telesoftware runs
// only after the user has seen where it came from and said so. "Abbrechen" (and closing the
// window) stops a running script after asking; so does the end of the dialog.

#include <QDialog>
#include <QTimer>
#include <filesystem>
#include <vector>

#include "core/base/dialogue.h"
#include "core/online/data_import.h"
#include "core/online/script_process.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace domora::gui {

class DataImportDialog : public QDialog {
    Q_OBJECT
public:
    DataImportDialog(std::vector<ImportSource> sources, std::filesystem::path dataDirectory,
                     UserDialogue& dialogue, QWidget* parent = nullptr);
    // A script still running is stopped (terminated, killed after a grace) with the dialog.
    ~DataImportDialog() override;

    QComboBox* sources() const { return combo_; }
    QLabel* status() const { return status_; }
    QPushButton* cancelButton() const { return cancel_; }
    bool running() { return script_.running(); }
    // The running script's process (its group), or -1.
    pid_t scriptProcess() const { return script_.pid(); }
    // The command of the last OK.
    const ImportCommand& command() const { return command_; }

    void accept() override; // OK: starts the script
    void reject() override; // "Abbrechen", Escape, closing: while the script runs, asks to stop it

private:
    bool confirmReceivedScript();
    void tick();
    void stop();
    void ended();

    std::vector<ImportSource> sourceList_;
    std::filesystem::path dataDirectory_;
    UserDialogue& dialogue_;
    QComboBox* combo_;
    QLabel* status_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QTimer timer_;
    QTimer killTimer_; // a stopped script that has not ended by then is killed
    Spinner spinner_;
    ImportCommand command_;
    bool stopping_ = false;
    ScriptProcess script_;
};

} // namespace domora::gui
