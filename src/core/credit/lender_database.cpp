#include "core/credit/lender_database.h"

namespace domora {

bool fetchLenderConditions(LenderLibrary* library, bool& databaseOpen, CreditKind kind,
                           void* credit, const std::string& dataPath) {
    if (!library || kind == CreditKind::Empty)
        return false;
    if (databaseOpen) {
        library->showMyself();
        return false;
    }
    if (!library->ensureLoaded())
        return false;
    auto answer = static_cast<std::uint8_t>(kind);
    void* target = credit;
    databaseOpen = true;
    const bool called = library->showDatabase(answer, &target, dataPath.c_str());
    databaseOpen = false;
    return called && answer == kLenderValuesTaken;
}

} // namespace domora
