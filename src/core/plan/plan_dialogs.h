#pragma once
// The dialogs of the plan list without a display: dialog 107 that names the plan to save, and
// dialog 106 that picks a plan to open or to delete. Each shows list box 102 with the names of
// the saved plans (list position i belongs to the i-th key of the plan list) and control 103
// (an edit field in 107, a static field in 106) in a form. The shell draws them from this
// state, passes the user's actions on, and closes its window once isOpen() is false.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/dialogue.h"
#include "core/forms/form.h"
#include "core/plan/ini_store.h"
#include "core/plan/plan_index.h"

namespace domora {

enum class PlanDialogControl : int {
    PlanList = 102,
    PlanName = 103,
};

inline constexpr int kOpenPlanDialog = 106; // open and delete
inline constexpr int kSavePlanDialog = 107;

inline constexpr std::string_view kOpenPlanTitle = "Laden eines Finanzplanes";
inline constexpr std::string_view kDeletePlanTitle = "Löschen eines Finanzplanes";
inline constexpr std::string_view kSavePlanTitle = "Speichern eines Finanzplanes";
inline constexpr std::string_view kSavePlanNameLabel = "Name des Finanzplanes :";
inline constexpr std::string_view kChosenPlanLabel = "Gewählter Finanzplan ";

inline constexpr std::string_view kOverwritePlanText =
    "Finanzplan schon vorhanden!\n\n\rÜberschreiben ?";
inline constexpr std::string_view kDeletePlanText = "Finanzplan wirklich Löschen";

// What the three dialogs share: the list, its selection, field 103, open or closed.
class PlanListDialog {
public:
    explicit PlanListDialog(PlanIndex index);
    virtual ~PlanListDialog() = default;

    virtual std::string_view title() const = 0;

    // The names of list box 102, in list order.
    std::vector<std::string> names() const { return index_.names(); }
    // The selected position, or nothing.
    std::optional<std::size_t> selected() const { return selected_; }
    // Selecting a position shows its name in field 103; a position outside the list selects
    // nothing and leaves the field alone.
    void select(std::size_t position);
    // A double click on a position acts like OK on it.
    void doubleClick(std::size_t position);
    virtual void ok() = 0;
    void cancel() { open_ = false; }

    bool isOpen() const { return open_; }
    const Form& form() const { return form_; }
    const std::string& nameField() const {
        return form_.text(static_cast<int>(PlanDialogControl::PlanName));
    }

protected:
    void setNameField(std::string text) {
        form_.setText(static_cast<int>(PlanDialogControl::PlanName), std::move(text));
    }
    const PlanIndex& index() const { return index_; }
    void refill(PlanIndex index);
    void close() { open_ = false; }

private:
    PlanIndex index_;
    std::optional<std::size_t> selected_;
    Form form_;
    bool open_ = true;
};

// Dialog 107 "Speichern eines Finanzplanes": the name is typed into edit field 103 or taken
// from the list. OK compares the text with the list, without regard to case, as a beginning
// of a listed name: a listed plan is overwritten after a question; a new name gets a new key
// in the plan list at once. An empty (or blank) name is refused and the dialog stays open.
class SavePlanDialog : public PlanListDialog {
public:
    SavePlanDialog(IniStore& store, UserDialogue& ui);

    std::string_view title() const override { return kSavePlanTitle; }
    // The user's text in edit field 103.
    void editName(std::string text) { setNameField(std::move(text)); }
    void ok() override;

    // Once closed: key + ".dmr", or empty when nothing is to be saved.
    const std::string& fileName() const { return fileName_; }
    // The new name could not be entered in the plan list (a file of that key could never be
    // opened): nothing is to be saved, and the save failed.
    bool failed() const { return failed_; }

private:
    IniStore& store_;
    UserDialogue& ui_;
    std::string fileName_;
    bool failed_ = false;
};

// Dialog 106 "Laden eines Finanzplanes": static field 103 shows the selected name.
class OpenPlanDialog : public PlanListDialog {
public:
    explicit OpenPlanDialog(PlanIndex index) : PlanListDialog(std::move(index)) {}

    std::string_view title() const override { return kOpenPlanTitle; }
    void ok() override;

    // Once closed with OK: the key at the selected position, empty when nothing was selected.
    // Nothing after Cancel.
    const std::optional<std::string>& key() const { return key_; }

private:
    std::optional<std::string> key_;
};

// Dialog 106 as "Löschen eines Finanzplanes": each OK asks and deletes one plan (its file and
// its key), and the dialog stays open for further deletions until the question is answered
// with No or the dialog is cancelled.
class DeletePlanDialog : public PlanListDialog {
public:
    DeletePlanDialog(IniStore& store, UserDialogue& ui);

    std::string_view title() const override { return kDeletePlanTitle; }
    void ok() override;

private:
    IniStore& store_;
    UserDialogue& ui_;
};

} // namespace domora
