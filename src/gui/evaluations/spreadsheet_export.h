#pragma once
// "Exportieren..." of the evaluation windows: the table the window shows, saved as CSV for a
// German spreadsheet where the user says.

#include <QString>
#include <filesystem>
#include <functional>

#include "core/base/spreadsheet_csv.h"
#include "core/shell/workspace.h"

class QPushButton;
class QWidget;

namespace domora::gui {

// The folder the save dialog starts in: the open plan's folder, else the documents folder,
// else the home folder (an unsaved plan has no folder yet).
std::filesystem::path exportFolder(const Workspace& workspace);

// The button, named "export"; the window connects it.
QPushButton* makeExportButton(QWidget* parent);

// Asks for a file (starting at folder/fileName) and writes the table in one step; a file that
// cannot be written is reported in a message box and nothing else changes. True when written.
bool exportSpreadsheet(QWidget* window, const std::filesystem::path& folder,
                       const QString& fileName, const SpreadsheetTable& table);

// Tests answer the file dialog: the chooser gets the suggested path and returns the chosen one
// (empty: cancelled). An empty function brings the dialog back.
void setExportPathChooser(std::function<QString(const QString& suggested)> chooser);

} // namespace domora::gui
