/*
 * Carries out the menu commands that configure, print, save, speed-dial and import around the
 * terminal page. The configuration commands share one environment, which supplies the paths, the
 * key phrase, the access record and two callbacks for showing forms and lists. The page commands
 * read a TerminalPage: pictures go through an image of its pixels, text through rows taken from
 * its screen, and the saving ones ask for a target before they produce any bytes. The setup
 * accepted in the print setup dialog is kept here and shapes later prints, text files and PDFs.
 */
#include "gui/online/online_commands.h"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <optional>

#include "core/base/file_io.h"
#include "core/base/installation.h"
#include "core/base/user_files_folder.h"
#include "core/online/access_commands.h"
#include "core/online/access_config_file.h"
#include "core/online/key_phrase.h"
#include "core/online/speed_dial.h"
#include "gui/forms/dialog_host.h"
#include "gui/forms/hosted_dialogue.h"
#include "gui/online/data_import_dialog.h"
#include "gui/online/list_dialog_window.h"
#include "gui/platform/busy_cursor.h"
#include "gui/platform/user_folders.h"
#include "gui/print/pdf_output.h"
#include "gui/print/print_dialogs.h"
#include "gui/print/printer_access.h"

namespace domora::gui {

namespace {

QString qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Lends the image's pixels without copying them, so the image must have 32 bits a pixel and
// outlive the picture. The stride counts pixels, not bytes: a line of 2560 bytes gives 640.
PixelPicture pictureOf(const QImage& image) {
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(),
            image.height(), static_cast<int>(image.bytesPerLine() / 4)};
}

// Guarantees the four bytes a pixel that pictureOf divides by. An image already in this format is
// shared, not converted.
QImage rgb32(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

OnlineCommands::OnlineCommands(Workspace& workspace, UserDialogue& dialogue,
                               QWidget* window, PrinterAccess& printers,
                               std::function<void(int)> onHelp)
    : workspace_(workspace), dialogue_(dialogue), window_(window), printers_(printers),
      onHelp_(std::move(onHelp)) {
    // The default asker; setPathAsker can put another in its place.
    askPath_ = [this](const QString& caption, const QString& path, const QString& filter) {
        // We ask about an existing file ourselves, in the product's words.
        return QFileDialog::getSaveFileName(window_, caption, path, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    loadAccessConfig(installDirectory() / std::string(kAccessConfigFile), accessConfigKeyPhrase(),
                     config_);
    createPageFolders(installDirectory());
}

// An empty data directory stands for the current directory, so the configuration and the page
// folders are then found relative to it.
std::filesystem::path OnlineCommands::installDirectory() const {
    return workspace_.dataDirectory.empty() ? std::filesystem::path(".")
                                            : workspace_.dataDirectory;
}

// Runs f with a prepared environment. The callbacks capture locals of this function by reference,
// so the environment must not be kept after f returns.
template <class F> void OnlineCommands::withConfigEnv(F&& f) {
    // The hourglass while the configuration is read, until the first dialog shows.
    std::optional<BusyCursor> busy(std::in_place);
    HostedDialogue hosted(dialogue_);
    hosted.setWindow(window_);
    // Without a shared directory the path stays empty instead of becoming a bare relative "data".
    const std::optional<std::filesystem::path> shared = sharedDataDirectory();
    AccessCommandEnv env{installDirectory(),
                         shared ? *shared / "data" : std::filesystem::path(),
                         accessConfigKeyPhrase(),
                         workspace_.ini ? &*workspace_.ini : nullptr,
                         hosted,
                         workspace_.help,
                         {},
                         {},
                         config_};
    QWidget* parent = window_;
    // A form opens over whatever parent holds at that moment: the main window, or the list while
    // one is running. Resetting the hourglass a second time does nothing.
    env.runDialog = [&](WizardRun& run) {
        busy.reset();
        DialogHost host(run, hosted, parent);
        if (onHelp_)
            QObject::connect(&host, &DialogHost::helpRequested, &host, onHelp_);
        host.exec();
    };
    // While the list runs it is the parent of further forms and the window of the hosted dialogue.
    // Both are put back before w is destroyed, so neither is left pointing at a dead window.
    env.runList = [&](ListDialog& dialog) {
        busy.reset();
        ListDialogWindow w(dialog, window_);
        parent = &w;
        hosted.setWindow(&w);
        w.exec();
        parent = window_;
        hosted.setWindow(window_);
    };
    f(env);
}

void OnlineCommands::serialPort() {
    withConfigEnv([](AccessCommandEnv& env) { serialPortCommand(env); });
}

void OnlineCommands::modemChoice() {
    withConfigEnv([](AccessCommandEnv& env) { modemChoiceCommand(env); });
}

void OnlineCommands::subscriberData() {
    withConfigEnv([](AccessCommandEnv& env) { subscriberDataCommand(env); });
}

void OnlineCommands::preferences() {
    withConfigEnv([](AccessCommandEnv& env) { preferencesCommand(env); });
}

void OnlineCommands::tcpServer() {
    withConfigEnv([](AccessCommandEnv& env) { tcpServerCommand(env); });
}

void OnlineCommands::printSetup() {
    HostedDialogue hosted(dialogue_);
    hosted.setWindow(window_);
    PrintSetupDialog dialog(pageSetup_, hosted, workspace_.help);
    DialogHost host(dialog.run(), hosted, window_);
    if (onHelp_)
        QObject::connect(&host, &DialogHost::helpRequested, &host, onHelp_);
    host.exec();
    // Any other outcome leaves the setup for later page output as it was.
    if (dialog.outcome() == WizardOutcome::Ok)
        pageSetup_ = dialog.record();
}

void OnlineCommands::printPageGraphic(const TerminalPage& page) {
    PrintModule* print = printers_.module(workspace_.printer, dialogue_);
    if (!print)
        return;
    // Kept in a named variable because pictureOf only points into it; the pixels must last until
    // printing returns.
    const QImage image = rgb32(page.pageImage());
    const std::unique_ptr<PageDevice> device = print->openPrinter(workspace_.printer);
    // Without a device the print function is still called, with null in its place, but neither the
    // hourglass nor the cancel dialog is shown here.
    if (!device) {
        printPagePicture(workspace_.printer, nullptr, pictureOf(image), pageSetup_, dialogue_);
        return;
    }
    BusyCursor busy;
    PrintCancelDialog cancel(workspace_.printer, dialogue_, window_);
    printPagePicture(workspace_.printer, device.get(), pictureOf(image), pageSetup_, dialogue_);
}

void OnlineCommands::printPageText(const TerminalPage& page) {
    PrintModule* print = printers_.module(workspace_.printer, dialogue_);
    if (!print)
        return;
    const std::vector<std::string> rows = pageTextRows(page.screen(), pageSetup_);
    const std::unique_ptr<PageDevice> device = print->openPrinter(workspace_.printer);
    if (!device) {
        // The qualification is needed: inside this method the plain name finds the member, which
        // hides the namespace's function.
        domora::printPageText(workspace_.printer, nullptr, rows, dialogue_);
        return;
    }
    BusyCursor busy;
    PrintCancelDialog cancel(workspace_.printer, dialogue_, window_);
    domora::printPageText(workspace_.printer, device.get(), rows, dialogue_);
}

std::optional<std::filesystem::path> OnlineCommands::askTarget(std::string_view caption,
                                                               std::string_view folder,
                                                               std::string_view extension,
                                                               const QString& filter) {
    // The page's folder of the data directory, where the plans are; without one the user's
    // documents.
    const std::filesystem::path pages =
        workspace_.dataDirectory.empty() ? std::filesystem::path()
                                         : workspace_.dataDirectory / std::string(folder);
    // Candidates in order of preference; the first is empty when there is no data directory.
    const std::filesystem::path dir = userFilesFolder({pages, documentsFolder(), homeFolder()});
    const QString start = QString::fromStdString(nextPageFile(dir, extension).string());
    // The suggested name is worked out once, so each call of the callback starts from the same
    // path. An empty answer is a cancelled dialog and becomes nullopt.
    return chooseTargetFile(
        [&]() -> std::optional<std::filesystem::path> {
            const QString path = askPath_(qt(caption), start, filter);
            if (path.isEmpty())
                return std::nullopt;
            return std::filesystem::path(path.toStdString());
        },
        dialogue_);
}

// Returns whether the file was written. A failure has by then been announced with a beep and a
// message, so callers need not report it again.
bool OnlineCommands::writeOrSay(const std::filesystem::path& path, const std::string& bytes) {
    if (writeFileAtomically(path, bytes))
        return true;
    dialogue_.beep();
    dialogue_.message(kNotWrittenText, "Fehler", Buttons::Ok, Icon::Exclamation);
    return false;
}

void OnlineCommands::pageToTextFile(const TerminalPage& page) {
    const auto path = askTarget(kTextFileCaption, kPagesFolder, ".txt",
                                QStringLiteral("Textdateien (*.txt)"));
    if (path)
        writeOrSay(*path, pageTextFile(pageTextRows(page.screen(), pageSetup_)));
}

void OnlineCommands::savePagePicture(const TerminalPage& page) {
    const auto path = askTarget(kPictureFileCaption, kPicturesFolder, ".png",
                                QStringLiteral("PNG-Bilder (*.png)"));
    if (!path)
        return;
    // The picture is encoded in memory first, so that writeOrSay receives the whole file at once.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    page.pageImage().save(&buffer, "PNG");
    writeOrSay(*path, png.toStdString());
}

void OnlineCommands::savePagePdf(const TerminalPage& page) {
    const auto path = askTarget(kPictureFileCaption, kPicturesFolder, ".pdf",
                                QStringLiteral("PDF-Dateien (*.pdf)"));
    if (!path)
        return;
    const QImage image = rgb32(page.pageImage());
    // The PDF takes the same route as paper, with the same page setup. A throwaway printer state
    // marked available stands in, so the workspace's printer plays no part.
    const std::optional<QByteArray> pdf = printToPdf([&](PageDevice& device) {
        PrinterState pdfJob;
        pdfJob.available = true;
        return printPagePicture(pdfJob, &device, pictureOf(image), pageSetup_, dialogue_);
    });
    if (!pdf) {
        dialogue_.message(kNotWrittenText, "Fehler", Buttons::Ok, Icon::Exclamation);
        return;
    }
    writeOrSay(*path, pdf->toStdString());
}

void OnlineCommands::speedDial(TerminalPage& page) {
    HostedDialogue hosted(dialogue_);
    // Set further down: the dialog needs its callback before the list window can exist, because
    // that window is built on the dialog. The callback captures this pointer by reference, so
    // forms opened from the list get the list as parent, and before that the main window.
    ListDialogWindow* shown = nullptr;
    SpeedDialDialog dialog(
        installDirectory(), page.screen(), hosted, workspace_.help, [&](WizardRun& run) {
            DialogHost host(run, hosted, shown ? static_cast<QWidget*>(shown) : window_);
            if (onHelp_)
                QObject::connect(&host, &DialogHost::helpRequested, &host, onHelp_);
            host.exec();
        });
    ListDialogWindow window(dialog, window_);
    shown = &window;
    hosted.setWindow(&window);
    window.exec();
    // Sent only after the list has closed, and only if it left a result.
    if (dialog.result())
        page.send(*dialog.result());
}

// An empty function is allowed and skipped. A given one runs before the import sources are even
// collected.
void OnlineCommands::importData(const std::function<void()>& unload) {
    if (unload)
        unload();
    DataImportDialog dialog(importSources(removableMediaFolders(), installDirectory()),
                            installDirectory(), dialogue_, window_);
    dialog.exec();
}

} // namespace domora::gui
