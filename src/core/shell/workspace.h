#pragma once
// What the program holds while it runs: the open plan with its picks, the INI store and
// the data directory, the help context, and what the evaluations last computed (the
// schedules of the picked financing and the tax basis). Passed by reference; there is no
// global. The schedules make it large (about 140 KB).

#include <filesystem>
#include <optional>

#include "core/credit/schedule_set.h"
#include "core/evaluations/tax_basis.h"
#include "core/forms/help_context.h"
#include "core/plan/financing_plan.h"
#include "core/plan/ini_store.h"
#include "core/report/printer_state.h"

namespace domora {

struct Workspace {
    std::filesystem::path windowsDirectory;
    std::optional<IniStore> ini;
    // Where plan files live (the INI store's data path); empty: the current directory.
    std::filesystem::path dataDirectory;
    FinancingPlan plan;
    HelpContext help;
    ScheduleSet schedules;
    TaxBasis taxBasis;
    // The printer in use and its one print job.
    PrinterState printer;

    // The three areas all have a picked entry (the evaluations and printing need them).
    bool allThreePicked() const {
        for (const AreaSelection& s : plan.selections)
            if (!s.hasCurrent())
                return false;
        return true;
    }
};

} // namespace domora
