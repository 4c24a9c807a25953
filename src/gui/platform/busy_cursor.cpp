/*
 * Qt keeps override cursors on a stack, so each push here is matched by one pop.
 */
#include "gui/platform/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace domora::gui {

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

Answer BusyDialogue::message(std::string_view text, std::string_view caption, Buttons buttons,
                             Icon icon) {
    QApplication::restoreOverrideCursor();
    const Answer answer = inner_.message(text, caption, buttons, icon);
    // Pushes the wait cursor back, since cursor_ pops one when it is destroyed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return answer;
}

} // namespace domora::gui
