#include "core/plan/area_selector.h"

#include <algorithm>

#include "core/base/application_title.h"
#include "core/forms/field_messages.h"

namespace domora {
namespace {

// Case folding for the list order and the duplicate check: ASCII and the German
// letters with umlauts (UTF-8), which are all the names need.
std::string folded(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0xC3 && i + 1 < s.size()) {
            auto next = static_cast<unsigned char>(s[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) // À..Þ without ×
                next = static_cast<unsigned char>(next + 0x20);
            out += static_cast<char>(c);
            out += static_cast<char>(next);
            ++i;
            continue;
        }
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    }
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

constexpr size_t kMaxName = 255;

} // namespace

bool sortsBefore(std::string_view a, std::string_view b) {
    const std::string fa = folded(a);
    const std::string fb = folded(b);
    return fa != fb ? fa < fb : a < b;
}

AreaSelector::AreaSelector(FinancingPlan& plan, DataArea area) : plan_(plan), area_(area) {}

std::vector<std::string> AreaSelector::items() const {
    std::vector<std::string> out{std::string(kNewEntryItem)};
    for (const auto& entry : list())
        out.push_back(entry->name);
    std::stable_sort(out.begin(), out.end(), sortsBefore);
    return out;
}

const std::string& AreaSelector::pickedItem() const {
    return selection().currentName;
}

AreaSelector::PickResult AreaSelector::pick(std::string_view item) {
    if (item == kNewEntryItem)
        return {PickResult::Kind::AskNewName, {}};
    const PlanEntry* entry = list().find(item);
    if (!entry)
        return {};
    selection().pick(entry);
    return {PickResult::Kind::ShowEntry, entry->name};
}

bool AreaSelector::isNewName(std::string_view text) const {
    // The name is taken trimmed, so " Haus" is the same as "Haus".
    const std::string wanted = folded(trimmed(text));
    for (const std::string& item : items())
        if (folded(item).starts_with(wanted))
            return false;
    return true;
}

std::optional<std::string> AreaSelector::beginNewEntry(std::string_view typedName,
                                                       std::string_view templateItem,
                                                       UserDialogue& ui) {
    const std::string name(trimmed(typedName.substr(0, kMaxName)));
    if (name.empty()) {
        ui.beep();
        return std::nullopt;
    }
    AreaSelection& s = selection();
    pickedBeforeNew_ = s.currentName;
    s.currentName = name;
    s.current = std::monostate{};
    s.templateRecord = std::monostate{};
    if (!templateItem.empty() && templateItem != kNewEntryItem)
        if (const PlanEntry* model = list().find(templateItem))
            s.templateRecord = model->recordRef();
    return name;
}

void AreaSelector::cancelNewEntry() {
    AreaSelection& s = selection();
    const PlanEntry* before = list().find(pickedBeforeNew_);
    s.templateRecord = std::monostate{};
    if (before)
        s.pick(before);
    else
        s.clear();
    pickedBeforeNew_.clear();
}

void AreaSelector::addEntry(std::unique_ptr<PlanEntry> entry) {
    if (!entry)
        return;
    const PlanEntry* added = entry.get();
    plan_.list(area_).add(std::move(entry));
    selection().pick(added);
}

void AreaSelector::replaceEntry(std::string_view name, OwnedRecord record) {
    EntryList& entries = plan_.list(area_);
    std::unique_ptr<PlanEntry> old = entries.take(entries.indexOf(name));
    if (!old)
        return;
    selection().forget(old->recordRef());
    auto fresh = std::make_unique<PlanEntry>();
    fresh->name = old->name;
    fresh->record = std::move(record);
    addEntry(std::move(fresh));
}

AreaSelector::DeleteResult AreaSelector::deletePicked(UserDialogue& ui) {
    const std::string picked = selection().currentName;
    if (picked.empty())
        return {DeleteResult::Kind::NotPicked, {}};
    if (picked == kNewEntryItem || !list().find(picked))
        return {};
    if (ui.ask("Eintrag wirklich löschen ?", kApplicationTitle, Buttons::YesNo, Icon::Question,
               Answer::No) != Answer::Yes)
        return {};
    plan_.removeEntry(area_, picked);
    const std::vector<std::string> left = items();
    if (left.size() == 1) {
        selection().clear();
        return {DeleteResult::Kind::Deleted, std::string(kNoEntryName)};
    }
    // The last item, or the one before it when the last is "Neu".
    std::string next = left.back() == kNewEntryItem ? left[left.size() - 2] : left.back();
    pick(next);
    return {DeleteResult::Kind::Deleted, next};
}

std::optional<std::string> AreaSelector::reload() {
    AreaSelection& s = selection();
    const PlanEntry* last = plan_.list(area_).last();
    s.clear();
    if (!last)
        return std::nullopt;
    s.pick(last);
    return last->name;
}

NewEntryDialog::NewEntryDialog(const AreaSelector& selector)
    : selector_(selector), models_(selector.items()) {
    const auto it = std::find(models_.begin(), models_.end(), kNewEntryItem);
    selectedModel_ = static_cast<int>(it - models_.begin());
}

void NewEntryDialog::selectModel(int index) {
    if (index >= 0 && index < static_cast<int>(models_.size()))
        selectedModel_ = index;
}

NewEntryDialog::OkResult NewEntryDialog::ok(UserDialogue& ui) {
    // Every item begins with an empty text: an empty name is missing, not a duplicate.
    if (trimmed(name.substr(0, kMaxName)).empty()) {
        reportMissingInput(ui, kNameField);
        return {false, false};
    }
    if (selector_.isNewName(name.substr(0, kMaxName)))
        return {true, false};
    ui.beep();
    warning_ = kDuplicateWarning;
    ui.focus(kNameField);
    const bool start = !timerRunning_;
    timerRunning_ = true;
    return {false, start};
}

void NewEntryDialog::timerFired() {
    warning_.clear();
    timerRunning_ = false;
}

std::string NewEntryDialog::chosenModel() const {
    const std::string& m = models_[static_cast<size_t>(selectedModel_)];
    return m == kNewEntryItem ? std::string() : m;
}

} // namespace domora
