#pragma once
// The user-dialogue port: every rule of the product talks to the user only through this.
// The GUI implements it with message boxes; tests and the command line with a script.

#include <string>
#include <string_view>

namespace domora {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Exclamation, Question, Stop };
enum class Answer { Ok, Cancel, Yes, No };

class UserDialogue {
public:
    virtual ~UserDialogue() = default;
    virtual void beep() = 0;
    // Texts are UTF-8.
    virtual Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                           Icon icon) = 0;
    // The same for a question whose first answer destroys something: Enter gives
    // `defaultAnswer` (one of the buttons) instead. Escape never gives Yes or OK of a
    // question that has another answer.
    virtual Answer ask(std::string_view text, std::string_view caption, Buttons buttons, Icon icon,
                       Answer defaultAnswer) {
        (void)defaultAnswer;
        return message(text, caption, buttons, icon);
    }
    // Gives a control the focus and selects its characters 0 to 20.
    virtual void focus(int control) = 0;
};

} // namespace domora
