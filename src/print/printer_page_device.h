#pragma once
// The print device on a printer: the painter's device with what only a printer has, its
// colour mode, the job's title, its error state and cancelling the job.

#include "gui/print/painter_page_device.h"

class QPrinter;

namespace domora::gui {

class PrinterPageDevice final : public PainterPageDevice {
public:
    // The printer is the caller's, set up by it, and outlives the device.
    explicit PrinterPageDevice(QPrinter& printer);

    DeviceCaps caps() const override;
    bool startDocument(std::string_view name) override;
    void abortDocument() override;

private:
    bool failed() const override;

    QPrinter& printer_;
};

} // namespace domora::gui
