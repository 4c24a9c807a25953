#include "core/forms/form.h"

namespace domora {

namespace {
const ControlState kUnset{};
}

const ControlState* Form::find(int control) const {
    const auto it = controls_.find(control);
    return it == controls_.end() ? &kUnset : &it->second;
}

const std::string& Form::text(int control) const {
    return find(control)->text;
}
void Form::setText(int control, std::string text) {
    controls_[control].text = std::move(text);
}
bool Form::checked(int control) const {
    return find(control)->checked;
}
void Form::setChecked(int control, bool checked) {
    controls_[control].checked = checked;
}
bool Form::enabled(int control) const {
    return find(control)->enabled;
}
void Form::setEnabled(int control, bool enabled) {
    controls_[control].enabled = enabled;
}
bool Form::visible(int control) const {
    return find(control)->visible;
}
void Form::setVisible(int control, bool visible) {
    controls_[control].visible = visible;
}

const std::vector<std::string>& Form::lines(int control) const {
    return find(control)->lines;
}
void Form::setLines(int control, std::vector<std::string> lines) {
    ControlState& c = controls_[control];
    c.lines = std::move(lines);
    if (c.selected >= static_cast<int>(c.lines.size()))
        c.selected = -1;
}
int Form::selected(int control) const {
    return find(control)->selected;
}
void Form::setSelected(int control, int line) {
    ControlState& c = controls_[control];
    c.selected = line >= 0 && line < static_cast<int>(c.lines.size()) ? line : -1;
}

int Form::checkedRadio(int first, int last) const {
    for (int c = first; c <= last; ++c)
        if (checked(c))
            return c;
    return 0;
}

void Form::checkRadio(int control, int first, int last) {
    for (int c = first; c <= last; ++c)
        setChecked(c, c == control);
}

} // namespace domora
