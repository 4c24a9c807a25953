/*
 * Keeps the speed-dial list in a file of the installation directory and runs the dialogs that edit
 * it. Loading decodes the file and repairs the result, so that the list has at least one entry and
 * a limit and delta of at least 1. The list dialog works on that copy in memory, writes the whole
 * list back after an accepted new entry, edit or deletion, and turns the selected dial text into
 * bytes when sending. Position 0 is shielded from editing and deletion, so the list does not run
 * empty.
 */
#include "core/online/speed_dial.h"

#include <array>
#include <limits>

#include "core/base/file_io.h"
#include "core/base/text_1252.h"
#include "core/online/modem_choice.h"
#include "core/online/sized_text.h"

namespace domora {

namespace {

constexpr std::size_t kLargestFile = 4 << 20;

std::optional<SpeedDialEntry> readEntry(PlanStreamReader& in) {
    SpeedDialEntry entry;
    entry.target = readSizedText(in);
    entry.dial = readSizedText(in);
    if (in.failed())
        return std::nullopt;
    return entry;
}

void writeEntry(PlanStreamWriter& out, const SpeedDialEntry& entry) {
    out.typeId(StreamType::SpeedDialEntry);
    writeSizedText(out, entry.target);
    writeSizedText(out, entry.dial);
}

bool isBlank(char c) {
    return c == ' ';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

SpeedDialEntry publisherEntry() {
    return {"Velta", "*velta#"};
}

SpeedDialList defaultSpeedDialList() {
    SpeedDialList list;
    list.limit = 1;
    list.delta = 1;
    list.items.push_back(publisherEntry());
    return list;
}

SpeedDialRead decodeSpeedDialList(std::string_view bytes) {
    SpeedDialRead read;
    read.list.items.clear();
    PlanStreamReader in(bytes);
    // Either list id is accepted here, while encodeSpeedDialList writes ObjectList alone; with
    // another id the list comes back without entries.
    const std::uint16_t id = in.u16();
    if (in.failed() || (id != static_cast<std::uint16_t>(StreamType::ObjectList) &&
                        id != static_cast<std::uint16_t>(StreamType::OldObjectList)))
        return read;
    const std::int16_t count = in.i16();
    const std::int16_t limit = in.i16();
    const std::int16_t delta = in.i16();
    if (in.failed() || count < 0)
        return read;
    read.list.limit = limit;
    read.list.delta = delta;
    StreamRegistry<SpeedDialEntry> registry;
    registry.add(StreamType::SpeedDialEntry, readEntry);
    // Entry by entry, so that a damage keeps what lies before it; a count the bytes cannot
    // hold ends at the end of the bytes.
    for (int i = 0; i < count; ++i) {
        std::optional<SpeedDialEntry> entry = readObject(in, registry);
        if (in.failed())
            return read;
        if (entry)
            read.list.items.push_back(std::move(*entry));
    }
    // Bytes left over behind the last entry count as damage too, though the entries are kept.
    read.complete = in.remaining() == 0;
    return read;
}

std::string encodeSpeedDialList(const SpeedDialList& list) {
    constexpr std::size_t kMaxCount = std::numeric_limits<std::int16_t>::max();
    // The count is stored as a signed 16-bit number, so entries beyond 32767 are not written.
    const std::size_t n = std::min(list.items.size(), kMaxCount);
    const auto count = static_cast<std::int16_t>(n);
    PlanStreamWriter out;
    out.typeId(StreamType::ObjectList);
    out.i16(count);
    // The stored limit is never below the count: three entries with a limit of 1 are written with
    // limit 3.
    out.i16(std::max(count, list.limit));
    out.i16(list.delta > 0 ? list.delta : std::int16_t{1});
    for (std::size_t i = 0; i < n; ++i)
        writeEntry(out, list.items[i]);
    return out.data();
}

SpeedDialList loadSpeedDial(const std::filesystem::path& installDir) {
    const std::filesystem::path path = installDir / std::string(kSpeedDialFile);
    const FileBytes file = readFileBounded(path, kLargestFile);
    // A missing file is created at once with the default list; if that save fails, the caller
    // still gets the list.
    if (file.status == FileBytes::Status::Missing) {
        SpeedDialList list = defaultSpeedDialList();
        saveSpeedDial(installDir, list);
        return list;
    }
    // Other read failures give the defaults in memory only, without a save over the file on disk.
    if (file.status != FileBytes::Status::Ok)
        return defaultSpeedDialList();
    SpeedDialRead read = decodeSpeedDialList(file.bytes);
    // The bytes as read go into a second file beside the original, since the next save replaces
    // the original with just the entries that could be decoded.
    if (!read.complete) {
        std::filesystem::path aside = path;
        aside += std::string(kDamagedSuffix);
        writeFileAtomically(aside, file.bytes);
    }
    if (read.list.items.empty())
        read.list.items.push_back(publisherEntry());
    if (read.list.limit < 1)
        read.list.limit = 1;
    if (read.list.delta < 1)
        read.list.delta = 1;
    return std::move(read.list);
}

bool saveSpeedDial(const std::filesystem::path& installDir, const SpeedDialList& list) {
    return writeFileAtomically(installDir / std::string(kSpeedDialFile),
                               encodeSpeedDialList(list));
}

// A * at the start and a # at the end are replaced, so "*velta#" becomes 0x13, velta, 0x1C; those
// further inside stay.
std::string dialBytes(std::string_view dial) {
    std::string bytes = cp1252FromUtf8(dial);
    if (!bytes.empty() && bytes.front() == '*')
        bytes.front() = '\x13';
    if (!bytes.empty() && bytes.back() == '#')
        bytes.back() = '\x1C';
    return bytes;
}

// The name is the text of row 1 up to the first double blank, the number the last run of digits in
// row 24. Rows "  Bank Nord  Seite 1" and "weiter 200a" give "Bank Nord" and "*200#". Without
// digits the dial text is "*#", and a blank row 1 gives an empty target.
SpeedDialEntry proposeSpeedDial(std::string_view row1, std::string_view row24) {
    row1 = row1.substr(0, std::min<std::size_t>(row1.size(), 40));
    std::size_t start = 0;
    while (start < row1.size() && isBlank(row1[start]))
        ++start;
    std::size_t end = start;
    // Up to column 39 at most: the last cell is never part of the name.
    const std::size_t last = std::min<std::size_t>(row1.size(), 39);
    while (end < last && !(isBlank(row1[end]) && end + 1 < row1.size() && isBlank(row1[end + 1])))
        ++end;
    std::string target(row1.substr(start, end > start ? end - start : 0));
    // The limit at column 39 can leave a blank at the end, when column 39 is blank and column 40
    // is not.
    while (!target.empty() && isBlank(target.back()))
        target.pop_back();

    row24 = row24.substr(0, std::min<std::size_t>(row24.size(), 40));
    std::size_t i = row24.size();
    while (i > 0 && !isDigit(row24[i - 1]))
        --i;
    const std::size_t digitsEnd = i;
    while (i > 0 && isDigit(row24[i - 1]))
        --i;
    const std::string digits(row24.substr(i, digitsEnd - i));
    return {utf8From1252(target), "*" + digits + "#"};
}

// ---- Kurzwahl_Daten ----

namespace {

using D = SpeedDialDataControl;

constexpr std::array<ControlSpec, 2> kDataControls{{
    {.number = D::Target, .kind = ControlKind::Text, .label = "Ziel:", .row = 0, .widthChars = 36},
    {.number = D::Dial, .kind = ControlKind::Text, .label = "Anwahl:", .row = 1, .widthChars = 36},
}};

} // namespace

std::span<const ControlSpec> SpeedDialDataPage::controls() const {
    return kDataControls;
}

void SpeedDialDataPage::showFields() {
    form().setText(D::Target, record().target);
    form().setText(D::Dial, record().dial);
}

// Both fields are read into a local entry first, so a refused field leaves the record as it was.
bool SpeedDialDataPage::accept() {
    SpeedDialEntry entry;
    if (!fields().readRequiredText(D::Target, entry.target) ||
        !fields().readRequiredText(D::Dial, entry.dial))
        return false;
    record() = std::move(entry);
    return true;
}

// ---- Kurzwahl_Liste ----

namespace {

using L = SpeedDialControl;

constexpr std::array<ListButton, 5> kButtons{{
    {L::Send, "senden"},
    {L::New, "neu"},
    {L::Edit, "bearbeiten"},
    {L::Delete, "löschen"},
    {L::Close, "schließen"},
}};

} // namespace

// The list is loaded through the member installDir_, because the parameter has already been moved
// from; installDir_ therefore has to be declared before list_.
SpeedDialDialog::SpeedDialDialog(std::filesystem::path installDir, const TerminalScreen& screen,
                                 UserDialogue& port, HelpContext& help, RunDialog runDialog)
    : installDir_(std::move(installDir)), screen_(screen), port_(port), help_(help),
      runDialog_(std::move(runDialog)), list_(loadSpeedDial(installDir_)) {
    selected_ = list_.items.empty() ? -1 : 0;
    refresh();
}

std::span<const ListButton> SpeedDialDialog::buttons() const {
    return kButtons;
}

// Rebuilds the lines, the selection and the button states from list_ and selected_, so a change to
// either has to be followed by this call.
void SpeedDialDialog::refresh() {
    std::vector<std::string> lines;
    for (const SpeedDialEntry& e : list_.items)
        lines.push_back(e.target + '\t' + e.dial);
    form_.setLines(L::List, std::move(lines));
    form_.setSelected(L::List, selected_);
    form_.setEnabled(L::Send, selected_ >= 0);
    // The publisher's entry can be neither edited nor deleted.
    form_.setEnabled(L::Edit, selected_ > 0);
    form_.setEnabled(L::Delete, selected_ > 0);
}

void SpeedDialDialog::select(int line) {
    if (line >= 0 && static_cast<std::size_t>(line) < list_.items.size())
        selected_ = line;
    refresh();
}

void SpeedDialDialog::doubleClick(int line) {
    select(line);
    if (selected_ == 0)
        port_.beep();
    else if (selected_ > 0)
        press(L::Edit);
}

bool SpeedDialDialog::edit(SpeedDialEntry& entry) {
    return editEntry<SpeedDialDataDialog>(entry, port_, help_, runDialog_);
}

// A failed write is reported, but the change stays in list_ and goes out with the next successful
// save.
void SpeedDialDialog::save() {
    if (!saveSpeedDial(installDir_, list_)) {
        port_.beep();
        port_.message(kSpeedDialNotSavedText, "Fehler", Buttons::Ok, Icon::Exclamation);
    }
}

void SpeedDialDialog::press(int button) {
    switch (button) {
    case L::Send:
        if (selected_ < 0) {
            port_.beep();
            break;
        }
        result_ = dialBytes(list_.items[static_cast<std::size_t>(selected_)].dial);
        open_ = false;
        break;
    case L::New: {
        SpeedDialEntry entry =
            proposeSpeedDial(screen_.screenText(1, 1, 40), screen_.screenText(1, 24, 40));
        // A refused edit leaves before add(), so the proposal reaches neither the list nor the
        // file.
        if (!edit(entry))
            break;
        list_.add(std::move(entry));
        save();
        selected_ = static_cast<int>(list_.items.size()) - 1;
        break;
    }
    case L::Edit:
        // The selection is checked first, so the edit dialog does not open for position 0 or
        // without a selection.
        if (selected_ <= 0 || !edit(list_.items[static_cast<std::size_t>(selected_)]))
            break;
        save();
        break;
    case L::Delete:
        // Here too the check comes before the question, so nothing is asked when nothing may be
        // deleted.
        if (selected_ <= 0 || !confirmDeletion(port_))
            break;
        list_.items.erase(list_.items.begin() + selected_);
        save();
        selected_ = selectionAfterRemoval(selected_, list_.items.size());
        break;
    case L::Close:
        open_ = false;
        break;
    default:
        break;
    }
    refresh();
}

} // namespace domora
