#pragma once
// The port of a dialog that a caller opens with a port of its own (a dialog opened from
// another dialog, or from a test): the dialog host points the focus at its own widgets,
// while every beep and message goes to the caller's port. When that port shows message
// boxes, the boxes show over the hosted dialog instead of the window underneath.

#include "core/base/dialogue.h"
#include "gui/forms/message_box_dialogue.h"

namespace domora::gui {

class HostedDialogue : public MessageBoxDialogue {
public:
    explicit HostedDialogue(UserDialogue& caller) : caller_(caller) {}

    void beep() override { caller_.beep(); }
    Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                   Icon icon) override {
        if (dynamic_cast<MessageBoxDialogue*>(&caller_))
            return MessageBoxDialogue::message(text, caption, buttons, icon);
        return caller_.message(text, caption, buttons, icon);
    }

private:
    UserDialogue& caller_;
};

} // namespace domora::gui
