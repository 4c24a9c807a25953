#pragma once
// What the terminal window needs of the window that holds it: the workspace, the dialogue,
// the child-window area, the menu's actions and the close check. The main window provides it.

#include <functional>

#include "core/base/dialogue.h"
#include "core/shell/commands.h"
#include "core/shell/workspace.h"

class QAction;
class QMdiArea;

namespace domora::gui {

class TerminalHost {
public:
    virtual Workspace& workspace() = 0;
    virtual UserDialogue& dialogue() = 0;
    virtual QMdiArea* mdiArea() const = 0;
    // The menu's action of a command, or null.
    virtual QAction* action(Command id) const = 0;
    // While `check` returns true the program does not close.
    virtual void setVideotexActiveCheck(std::function<bool()> check) = 0;

protected:
    ~TerminalHost() = default;
};

} // namespace domora::gui
