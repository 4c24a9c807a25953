#include "core/plan/plan_dialogs.h"

#include <utility>

#include "core/base/application_title.h"
#include "core/base/profile_file.h"
#include "core/base/text_1252.h"
#include "core/forms/field_messages.h"

namespace domora {

PlanListDialog::PlanListDialog(PlanIndex index) : index_(std::move(index)) {}

void PlanListDialog::select(std::size_t position) {
    if (position >= index_.entries().size()) {
        selected_.reset();
        return;
    }
    selected_ = position;
    setNameField(index_.entries()[position].name);
}

void PlanListDialog::doubleClick(std::size_t position) {
    select(position);
    ok();
}

void PlanListDialog::refill(PlanIndex index) {
    index_ = std::move(index);
    selected_.reset();
}

SavePlanDialog::SavePlanDialog(IniStore& store, UserDialogue& ui)
    : PlanListDialog(PlanIndex::read(store)), store_(store), ui_(ui) {}

void SavePlanDialog::ok() {
    if (!isOpen())
        return;
    const std::string text = cutToProfileValue(nameField());
    // Every listed name begins with an empty text: without this an empty name would pick
    // the first plan to be overwritten.
    if (text.find_first_not_of(' ') == std::string::npos) {
        reportMissingInput(ui_, static_cast<int>(PlanDialogControl::PlanName));
        return;
    }
    const std::vector<PlanIndexEntry>& listed = index().entries();
    std::size_t position = 0;
    while (position < listed.size() && !startsWithIgnoringCase(listed[position].name, text))
        ++position;
    close();
    if (position == listed.size()) {
        const std::string key = store_.newKey(kPlanIndexSection);
        // A plan file that the plan list does not name could never be opened again.
        if (!store_.writeText(kPlanIndexSection, key, text)) {
            failed_ = true;
            return;
        }
        fileName_ = key + std::string(kPlanFileExtension);
        return;
    }
    if (ui_.ask(kOverwritePlanText, kApplicationTitle, Buttons::YesNo, Icon::Exclamation,
                Answer::No) == Answer::Yes)
        fileName_ = listed[position].key + std::string(kPlanFileExtension);
}

void OpenPlanDialog::ok() {
    if (!isOpen())
        return;
    const std::optional<std::size_t> at = selected();
    key_ = at ? index().keyAt(*at).value_or("") : "";
    close();
}

DeletePlanDialog::DeletePlanDialog(IniStore& store, UserDialogue& ui)
    : PlanListDialog(PlanIndex::read(store)), store_(store), ui_(ui) {}

void DeletePlanDialog::ok() {
    if (!isOpen())
        return;
    const std::optional<std::size_t> at = selected();
    if (!at) {
        setNameField("");
        return;
    }
    const PlanIndexEntry chosen = index().entries()[*at];
    setNameField(chosen.name);
    switch (ui_.ask(kDeletePlanText, kApplicationTitle, Buttons::YesNoCancel, Icon::Question,
                    Answer::No)) {
    case Answer::Yes: {
        store_.deleteKey(kPlanIndexSection, chosen.key);
        refill(PlanIndex::read(store_));
        // The entry before the deleted one, or the first when the first was deleted.
        if (index().entries().empty())
            setNameField("");
        else
            select(*at > 0 ? *at - 1 : 0);
        break;
    }
    case Answer::No:
        close();
        break;
    default:
        break;
    }
}

} // namespace domora
