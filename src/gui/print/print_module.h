#pragma once
// What of printing needs the system's print support (Qt's printers and their dialogs, CUPS)
// lives in a module of its own, libdomora_print.so in lib/ of the installation, which the
// program loads at its first print command (gui/print/printer_access.h): linked in, those
// libraries would be loaded, and the system asked for its default printer, at every start.
//
// The module is built by the same compiler from the same sources as the program; it carries
// its own copy of the engines, and the objects passed are of the same build. No exception
// leaves the module: failures are values.

#include <memory>
#include <string>
#include <vector>

#include "core/report/page_device.h"
#include "core/report/printer_choice.h"
#include "core/report/printer_state.h"

class QWidget;

namespace domora::gui {

class PrintModule {
public:
    virtual ~PrintModule() = default;

    // Every printer of the system, each with its device addresses as ports.
    virtual std::vector<SystemPrinter> systemPrinters() noexcept = 0;
    // Whether the queue of that name can be printed to.
    virtual bool canOpenPrinter(const std::string& name) noexcept = 0;
    // Fills the state with the system's default printer, or clears it (not available).
    virtual void readDefaultPrinter(PrinterState& state) noexcept = 0;
    // A device that prints on the state's printer (the module keeps that printer, with what
    // its properties dialog changed, until the device of the state changes); null when none
    // is available. The device must end before the module does.
    virtual std::unique_ptr<PageDevice> openPrinter(const PrinterState& state) noexcept = 0;
    // The system's dialog of the printer's properties; a beep when there is no printer.
    virtual void showProperties(const PrinterState& state, QWidget* parent) noexcept = 0;
};

} // namespace domora::gui

// The module's one entry point: a new instance, the caller's to delete; null when it cannot
// be made.
extern "C" {
using DomoraCreatePrintModule = domora::gui::PrintModule* (*)() noexcept;
}
inline constexpr const char* kPrintModuleFile = "libdomora_print.so";
inline constexpr const char* kPrintModuleEntry = "domora_create_print_module";
