#pragma once
// The person and property entry views in the shape the main window's entry-view frame
// asks for (MainWindow::setEntryViewFactory).

#include "core/forms/help_context.h"
#include "gui/views/entry_view.h"
#include "gui/views/record_wizards.h"

namespace domora::gui {

// `help` is the program's help context; `onHelp` shows a topic (F1 on a wizard page).
EntryViewFactory personEntryViewFactory(HelpContext& help, HelpRequest onHelp = {});
EntryViewFactory propertyEntryViewFactory(HelpContext& help, HelpRequest onHelp = {});

} // namespace domora::gui
