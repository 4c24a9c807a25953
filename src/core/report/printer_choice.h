#pragma once
// The printer choice "Druckerauswahl": one entry per printer and port, "name an port", and
// the entry of the printer in use.

#include <optional>
#include <string>
#include <vector>

#include "core/base/dialogue.h"
#include "core/report/printer_state.h"

namespace domora {

inline constexpr std::string_view kPrinterChoiceTitle = "Druckerauswahl";
inline constexpr std::string_view kPrinterChoiceLabel = "Aktueller \"Velta\" Drucker";
inline constexpr int kPrinterChoiceCombo = 101;
inline constexpr int kPrinterSetupButton = 701;
inline constexpr std::string_view kPrinterUnusableText =
    "Ich kann den gewählten Drucker nicht ansprechen\rbzw. sie haben keinen ausgewählt!";
inline constexpr std::string_view kPrinterUnusableCaption = "Fehler!";
// "Drucken" on a system without any printer.
inline constexpr std::string_view kNoPrinterText =
    "Es ist kein Drucker eingerichtet.\n\nDer Bericht kann mit \"Als PDF speichern...\" "
    "als Datei gespeichert werden.";

// A printer of the system: its name, driver and the ports (device addresses) it serves.
struct SystemPrinter {
    std::string name;
    std::string driver;
    std::vector<std::string> ports;
};

struct PrinterEntry {
    std::string device;
    std::string port;
};

// "name an port" for every port of every printer, in order.
std::vector<std::string> printerChoiceEntries(const std::vector<SystemPrinter>& printers);
// The index of the entry of the printer in use, else 0 (-1 without entries).
int currentPrinterEntry(const std::vector<std::string>& entries, const PrinterState& state);
// An entry split at " an ".
PrinterEntry splitPrinterEntry(const std::string& entry);

// OK of the dialog: the chosen printer goes into the state (texts cut to 80 characters)
// with `available` as the system says; an unusable choice, or none, gets the message and
// stays chosen, so that the next job beeps.
void choosePrinter(PrinterState& state, const std::optional<std::string>& entry,
                   const std::vector<SystemPrinter>& printers, bool canOpen,
                   UserDialogue& dialogue);

} // namespace domora
