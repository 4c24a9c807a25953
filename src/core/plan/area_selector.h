#pragma once
// The behaviour of an area's drop-down list: its items ("Neu" and the entry names, sorted),
// picking, the new-entry dialog's checks, adding, replacing, deleting and reloading entries.
// The window only draws the items and passes the user's choices in.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/dialogue.h"
#include "core/plan/financing_plan.h"

namespace domora {

// The pseudo-entry that starts a new entry.
inline constexpr std::string_view kNewEntryItem = "Neu";
// The name that closes the entry view instead of showing one.
inline constexpr std::string_view kNoEntryName = "xyzBlankzyx";

// The list control's order: without regard to case.
bool sortsBefore(std::string_view a, std::string_view b);

class AreaSelector {
public:
    AreaSelector(FinancingPlan& plan, DataArea area);

    DataArea area() const { return area_; }
    // "Neu" and the names of the area's entries, sorted.
    std::vector<std::string> items() const;
    // The item the list shows as picked: the area's current name, or empty.
    const std::string& pickedItem() const;

    // What the window does next after a pick.
    struct PickResult {
        enum class Kind { ShowEntry, AskNewName, Nothing } kind = Kind::Nothing;
        std::string name; // the entry to show
    };
    PickResult pick(std::string_view item);

    // Dialog 500: whether no item begins with the text (trimmed), compared without regard
    // to case.
    bool isNewName(std::string_view text) const;
    // Dialog 500 ended with OK: the name trimmed; template: the item picked as model
    // ("Neu" or empty for none). Returns the name for which the wizard runs, or nothing
    // (after a beep) when the name is empty.
    std::optional<std::string> beginNewEntry(std::string_view typedName,
                                             std::string_view templateItem, UserDialogue& ui);

    // The wizard of the new entry was cancelled: the entry picked before "Neu" is picked
    // again (none when there was none), so that the list and the entry view agree.
    void cancelNewEntry();

    // The wizard ended with OK: the new entry joins the list and is picked.
    void addEntry(std::unique_ptr<PlanEntry> entry);
    // An entry was edited: its record is replaced, the entry moves to the end of the list.
    void replaceEntry(std::string_view name, OwnedRecord record);

    struct DeleteResult {
        enum class Kind { NotPicked, Nothing, Deleted } kind = Kind::Nothing;
        // After a deletion: the entry to show, or kNoEntryName when the area is empty.
        std::string show;
    };
    // Asks "Eintrag wirklich löschen ?" and deletes the picked entry on yes.
    DeleteResult deletePicked(UserDialogue& ui);

    // After a plan was read: the name of the picked entry to show, or nothing when the
    // area has no entries (the entry view closes).
    std::optional<std::string> reload();

private:
    const EntryList& list() const { return plan_.list(area_); }
    AreaSelection& selection() { return plan_.selection(area_); }
    const AreaSelection& selection() const { return plan_.selection(area_); }

    FinancingPlan& plan_;
    DataArea area_;
    std::string pickedBeforeNew_;
};

// Dialog 500 " Neue Daten": the name field, the model list and the warning line with its
// two-second timer. The window runs the timer; this keeps its state.
class NewEntryDialog {
public:
    static constexpr int kNameField = 501;
    static constexpr int kWarningLine = 502;
    static constexpr int kModelList = 503;
    static constexpr int kWarningMilliseconds = 2000;
    static constexpr std::string_view kDuplicateWarning = "Achtung! Doppelter Bezeichner";

    explicit NewEntryDialog(const AreaSelector& selector);

    // The model list: the selector's items; "Neu" is selected at the start.
    const std::vector<std::string>& models() const { return models_; }
    int selectedModel() const { return selectedModel_; }
    void selectModel(int index);

    std::string name; // field 501, at most 255 characters
    const std::string& warning() const { return warning_; }
    bool timerRunning() const { return timerRunning_; }

    struct OkResult {
        bool accepted = false;
        bool startTimer = false; // the window starts the warning timer
    };
    // A duplicate beeps, shows the warning, focuses the name field and keeps the dialog;
    // an empty name is refused with the missing-input message.
    OkResult ok(UserDialogue& ui);
    // The timer fired: the warning goes and the timer stops.
    void timerFired();
    // The model picked on OK (empty for "Neu").
    std::string chosenModel() const;

private:
    const AreaSelector& selector_;
    std::vector<std::string> models_;
    int selectedModel_ = 0;
    std::string warning_;
    bool timerRunning_ = false;
};

} // namespace domora
