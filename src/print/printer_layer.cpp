/*
 * Describes print queues by joining what Qt knows of them with the address CUPS gives, and keeps
 * one QPrinter for the queue in use. Listing and reading the default printer both go through
 * systemPrinterOf, so they agree on name, driver and port. The state filled from the default
 * printer later leads printerFor back to the queue by its name alone.
 */
#include "print/printer_layer.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>

namespace domora::gui {
namespace {

// The device address of a queue, as CUPS lists it; remote queues give their printer URI.
std::string portOf(const std::string& queue) {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::string port;
    if (cups_dest_t* d = cupsGetDest(queue.c_str(), nullptr, count, dests)) {
        // The order matters: the device address wins, and the printer address serves only when the
        // first is absent or empty.
        for (const char* option : {"device-uri", "printer-uri-supported"}) {
            if (const char* v = cupsGetOption(option, d->num_options, d->options); v && *v) {
                port = v;
                break;
            }
        }
    }
    // The found destination and its option values lie inside this list, so the port had to be
    // copied into a string before.
    cupsFreeDests(count, dests);
    return port.empty() ? "CUPS" : port;
}

SystemPrinter systemPrinterOf(const QPrinterInfo& info) {
    const std::string name = info.printerName().toStdString();
    // There is exactly one port, never an empty list; readDefaultPrinter relies on that when it
    // takes the front.
    return {name, info.makeAndModel().toStdString(), {portOf(name)}};
}

} // namespace

std::vector<SystemPrinter> systemPrinters() {
    std::vector<SystemPrinter> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        printers.push_back(systemPrinterOf(info));
    return printers;
}

bool canOpenPrinter(const std::string& name) {
    return !name.empty() && !QPrinterInfo::printerInfo(QString::fromStdString(name)).isNull();
}

void readDefaultPrinter(PrinterState& state) {
    state = PrinterState{};
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return;
    const SystemPrinter p = systemPrinterOf(info);
    state.device = p.name.substr(0, 80);
    state.driver = p.driver.substr(0, 80);
    state.port = p.ports.front().substr(0, 80);
    // Set last, so a state whose filling was interrupted does not count as available.
    state.available = true;
}

// Defined here, where QPrinter is complete; the unique_ptr member cannot delete the type the
// header only declares.
PrinterSetup::PrinterSetup() = default;
PrinterSetup::~PrinterSetup() = default;

QPrinter* PrinterSetup::printerFor(const PrinterState& state) {
    if (!state.available || !canOpenPrinter(state.device))
        return nullptr;
    const QString name = QString::fromStdString(state.device);
    // The same name gives the same object, so the dialog's changes last. Another name drops them
    // and starts again with A4.
    if (!printer_ || printer_->printerName() != name) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPrinterName(name);
        printer_->setPageSize(QPageSize(QPageSize::A4));
    }
    return printer_.get();
}

void PrinterSetup::showProperties(const PrinterState& state, QWidget* parent) {
    QPrinter* printer = printerFor(state);
    if (!printer) {
        QApplication::beep();
        return;
    }
    QPageSetupDialog dialog(printer, parent);
    dialog.exec();
}

} // namespace domora::gui
