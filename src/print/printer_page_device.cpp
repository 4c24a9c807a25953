/*
 * Adds the printer's own features to the painter's device: each override does its printer part and
 * leaves the rest to the base class.
 */
#include "print/printer_page_device.h"

#include <QPrinter>

namespace domora::gui {

PrinterPageDevice::PrinterPageDevice(QPrinter& printer)
    : PainterPageDevice(printer), printer_(printer) {}

DeviceCaps PrinterPageDevice::caps() const {
    DeviceCaps caps = PainterPageDevice::caps();
    caps.colour = printer_.colorMode() == QPrinter::Color;
    return caps;
}

bool PrinterPageDevice::startDocument(std::string_view name) {
    // The title is set before the base class starts the document, because a job takes its name
    // when it begins.
    printer_.setDocName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    return PainterPageDevice::startDocument(name);
}

void PrinterPageDevice::abortDocument() {
    printer_.abort();
    PainterPageDevice::abortDocument();
}

bool PrinterPageDevice::failed() const {
    return printer_.printerState() == QPrinter::Error;
}

} // namespace domora::gui
