#include "core/forms/wizard_run.h"

#include <utility>

namespace domora {

WizardRun::WizardRun(std::unique_ptr<WizardPageBase> first, WizardHooks hooks)
    : hooks_(std::move(hooks)) {
    first->setFirstPage(true);
    first->setUp();
    pages_.push_back(std::move(first));
}

WizardRun::~WizardRun() {
    if (outcome_ == WizardOutcome::Running)
        cancel();
}

WizardOutcome WizardRun::press(PageButton button) {
    if (outcome_ != WizardOutcome::Running || !current().buttons().offers(button))
        return outcome_;
    switch (button) {
    case PageButton::Calc:
        current().accept();
        break;
    case PageButton::Next:
        if (current().accept())
            next();
        break;
    case PageButton::Back:
        if (current().accept())
            back();
        break;
    case PageButton::Ok:
        if (current().accept())
            finish();
        break;
    case PageButton::Cancel:
        cancel();
        break;
    }
    return outcome_;
}

void WizardRun::command(int control) {
    if (outcome_ == WizardOutcome::Running)
        current().command(control);
}

void WizardRun::selectionChanged(int control) {
    if (outcome_ == WizardOutcome::Running)
        current().selectionChanged(control);
}

void WizardRun::next() {
    std::unique_ptr<WizardPageBase> page = current().makeNext();
    if (!page)
        return;
    page->setUp();
    pages_.push_back(std::move(page));
}

void WizardRun::back() {
    if (pages_.size() < 2)
        return;
    current().close();
    pages_.pop_back();
}

void WizardRun::hideUnderneath() {
    for (std::size_t i = 0; i + 1 < pages_.size(); ++i)
        pages_[i]->setHidden(true);
}

void WizardRun::finish() {
    hideUnderneath();
    std::size_t i = pages_.size() - 1;
    for (;;) {
        WizardPageBase& page = *pages_[i];
        if (page.firstPage() && hooks_.recordAsCurrent)
            hooks_.recordAsCurrent();
        page.close();
        if (hooks_.markModified)
            hooks_.markModified();
        if (i == 0)
            break;
        --i;
        // The fields underneath are unchanged, so this normally passes. Should it not, the
        // page shows again with its field focused instead of staying open but hidden.
        if (!pages_[i]->accept()) {
            pages_.resize(i + 1);
            for (auto& open : pages_)
                open->setHidden(false);
            return;
        }
    }
    outcome_ = WizardOutcome::Ok;
}

void WizardRun::cancel() {
    hideUnderneath();
    for (auto it = pages_.rbegin(); it != pages_.rend(); ++it)
        (*it)->close();
    outcome_ = WizardOutcome::Cancelled;
}

} // namespace domora
