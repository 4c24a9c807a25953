/*
 * Asks where to save a table and writes it there as CSV. exportFolder() finds a start folder that
 * a caller can pass to exportSpreadsheet(), which gets the path from the installed chooser or else
 * from the file dialog, writes the file and shows a message box if that fails.
 */
#include "gui/evaluations/spreadsheet_export.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>

#include "core/base/file_io.h"
#include "gui/forms/message_box_dialogue.h"

namespace domora::gui {
namespace {

// The one chooser, shared by setExportPathChooser() and exportSpreadsheet(); it is created empty
// on first use, and while it is empty the file dialog asks.
std::function<QString(const QString&)>& chooser() {
    static std::function<QString(const QString&)> c;
    return c;
}

std::filesystem::path fromQt(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// With an error code the check does not throw on a path it cannot read; such a path counts as no
// folder.
bool isFolder(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

} // namespace

std::filesystem::path exportFolder(const Workspace& workspace) {
    const std::filesystem::path plan =
        workspace.plan.name == kUnnamedPlan ? std::filesystem::path() : workspace.dataDirectory;
    // The first candidate that exists wins. If none does, the empty result makes
    // exportSpreadsheet() suggest the bare file name.
    for (const std::filesystem::path& folder :
         {plan, fromQt(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
          fromQt(QDir::homePath())})
        if (isFolder(folder))
            return folder;
    return {};
}

QPushButton* makeExportButton(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("Exportieren..."), parent);
    button->setObjectName(QStringLiteral("export"));
    button->setToolTip(QStringLiteral("Die Tabelle für eine Tabellenkalkulation speichern"));
    return button;
}

bool exportSpreadsheet(QWidget* window, const std::filesystem::path& folder,
                       const QString& fileName, const SpreadsheetTable& table) {
    const QString suggested =
        folder.empty() ? fileName
                       : QDir(QString::fromStdU16String(folder.u16string())).filePath(fileName);
    QString path =
        chooser()
            ? chooser()(suggested)
            : QFileDialog::getSaveFileName(window, QStringLiteral("Exportieren"), suggested,
                                           QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)"));
    // Cancelling returns false without a message, so a caller cannot tell it from a failed write
    // by the result.
    if (path.isEmpty())
        return false;
    // "Tabelle" becomes "Tabelle.csv", while "Tabelle.txt" keeps its ending.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    if (writeFileAtomically(fromQt(path), spreadsheetCsv(table)))
        return true;
    MessageBoxDialogue(window).message("Die Datei " + path.toStdString() +
                                           " konnte nicht geschrieben werden.",
                                       "Exportieren", Buttons::Ok, Icon::Exclamation);
    return false;
}

void setExportPathChooser(std::function<QString(const QString&)> c) {
    chooser() = std::move(c);
}

} // namespace domora::gui
