#pragma once
// The program's way to the printers: the print module (gui/print/print_module.h), loaded at
// the first print command and kept until the program ends, and the printer state made
// current on the way (the system's default printer, when the start left it to be asked for).

#include <filesystem>
#include <memory>

#include "core/base/dialogue.h"
#include "core/base/shared_library.h"
#include "core/report/printer_state.h"
#include "gui/print/print_module.h"

namespace domora::gui {

// "Drucken" and the other print commands where the print module cannot be loaded.
inline constexpr std::string_view kPrintModuleMissingText = "Die Druckausgabe ist nicht verfügbar.";
inline constexpr std::string_view kPrintModuleMissingCaption = "Fehler!";

class PrinterAccess {
public:
    // The module in lib/ of the running program's installation (or build folder).
    PrinterAccess();
    // The module at that path (nothing is searched).
    explicit PrinterAccess(std::filesystem::path moduleFile);
    ~PrinterAccess();
    PrinterAccess(const PrinterAccess&) = delete;
    PrinterAccess& operator=(const PrinterAccess&) = delete;

    // The module, loaded on the first call; null when it cannot be loaded, after a beep and
    // the message. A failed load is tried again on the next call.
    PrintModule* module(UserDialogue& dialogue);
    // The module, with the system's default printer read into the state if it was pending.
    PrintModule* module(PrinterState& state, UserDialogue& dialogue);
    bool loaded() const { return module_ != nullptr; }
    // Another file for the next load (a module that is loaded stays).
    void setModuleFile(std::filesystem::path file) { file_ = std::move(file); }

private:
    std::filesystem::path file_;
    SharedLibrary library_;
    std::unique_ptr<PrintModule> module_;
};

} // namespace domora::gui
