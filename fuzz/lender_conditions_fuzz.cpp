// The lenders' conditions (dmr_db.dat): any bytes read without harm, every condition read goes
// into a credit record without harm, and a file read whole writes and reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/conditions/conditions_dialog.h"
#include "core/conditions/lender_conditions.h"

using namespace domora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DecodedConditions read = decodeConditions({reinterpret_cast<const char*>(data), size});
    const LenderConditions& c = read.conditions;
    for (const auto* list : {&c.mortgagesByName, &c.mortgagesByRate})
        for (const MortgageCondition& m : list->conditions.items) {
            MortgageCredit credit;
            applyCondition(m, credit);
            (void)conditionLine(m);
        }
    for (const BuildingSocietyCondition& b : c.buildingSocieties.conditions.items) {
        BuildingSavingsCredit credit;
        applyCondition(b, credit);
        (void)conditionLine(b);
    }
    for (const LifeInsuranceCondition& l : c.lifeInsurers.conditions.items) {
        LifeInsuranceCredit credit;
        applyCondition(l, credit);
        (void)conditionLine(l);
    }
    if (read.damaged())
        return 0;
    const std::string written = encodeConditions(c);
    const DecodedConditions again = decodeConditions(written);
    if (again.damaged() || encodeConditions(again.conditions) != written)
        __builtin_trap();
    return 0;
}
