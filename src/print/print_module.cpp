// The print module's entry point and its interface over the printer layer. Nothing thrown
// inside leaves it: a failure answers as "no printer".

#include <new>

#include "gui/print/print_module.h"
#include "print/printer_layer.h"
#include "print/printer_page_device.h"

namespace domora::gui {
namespace {

// Each override catches everything and answers with a plain value. The functions are noexcept, so
// an exception that got past a catch would end the whole program.
class SystemPrintModule final : public PrintModule {
public:
    std::vector<SystemPrinter> systemPrinters() noexcept override {
        try {
            // The qualifier picks the free function of the printer layer. Without it the name
            // would find this member, which would call itself without end.
            return gui::systemPrinters();
        } catch (...) {
            return {};
        }
    }

    bool canOpenPrinter(const std::string& name) noexcept override {
        try {
            return gui::canOpenPrinter(name);
        } catch (...) {
            return false;
        }
    }

    void readDefaultPrinter(PrinterState& state) noexcept override {
        try {
            gui::readDefaultPrinter(state);
        } catch (...) {
            // Both flags are cleared whatever the failed call had already written; printerFor
            // tests available before anything else.
            state.available = false;
            state.defaultPending = false;
        }
    }

    std::unique_ptr<PageDevice> openPrinter(const PrinterState& state) noexcept override {
        try {
            QPrinter* printer = setup_.printerFor(state);
            if (!printer)
                return nullptr;
            // The device only borrows the printer, which setup_ owns and replaces when another
            // device name is asked for.
            return std::make_unique<PrinterPageDevice>(*printer);
        } catch (...) {
            return nullptr;
        }
    }

    void showProperties(const PrinterState& state, QWidget* parent) noexcept override {
        try {
            setup_.showProperties(state, parent);
        } catch (...) {
        }
    }

private:
    PrinterSetup setup_;
};

} // namespace
} // namespace domora::gui

extern "C" __attribute__((visibility("default"))) domora::gui::PrintModule*
domora_create_print_module() noexcept {
    // A failed allocation gives null instead of an exception. Nothing here keeps the pointer, so
    // the object is the caller's.
    return new (std::nothrow) domora::gui::SystemPrintModule;
}
