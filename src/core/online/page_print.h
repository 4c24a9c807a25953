#pragma once
// Printing and saving the terminal page: the print setup "ReZ_Printer_Setup" with its own
// number fields, the placing of the page picture on the printer, the page as text (printed
// or into a text file) and the folders "Seiten" and "Bilder" of the installation.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/dialogue.h"
#include "core/forms/wizard_page.h"
#include "core/online/plain_dialog.h"
#include "core/online/terminal_screen.h"
#include "core/report/printer_state.h"

namespace domora {

inline constexpr std::string_view kPrintFailedText =
    "Sie haben keinen Drucker ausgewählt, oder der Zugriff auf den Drucker ist fehlgeschlagen.";
inline constexpr std::string_view kPrintFailedCaption = "DruckFehler !";
inline constexpr std::string_view kNoGraphicsText =
    "Velta kann auf dem ausgewählten Drucker keine Grafik drucken.\r\nDer Druck wurde "
    "abgebrochen.";
inline constexpr std::string_view kOverwriteText = "Die gewählte Datei wird überschrieben";
inline constexpr std::string_view kTextFileCaption = "Aktuelle Datex-J Seite drucken in Textdatei";
inline constexpr std::string_view kPictureFileCaption = "Aktuelle Datex-J Seite speichern als Bild";
inline constexpr std::string_view kNotWrittenText =
    "Die Datei konnte nicht geschrieben werden.";
inline constexpr std::string_view kPagesFolder = "Seiten";
inline constexpr std::string_view kPicturesFolder = "Bilder";

// Kept for the program run.
struct PagePrintSetup {
    std::int16_t fitMode = 1; // 1 page width, 2 whole page, 3 the factors
    double widthFactor = 1.0;
    double heightFactor = 1.0;
    std::int16_t sideMargin = 25; // left and right, mm
    std::int16_t topMargin = 20;  // top and bottom, mm
    std::uint16_t replacements = 0x2020; // high byte DRCS, low byte other non-text cells
    std::int16_t reserved = 0;
};

// ---- the number fields of the setup ----

struct SetupNumber {
    enum class Status { Ok, Empty, BadStart, EndsEarly, BadCharacter, TooManyDecimals };
    Status status = Status::Ok;
    std::int64_t value = 0;      // in units of the last decimal
    std::size_t errorPos = 0;    // where the text goes wrong (in the text as given)
};
SetupNumber readSetupNumber(std::string_view text, int decimals);
// The message of a refused number, with its "Zulässig an ..." ending.
std::string setupNumberErrorText(SetupNumber::Status status, int decimals);

// The largest scale factor: a Btx page of 480 pixels scaled by it still has a width that the
// printer's coordinates can hold.
inline constexpr int kLargestPrintFactor = 100;
inline constexpr std::string_view kFactorTooLargeText =
    "Der Faktor ist zu groß!\rZulässig sind Werte bis 100,0.";

// ---- ReZ_Printer_Setup ----

struct PrintSetupControl {
    enum Id : int {
        PageWidth = 100,
        WholePage = 101,
        Scale = 102,
        WidthLabel = 103,
        Width = 104,
        HeightLabel = 105,
        Height = 106,
        TopMargin = 107,
        SideMargin = 108,
        DrcsReplacement = 109,
        OtherReplacement = 110,
    };
};

class PrintSetupPage : public WizardPage<PagePrintSetup> {
public:
    PrintSetupPage(WizardEnv& env, PagePrintSetup& setup) : WizardPage(env, setup, 1, 1, 0) {}
    std::span<const ControlSpec> controls() const override;
    PageButtons buttons() const override { return {.ok = true}; }
    std::string_view dialogTitle() const override { return "Datex-J Ausdruck konfigurieren"; }
    bool accept() override;
    // A click on a radio button.
    void command(int control) override;

protected:
    void showFields() override;

private:
    bool readNumber(int control, int decimals, std::int64_t& value);
    // A scale factor (in tenths) that places the picture.
    bool readFactor(int control, std::int64_t& tenths);
    bool readReplacement(int control, std::uint8_t& byte);
    void enableFactors(bool on);
};
using PrintSetupDialog = PlainDialog<PrintSetupPage, PagePrintSetup>;

// ---- the page as a picture ----

// What the job knows of the printer.
struct PrinterGeometry {
    int logPixelsX = 0;
    int logPixelsY = 0;
    double offsetX = 0; // the printing offset in mm
    double offsetY = 0;
    double pxPerMmX = 0;
    double pxPerMmY = 0;
    int horzRes = 0;
    int vertRes = 0;
};
PrinterGeometry geometryOf(const PrinterState& job);

struct PicturePlacement {
    int x = 0; // where the picture starts on the printer
    int y = 0;
    int sourceWidth = 0; // the part of the page that is printed (the rest is cut off)
    int sourceHeight = 0;
    int width = 0; // its size on the printer
    int height = 0;
};
// The page area w x h (client area without the margins) on the printer.
PicturePlacement placePagePicture(const PagePrintSetup& setup, int w, int h,
                                  const PrinterGeometry& printer);

// 201: the page (without its margins) as a picture. Without a printer (or a job running)
// the message of the print failure.
bool printPagePicture(PrinterState& printer, PageDevice* device, const PixelPicture& page,
                      const PagePrintSetup& setup, UserDialogue& dialogue);

// ---- the page as text ----

// Rows 1-24 of the page, Windows-1252, with the setup's replacement characters.
std::vector<std::string> pageTextRows(const TerminalScreen& screen, const PagePrintSetup& setup);
// 202: each row r at column 20, line r + 5.
bool printPageText(PrinterState& printer, PageDevice* device, const std::vector<std::string>& rows,
                   UserDialogue& dialogue);
// 203: the rows, each ended by CR LF.
std::string pageTextFile(const std::vector<std::string>& rows);

// The file dialog of 203 and of the picture: asks until the user picks a file that does not
// exist or agrees to overwrite it; none when the user gives up.
using AskFile = std::function<std::optional<std::filesystem::path>()>;
std::optional<std::filesystem::path> chooseTargetFile(const AskFile& ask, UserDialogue& dialogue);

// At program start: "Seiten" and "Bilder" in the installation directory; errors ignored.
void createPageFolders(const std::filesystem::path& installDir);
// The first free name "seite001.png", "seite002.png", ... of a folder.
std::filesystem::path nextPictureFile(const std::filesystem::path& folder);
// The same for any of a page's files: "seite001" and the extension (".pdf", ".txt").
std::filesystem::path nextPageFile(const std::filesystem::path& folder, std::string_view extension);

} // namespace domora
