/*
 * Turns the system's printers into combo entries and a picked entry back into printer state.
 * Building, matching and splitting share one separator, so the text of an entry alone carries
 * device and port.
 */
#include "core/report/printer_choice.h"

namespace domora {
namespace {

constexpr std::string_view kAn = " an ";
constexpr std::size_t kMaxPrinterText = 80;

std::string cut(std::string text) {
    if (text.size() > kMaxPrinterText)
        text.resize(kMaxPrinterText);
    return text;
}

} // namespace

std::vector<std::string> printerChoiceEntries(const std::vector<SystemPrinter>& printers) {
    std::vector<std::string> entries;
    // A printer without ports yields no entry.
    for (const SystemPrinter& p : printers)
        for (const std::string& port : p.ports)
            entries.push_back(p.name + std::string(kAn) + port);
    return entries;
}

int currentPrinterEntry(const std::vector<std::string>& entries, const PrinterState& state) {
    if (entries.empty())
        return -1;
    const std::string current = state.device + std::string(kAn) + state.port;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == current)
            return int(i);
    return 0;
}

PrinterEntry splitPrinterEntry(const std::string& entry) {
    // With "Laser an LPT1" the separator is found at 5, giving device "Laser" and, from 5 + 4 = 9,
    // port "LPT1".
    const std::size_t at = entry.find(kAn);
    if (at == std::string::npos)
        return {entry, {}};
    return {entry.substr(0, at), entry.substr(at + kAn.size())};
}

void choosePrinter(PrinterState& state, const std::optional<std::string>& entry,
                   const std::vector<SystemPrinter>& printers, bool canOpen,
                   UserDialogue& dialogue) {
    const PrinterEntry chosen = entry ? splitPrinterEntry(*entry) : PrinterEntry{};
    state.device = cut(chosen.device);
    state.port = cut(chosen.port);
    state.driver.clear();
    // Compares the uncut name, since the stored one may be shortened; without a match the driver
    // stays empty, and of equal names the last one wins.
    for (const SystemPrinter& p : printers)
        if (p.name == chosen.device)
            state.driver = cut(p.driver);
    state.available = entry.has_value() && canOpen;
    if (!state.available)
        dialogue.message(kPrinterUnusableText, kPrinterUnusableCaption, Buttons::Ok,
                         Icon::Exclamation);
}

} // namespace domora
