#pragma once
// The system's printers as the printer state knows them: CUPS queues by name, each with its
// device address as its port, and the Qt printer of the queue in use, which keeps what its
// setup dialog changed as long as the program's print commands live. Only in the print module.

#include <memory>
#include <vector>

#include "core/report/printer_choice.h"
#include "core/report/printer_state.h"

class QPrinter;
class QWidget;

namespace domora::gui {

// Every printer of the system with its make and model as driver and its device URI as port.
std::vector<SystemPrinter> systemPrinters();
// Whether Qt can print to the queue of that name.
bool canOpenPrinter(const std::string& name);

// The system's default printer, or none (available cleared).
void readDefaultPrinter(PrinterState& state);

class PrinterSetup {
public:
    PrinterSetup();
    ~PrinterSetup();

    // The printer of the state's device, made when the device changed; null when none is
    // available.
    QPrinter* printerFor(const PrinterState& state);
    // The system's own dialog for the printer's properties (paper, tray, quality).
    void showProperties(const PrinterState& state, QWidget* parent);

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace domora::gui
