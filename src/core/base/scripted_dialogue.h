#pragma once
// A user-dialogue port that records what the rules say and answers from a queue:
// for tests, and for the command line (which collects messages instead of asking).

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/base/dialogue.h"

namespace domora {

class ScriptedDialogue : public UserDialogue {
public:
    enum class Kind { Beep, Message, Focus };
    struct Event {
        Kind kind;
        std::string text;
        std::string caption;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        int control = 0;
        Answer answer = Answer::Ok;
        // The answer Enter gives: the first button, or what the question asked for.
        std::optional<Answer> defaultAnswer;
    };

    // Answers given to the next messages, in order. With the queue empty a message
    // gets the first answer its buttons offer (OK or Yes).
    void queueAnswer(Answer a) { answers_.push_back(a); }

    void beep() override;
    Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                   Icon icon) override;
    Answer ask(std::string_view text, std::string_view caption, Buttons buttons, Icon icon,
               Answer defaultAnswer) override;
    void focus(int control) override;

    const std::vector<Event>& events() const { return events_; }
    int beepCount() const;
    std::vector<std::string> messageTexts() const;
    // The control of the last focus event, or 0.
    int lastFocus() const;
    void clear() { events_.clear(); answers_.clear(); }

private:
    std::vector<Event> events_;
    std::deque<Answer> answers_;
};

} // namespace domora
