#pragma once
// The hourglass while a computation runs. A message shown meanwhile gets the normal cursor
// back for as long as it is open.

#include "core/base/dialogue.h"

namespace domora::gui {

// Shows the wait cursor from construction to destruction.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Passes everything to another port; a message restores the cursor while it shows.
class BusyDialogue : public UserDialogue {
public:
    explicit BusyDialogue(UserDialogue& inner) : inner_(inner) {}

    void beep() override { inner_.beep(); }
    Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                   Icon icon) override;
    void focus(int control) override { inner_.focus(control); }

private:
    UserDialogue& inner_;
    BusyCursor cursor_;
};

} // namespace domora::gui
