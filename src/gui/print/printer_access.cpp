/*
 * Loads the print module on demand and hands out the single instance it created. A module call
 * opens the library, looks up its entry function and keeps the object that function returns; later
 * calls reuse it.
 */
#include "gui/print/printer_access.h"

#include "core/base/installation.h"

namespace domora::gui {

PrinterAccess::PrinterAccess() : PrinterAccess(installedLibrary(programDirectory(), kPrintModuleFile)) {}

PrinterAccess::PrinterAccess(std::filesystem::path moduleFile) : file_(std::move(moduleFile)) {}

// The module's objects (its printer) go before the library would.
PrinterAccess::~PrinterAccess() = default;

PrintModule* PrinterAccess::module(UserDialogue& dialogue) {
    // A missing file, a missing entry point and a null instance all leave module_ empty and so end
    // in the same message below.
    if (!module_ && (library_.isOpen() || library_.open(file_))) {
        if (auto create =
                reinterpret_cast<DomoraCreatePrintModule>(library_.symbol(kPrintModuleEntry)))
            module_.reset(create());
    }
    if (!module_) {
        // Closing the library makes the next call open file_ afresh, which may be another path by
        // then.
        library_.close();
        dialogue.beep();
        dialogue.message(kPrintModuleMissingText, kPrintModuleMissingCaption, Buttons::Ok,
                         Icon::Exclamation);
    }
    return module_.get();
}

// The default printer is read here, after loading, because only the module can ask the system for
// it.
PrintModule* PrinterAccess::module(PrinterState& state, UserDialogue& dialogue) {
    PrintModule* print = module(dialogue);
    if (print && state.defaultPending)
        print->readDefaultPrinter(state);
    return print;
}

} // namespace domora::gui
