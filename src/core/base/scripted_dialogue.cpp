#include "core/base/scripted_dialogue.h"

#include <algorithm>

namespace domora {

void ScriptedDialogue::beep() {
    events_.push_back({Kind::Beep, {}, {}, Buttons::Ok, Icon::None, 0, Answer::Ok, std::nullopt});
}

Answer ScriptedDialogue::message(std::string_view text, std::string_view caption, Buttons buttons,
                                 Icon icon) {
    Answer a = (buttons == Buttons::Ok || buttons == Buttons::OkCancel) ? Answer::Ok : Answer::Yes;
    if (!answers_.empty()) {
        a = answers_.front();
        answers_.pop_front();
    }
    events_.push_back({Kind::Message, std::string(text), std::string(caption), buttons, icon, 0, a,
                       std::nullopt});
    return a;
}

Answer ScriptedDialogue::ask(std::string_view text, std::string_view caption, Buttons buttons,
                             Icon icon, Answer defaultAnswer) {
    const Answer a = message(text, caption, buttons, icon);
    events_.back().defaultAnswer = defaultAnswer;
    return a;
}

void ScriptedDialogue::focus(int control) {
    events_.push_back(
        {Kind::Focus, {}, {}, Buttons::Ok, Icon::None, control, Answer::Ok, std::nullopt});
}

int ScriptedDialogue::beepCount() const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                          [](const Event& e) { return e.kind == Kind::Beep; }));
}

std::vector<std::string> ScriptedDialogue::messageTexts() const {
    std::vector<std::string> out;
    for (const Event& e : events_)
        if (e.kind == Kind::Message)
            out.push_back(e.text);
    return out;
}

int ScriptedDialogue::lastFocus() const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->kind == Kind::Focus)
            return it->control;
    return 0;
}

} // namespace domora
