#pragma once
// The help topic that F1 shows: one number, owned by whoever runs the dialogs and
// passed to them, so that each page can make its own topic current and give the
// previous one back when it closes.

namespace domora {

class HelpContext {
public:
    explicit HelpContext(int current = 0) : current_(current) {}
    int current() const { return current_; }
    void setCurrent(int context) { current_ = context; }

private:
    int current_;
};

} // namespace domora
