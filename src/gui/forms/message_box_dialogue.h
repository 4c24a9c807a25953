#pragma once
// The user-dialogue port of the windows: message boxes with the product's German button
// texts, the system beep, and the focus handed to whichever form is showing.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/base/dialogue.h"

namespace domora::gui {

class MessageBoxDialogue : public UserDialogue {
public:
    explicit MessageBoxDialogue(QWidget* window = nullptr) : window_(window) {}

    void beep() override;
    // Buttons "OK", "Abbrechen", "&Ja", "&Nein"; Escape answers Cancel, or No without Cancel.
    Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                   Icon icon) override;
    Answer ask(std::string_view text, std::string_view caption, Buttons buttons, Icon icon,
               Answer defaultAnswer) override;
    void focus(int control) override;

    // The window the boxes belong to (the active window when unset).
    void setWindow(QWidget* window) { window_ = window; }
    // Who gives the focus to a control; a form host installs itself while it shows.
    void setFocusHandler(std::function<void(int)> handler) { focusHandler_ = std::move(handler); }
    // What a host that shows over another one saves and gives back.
    QWidget* window() const { return window_; }
    const std::function<void(int)>& focusHandler() const { return focusHandler_; }

private:
    QPointer<QWidget> window_;
    std::function<void(int)> focusHandler_;
};

} // namespace domora::gui
