#pragma once
// The speed-dial list "VeltaReZ.kzw" and its dialogs "Kurzwahl_Liste" and "Kurzwahl_Daten"
// without a display. The file is a typed object stream holding one list (type 50) of entries
// (type 28758), each a target name and the dial string that calls it ("*" page "#").

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/base/dialogue.h"
#include "core/forms/help_context.h"
#include "core/forms/wizard_page.h"
#include "core/online/list_dialog.h"
#include "core/online/plain_dialog.h"
#include "core/online/terminal_screen.h"
#include "core/base/plan_stream.h"

namespace domora {

inline constexpr std::string_view kSpeedDialFile = "VeltaReZ.kzw";
// Where a file that could not be read whole is kept before it is written again.
inline constexpr std::string_view kDamagedSuffix = ".defekt";
inline constexpr std::string_view kSpeedDialNotSavedText =
    "Die Kurzwahlliste konnte nicht gespeichert werden (VeltaReZ.kzw).";

// Texts in UTF-8; the file holds at most 254 Windows-1252 characters of each.
struct SpeedDialEntry {
    std::string target; // "Ziel"
    std::string dial;   // "Anwahl"
    bool operator==(const SpeedDialEntry&) const = default;
};

using SpeedDialList = ObjectList<SpeedDialEntry>;

// The publisher's entry, always the first: "Velta", "*velta#".
SpeedDialEntry publisherEntry();
// The list of a first start: the publisher's entry, capacity 1, step 1.
SpeedDialList defaultSpeedDialList();

struct SpeedDialRead {
    SpeedDialList list;
    bool complete = false; // false: the bytes broke off or held something else
};
// Reads as far as the bytes go: the entries before a damage are kept.
SpeedDialRead decodeSpeedDialList(std::string_view bytes);
// The count, the capacity (at least the count), the step as the list holds them.
std::string encodeSpeedDialList(const SpeedDialList& list);

// Opening the dialog: the directory's file; without one, the default list, which is then
// written. A damaged file gives what could be read, with the publisher's entry first, and
// is copied aside (NAME.defekt) before anything replaces it.
SpeedDialList loadSpeedDial(const std::filesystem::path& installDir);
// Writes atomically.
bool saveSpeedDial(const std::filesystem::path& installDir, const SpeedDialList& list);

// The bytes that a dial string sends: a leading "*" becomes 0x13, a trailing "#" 0x1C, the
// rest Windows-1252.
std::string dialBytes(std::string_view dial);

// The proposal of a new entry: the target from row 1 (from its first non-blank up to the
// first pair of blanks, at most up to column 39), the dial string "*" + the last run of
// digits of row 24 + "#". Rows in Windows-1252, the entry in UTF-8.
SpeedDialEntry proposeSpeedDial(std::string_view row1, std::string_view row24);

// ---- Kurzwahl_Daten ----

struct SpeedDialDataControl {
    enum Id : int { Target = 100, Dial = 101 };
};

class SpeedDialDataPage : public WizardPage<SpeedDialEntry> {
public:
    SpeedDialDataPage(WizardEnv& env, SpeedDialEntry& entry) : WizardPage(env, entry, 1, 1, 0) {}
    std::span<const ControlSpec> controls() const override;
    PageButtons buttons() const override { return {.ok = true}; }
    std::string_view dialogTitle() const override { return "Datex-J Kurzwahl"; }
    bool accept() override;

protected:
    void showFields() override;
};
using SpeedDialDataDialog = PlainDialog<SpeedDialDataPage, SpeedDialEntry>;

// ---- Kurzwahl_Liste ----

struct SpeedDialControl {
    enum Id : int { List = 100, Send = 352, New = 310, Edit = 313, Delete = 311, Close = 312 };
};

class SpeedDialDialog : public ListDialog {
public:
    // Loads the list of the directory (writing the default one when there is none).
    SpeedDialDialog(std::filesystem::path installDir, const TerminalScreen& screen,
                    UserDialogue& port, HelpContext& help, RunDialog runDialog);

    std::string_view title() const override { return "Kurzwahl"; }
    std::string_view name() const override { return "Kurzwahl_Liste"; }
    int listControl() const override { return SpeedDialControl::List; }
    std::span<const ListButton> buttons() const override;
    const Form& form() const override { return form_; }
    void select(int line) override;
    void doubleClick(int line) override;
    void press(int button) override;
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }

    const SpeedDialList& list() const { return list_; }
    // After "senden": the bytes to send.
    const std::optional<std::string>& result() const { return result_; }

private:
    bool edit(SpeedDialEntry& entry);
    void save();
    void refresh();

    std::filesystem::path installDir_;
    const TerminalScreen& screen_;
    UserDialogue& port_;
    HelpContext& help_;
    RunDialog runDialog_;
    SpeedDialList list_;
    Form form_;
    int selected_ = -1;
    std::optional<std::string> result_;
    bool open_ = true;
};

} // namespace domora
