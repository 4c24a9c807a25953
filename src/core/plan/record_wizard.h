#pragma once
// One run of the person or property wizard over a record of its own. The wizard owns the
// record while it runs; after OK the starter takes it and puts it into the entry (a new
// entry or in place of the edited one's record); after Cancel it goes with the wizard.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/forms/wizard_run.h"

namespace domora {

// The captions of the wizards' questions and notices.
inline constexpr std::string_view kWarningCaption = "Warnung";
inline constexpr std::string_view kNoticeCaption = "Hinweis";

template <class Record> class RecordWizard {
public:
    using FirstPage = std::function<std::unique_ptr<WizardPageBase>(WizardEnv&, Record&)>;

    // Sets up the first page. `markModified` runs when the edit is confirmed.
    RecordWizard(std::unique_ptr<Record> record, std::string_view entryName, UserDialogue& port,
                 HelpContext& help, const FirstPage& first, std::function<void()> markModified)
        : record_(std::move(record)), env_{port, help, std::string(entryName)},
          run_(first(env_, *record_), WizardHooks{{}, std::move(markModified)}) {}

    WizardRun& run() { return run_; }
    WizardOutcome outcome() const { return run_.outcome(); }
    // The record under edit; valid until it is taken.
    Record& record() { return *record_; }

    // The edited record once the run ended with OK (once); otherwise null.
    std::unique_ptr<Record> takeRecord() {
        return run_.outcome() == WizardOutcome::Ok ? std::move(record_) : nullptr;
    }

private:
    // Declared in this order so that the run (and its pages, which refer to the record
    // and the environment) goes first.
    std::unique_ptr<Record> record_;
    WizardEnv env_;
    WizardRun run_;
};

} // namespace domora
