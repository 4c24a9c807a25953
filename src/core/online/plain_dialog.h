#pragma once
// A dialog of one page that edits a working copy of a record: the copy, the page's
// environment and its run. After OK, record() holds what the user accepted.

#include <memory>
#include <utility>

#include "core/base/dialogue.h"
#include "core/forms/help_context.h"
#include "core/forms/wizard_run.h"

namespace domora {

template <class Page, class Record> class PlainDialog {
public:
    template <class... Args>
    PlainDialog(Record record, UserDialogue& port, HelpContext& help, Args&&... args)
        : record_(std::move(record)), env_{port, help, {}},
          run_(std::make_unique<Page>(env_, record_, std::forward<Args>(args)...),
               WizardHooks{}) {}
    PlainDialog(const PlainDialog&) = delete;
    PlainDialog& operator=(const PlainDialog&) = delete;

    WizardRun& run() { return run_; }
    WizardOutcome outcome() const { return run_.outcome(); }
    const Record& record() const { return record_; }
    Form& form() { return run_.page(0).form(); }
    Page& page() { return static_cast<Page&>(run_.page(0)); }

private:
    Record record_;
    WizardEnv env_;
    WizardRun run_;
};

} // namespace domora
