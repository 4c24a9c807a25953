#pragma once
// The two effective-rate dialogs of a mortgage as windows, opened modally from the pages of
// the mortgage dialog: 305 "Effektivzins (PAngV)" and 306 "Effektivzins (wahr)". Both run
// on the generic dialog host. They return true when the user confirmed with OK; the credit
// then holds the new values, and is untouched otherwise. `port` hears every beep and
// message; `help` gets the dialogs' topic while they show and the caller's back after.

#include <QWidget>

#include "core/base/dialogue.h"
#include "core/credit/mortgage_credit.h"
#include "core/forms/help_context.h"

namespace domora::gui {

bool runEffectiveRateDialog(QWidget* parent, MortgageCredit& credit, HelpContext& help,
                            UserDialogue& port);
bool runTrueEffectiveRateDialog(QWidget* parent, MortgageCredit& credit, HelpContext& help,
                                UserDialogue& port);

} // namespace domora::gui
