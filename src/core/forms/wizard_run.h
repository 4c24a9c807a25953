#pragma once
// One run of a wizard: the chain of open pages, of which the last is the one the user
// sees, and the reaction to the page buttons. The old nested modal dialogs become a
// stack; what the user observes stays the same:
//   calc  accepts; the page stays.
//   >>    accepts, then opens the next page on top.
//   <<    accepts, then closes the page ("back"): the previous page is current again.
//   OK    accepts, hides the pages underneath and closes; every page underneath then
//         accepts again and closes with OK, and the first page records the record.
//   Cancel closes every page; nothing is recorded.
// Every page gives back the help context it found when it closes.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "core/forms/control_declaration.h"
#include "core/forms/wizard_page.h"

namespace domora {

enum class WizardOutcome { Running, Ok, Cancelled };

struct WizardHooks {
    // The first page's OK: the edited record becomes the area's current record.
    std::function<void()> recordAsCurrent;
    // The plan's modified flag.
    std::function<void()> markModified;
};

class WizardRun {
public:
    // Sets up the first page.
    WizardRun(std::unique_ptr<WizardPageBase> first, WizardHooks hooks);
    // A run that is dropped while open ends as if cancelled.
    ~WizardRun();
    WizardRun(const WizardRun&) = delete;
    WizardRun& operator=(const WizardRun&) = delete;

    // A button the current page does not offer, or any button once the run ended, does
    // nothing.
    WizardOutcome press(PageButton button);
    // A command of the current page's own (a button or a double-clicked list line);
    // nothing once the run ended.
    void command(int control);
    void selectionChanged(int control);

    WizardOutcome outcome() const { return outcome_; }
    // The page the user sees; valid while the run is open.
    WizardPageBase& current() { return *pages_.back(); }
    std::size_t depth() const { return pages_.size(); }
    WizardPageBase& page(std::size_t index) { return *pages_.at(index); }

private:
    void next();
    void back();
    void finish();
    void cancel();
    void hideUnderneath();

    std::vector<std::unique_ptr<WizardPageBase>> pages_;
    WizardHooks hooks_;
    WizardOutcome outcome_ = WizardOutcome::Running;
};

} // namespace domora
