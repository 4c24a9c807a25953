#pragma once
// A dialog without a display: its controls addressed by their numbers, each with a
// text, a checked state and an enabled and visible state. The GUI copies these to and
// from its widgets; the page logic reads and writes only the form.

#include <map>
#include <string>
#include <vector>

namespace domora {

struct ControlState {
    std::string text; // UTF-8
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    // List boxes: the lines and the selected one (-1: none).
    std::vector<std::string> lines;
    int selected = -1;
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
    const std::vector<std::string>& lines(int control) const;
    // Replaces the lines; the selection stays where it was if that line still exists.
    void setLines(int control, std::vector<std::string> lines);
    int selected(int control) const;
    void setSelected(int control, int line);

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
