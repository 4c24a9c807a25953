// A stand-in for the lenders' conditions library, built by the tests: it answers
// SHOWTHEDATABASE by writing fixed lender values into the credit it is given.

#include "core/credit/building_savings_credit.h"
#include "core/credit/mortgage_credit.h"

namespace {
int showMyselfCalls = 0;
}

extern "C" {

__attribute__((visibility("default"))) void SHOWTHEDATABASE(unsigned char* kind, void** credit,
                                                            const char* path) {
    // A path that does not end in '/' is refused, as the real library would not find its files.
    const char* end = path;
    while (*end)
        ++end;
    if (end == path || end[-1] != '/') {
        *kind = 2;
        return;
    }
    switch (*kind) {
    case 1:
        static_cast<domora::MortgageCredit*>(*credit)->nominalRate = 725;
        *kind = 1;
        break;
    case 2:
        static_cast<domora::BuildingSavingsCredit*>(*credit)->loanRate = 425;
        *kind = 1;
        break;
    default: // the user cancelled
        *kind = 2;
        break;
    }
}

__attribute__((visibility("default"))) void SHOWMYSELFDATABASE(void) {
    ++showMyselfCalls;
}

__attribute__((visibility("default"))) int FAKE_SHOWMYSELF_CALLS(void) {
    return showMyselfCalls;
}
}
