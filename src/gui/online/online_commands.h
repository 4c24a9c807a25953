#pragma once
// The commands of the "Datex-J" menu that need no terminal library of their own: the four
// configuration dialogs, the page print setup, the page printed (picture, text) and saved
// (text file, PNG, PDF), the speed dial, and the data import "Daten importieren...".

#include <QImage>
#include <QString>
#include <functional>
#include <string>

#include "core/online/page_print.h"
#include "core/online/terminal_screen.h"
#include "core/shell/workspace.h"
#include "gui/forms/message_box_dialogue.h"
#include "zentel/access_config.h"

class QWidget;

namespace domora::gui {

class PrinterAccess;

// What the page commands need of the open terminal.
class TerminalPage {
public:
    virtual ~TerminalPage() = default;
    virtual const TerminalScreen& screen() const = 0;
    // The page: the client area without the terminal's margins on every side.
    virtual QImage pageImage() const = 0;
    // Windows-1252 bytes to the centre, as typed.
    virtual void send(const std::string& bytes) = 0;
};

class OnlineCommands {
public:
    OnlineCommands(Workspace& workspace, UserDialogue& dialogue, QWidget* window,
                   PrinterAccess& printers, std::function<void(int)> onHelp);

    // 124, 122, 130, 143: "ReZ.cfg" edited in its dialog.
    void serialPort();
    void modemChoice();
    void subscriberData();
    void preferences();
    void tcpServer();
    // 200.
    void printSetup();
    // 201, 202, 203, 204 (PNG), 205 (PDF), 206. Printing loads the print module.
    void printPageGraphic(const TerminalPage& page);
    void printPageText(const TerminalPage& page);
    void pageToTextFile(const TerminalPage& page);
    void savePagePicture(const TerminalPage& page);
    void savePagePdf(const TerminalPage& page);
    void speedDial(TerminalPage& page);
    // 108: `unload` first lets go of the libraries whose files the script may replace.
    void importData(const std::function<void()>& unload);

    const PagePrintSetup& pagePrintSetup() const { return pageSetup_; }
    // The program's access record: the one of the last accepted dialog.
    zentel::AccessConfig& accessConfig() { return config_; }

    // The file dialogs (caption, suggested path, filter) → the chosen path, or empty.
    using PathAsker =
        std::function<QString(const QString& caption, const QString& path, const QString& filter)>;
    void setPathAsker(PathAsker asker) { askPath_ = std::move(asker); }

    std::filesystem::path installDirectory() const;

private:
    template <class F> void withConfigEnv(F&& f);
    // The save dialog, at the next free "seite001" name of the page's folder.
    std::optional<std::filesystem::path> askTarget(std::string_view caption,
                                                   std::string_view folder,
                                                   std::string_view extension,
                                                   const QString& filter);
    bool writeOrSay(const std::filesystem::path& path, const std::string& bytes);

    Workspace& workspace_;
    UserDialogue& dialogue_;
    QWidget* window_;
    PrinterAccess& printers_;
    std::function<void(int)> onHelp_;
    PagePrintSetup pageSetup_;
    zentel::AccessConfig config_;
    PathAsker askPath_;
};

} // namespace domora::gui
