#include "core/forms/wizard_page.h"

namespace domora {

WizardPageBase::WizardPageBase(WizardEnv& env, int pageNumber, int pageCount, int helpContext,
                               int personIndex)
    : env_(env), fields_(form_, env.port), pageNumber_(pageNumber), pageCount_(pageCount),
      personIndex_(personIndex), helpContext_(helpContext), savedHelpContext_(env.help.current()) {
    env_.help.setCurrent(helpContext);
}

void WizardPageBase::setUp() {
    for (const ControlSpec& c : controls())
        if (c.kind == ControlKind::Caption || c.kind == ControlKind::Heading)
            form_.setText(c.number, std::string(c.label));
    setTitle();
    showFields();
}

void WizardPageBase::setTitle() {
    if (const std::string_view own = dialogTitle(); !own.empty()) {
        title_ = std::string(own);
        return;
    }
    title_ = env_.entryName + " - Seite " + std::to_string(pageNumber_) + " von " +
             std::to_string(pageCount_);
}

void WizardPageBase::close() {
    if (closed_)
        return;
    closed_ = true;
    env_.help.setCurrent(savedHelpContext_);
}

} // namespace domora
