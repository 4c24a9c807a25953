#include "core/evaluations/evaluation_start.h"

namespace domora {

namespace {

template <class R> const R* picked(const Workspace& workspace, DataArea area) {
    return recordAs<R>(workspace.plan.selection(area).current);
}

} // namespace

const CreditList* pickedCredits(const Workspace& workspace) {
    return picked<CreditList>(workspace, DataArea::Financing);
}

bool prepareEvaluation(Workspace& workspace, UserDialogue& dialogue) {
    const PersonRecord* person = picked<PersonRecord>(workspace, DataArea::Person);
    const PropertyRecord* property = picked<PropertyRecord>(workspace, DataArea::Property);
    const CreditList* credits = pickedCredits(workspace);
    if (!person || !property || !credits) {
        dialogue.beep();
        return false;
    }
    CalculateSchedules(*credits, workspace.schedules, dialogue);
    workspace.taxBasis = PrepareTaxBasis(*person, *property, workspace.schedules, dialogue);
    return true;
}

std::optional<TaxInputs> taxInputsOf(Workspace& workspace) {
    const PersonRecord* person = picked<PersonRecord>(workspace, DataArea::Person);
    const PropertyRecord* property = picked<PropertyRecord>(workspace, DataArea::Property);
    if (!person || !property)
        return std::nullopt;
    return TaxInputs{*person, *property, workspace.schedules, workspace.taxBasis};
}

} // namespace domora
