#pragma once
// The open terminal as the page commands and the speed dial see it: the text of its screen
// and the pixels of its page, from the bound library, and bytes sent through it.

#include "gui/online/online_commands.h"

namespace domora::gui {

class TerminalWindow;

class TerminalWindowPage : public TerminalPage, public TerminalScreen {
public:
    explicit TerminalWindowPage(TerminalWindow& terminal) : terminal_(terminal) {}

    const TerminalScreen& screen() const override { return *this; }
    QImage pageImage() const override;
    void send(const std::string& bytes) override;
    std::string filteredText(int column, int row, int count, int reserved,
                             int replacements) const override;

private:
    TerminalWindow& terminal_;
};

} // namespace domora::gui
