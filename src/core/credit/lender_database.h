#pragma once
// The lenders' conditions database as page 1 of each credit dialog uses it (button 218):
// a library loaded at run time that shows its own dialog and writes the chosen lender's
// values straight into the dialog's working copy of the credit.

#include <cstdint>
#include <string>

#include "core/credit/credit_kind.h"

namespace domora {

// The library's two entry points, behind whatever loads it.
class LenderLibrary {
public:
    virtual ~LenderLibrary() = default;
    // Loads the library unless it is loaded already. False when it cannot be loaded; the
    // next call tries again. Once loaded it stays loaded.
    virtual bool ensureLoaded() = 0;
    // SHOWTHEDATABASE(kind, credit, path); false when the library lacks the entry point.
    virtual bool showDatabase(std::uint8_t& kind, void** credit, const char* path) = 0;
    // SHOWMYSELFDATABASE(); false when the library lacks the entry point.
    virtual bool showMyself() = 0;
};

// What the library answers in `kind` when the user took a lender's values.
inline constexpr std::uint8_t kLenderValuesTaken = 1;

// One press of button 218. `databaseOpen` is the dialog's own mark that the library's dialog
// is showing: then it is only brought to the front. `credit` is the working copy of the
// credit of `kind`, `dataPath` the data directory ending in '/'. True when the library
// wrote lender values into the credit: the page then shows them and computes again.
// A missing library or entry point does nothing.
bool fetchLenderConditions(LenderLibrary* library, bool& databaseOpen, CreditKind kind,
                           void* credit, const std::string& dataPath);

} // namespace domora
