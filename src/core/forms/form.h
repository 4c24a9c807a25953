#pragma once
// A dialog without a display: its controls addressed by their numbers, each with a
// text, a checked state and an enabled and visible state. The GUI copies these to and
// from its widgets; the page logic reads and writes only the form.

#include <map>
#include <string>

namespace domora {

struct ControlState {
    std::string text; // UTF-8
    bool checked = false;
    bool enabled = true;
    bool visible = true;
};

class Form {
public:
    // A control that was never set reads as empty, unchecked, enabled and visible.
    const std::string& text(int control) const;
    void setText(int control, std::string text);
    bool checked(int control) const;
    void setChecked(int control, bool checked);
    bool enabled(int control) const;
    void setEnabled(int control, bool enabled);
    bool visible(int control) const;
    void setVisible(int control, bool visible);

    // Radio groups are runs of consecutive control numbers, first to last.
    // The checked member of the group, or 0 when none is checked.
    int checkedRadio(int first, int last) const;
    // Checks `control` and clears every other member of the group.
    void checkRadio(int control, int first, int last);

    const std::map<int, ControlState>& controls() const { return controls_; }

private:
    const ControlState* find(int control) const;
    std::map<int, ControlState> controls_;
};

} // namespace domora
