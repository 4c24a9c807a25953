#include "core/online/speed_dial.h"

#include <gtest/gtest.h>

#include "core/base/file_io.h"
#include "core/base/scripted_dialogue.h"
#include "core/forms/field_messages.h"
#include "core/online/modem_choice.h"
#include "core/temp_dir.h"

namespace domora {
namespace {

using L = SpeedDialControl;

// A page of the screen: 24 rows of 40 cells.
class FakeScreen : public TerminalScreen {
public:
    FakeScreen() : rows(24, std::string(40, ' ')) {}
    std::string filteredText(int column, int row, int count, int, int) const override {
        if (row < 1 || row > 24 || column < 1 || column + count - 1 > 40)
            return {};
        return rows[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(column - 1),
                                                              static_cast<std::size_t>(count));
    }
    void put(int row, int column, std::string_view text) {
        rows[static_cast<std::size_t>(row - 1)].replace(static_cast<std::size_t>(column - 1),
                                                        text.size(), text);
    }
    std::vector<std::string> rows;
};

// The bytes of the list of a first start, as the file holds them.
const std::string kDefaultFile = std::string("\x32\x00\x01\x00\x01\x00\x01\x00"
                                             "\x56\x70"
                                             "\x06\x05Velta"
                                             "\x08\x07*velta#",
                                             26);

TEST(SpeedDialFile, TheFirstStartWritesThePublishersEntry) {
    testing::TempDir dir;
    const SpeedDialList list = loadSpeedDial(dir.path());
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0], publisherEntry());
    EXPECT_EQ(readFileBounded(dir / "VeltaReZ.kzw", 1000).bytes, kDefaultFile);
}

TEST(SpeedDialFile, RoundTripsByteForByte) {
    SpeedDialList list;
    list.limit = 7;
    list.delta = 3;
    list.items = {publisherEntry(), {"Bahn", "*25800#"}, {"Bank Süd", "*1234567#"}};
    const std::string bytes = encodeSpeedDialList(list);
    const SpeedDialRead read = decodeSpeedDialList(bytes);
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.list.items, list.items);
    EXPECT_EQ(read.list.limit, 7);
    EXPECT_EQ(encodeSpeedDialList(read.list), bytes);
    EXPECT_EQ(encodeSpeedDialList(decodeSpeedDialList(kDefaultFile).list), kDefaultFile);
}

TEST(SpeedDialFile, ADamagedFileIsReadAsFarAsItGoesAndKeptAside) {
    testing::TempDir dir;
    SpeedDialList list = defaultSpeedDialList();
    list.add({"Bahn", "*25800#"});
    list.add({"Post", "*33#"});
    std::string bytes = encodeSpeedDialList(list);
    bytes.resize(bytes.size() - 3); // the last entry broken off
    testing::writeTestFile(dir / "VeltaReZ.kzw", bytes);
    const SpeedDialList read = loadSpeedDial(dir.path());
    ASSERT_EQ(read.items.size(), 2u);
    EXPECT_EQ(read.items[1].target, "Bahn");
    EXPECT_EQ(readFileBounded(dir / "VeltaReZ.kzw.defekt", 1000).bytes, bytes);
    // The damaged file stays until something replaces it.
    EXPECT_EQ(readFileBounded(dir / "VeltaReZ.kzw", 1000).bytes, bytes);
}

TEST(SpeedDialFile, GarbageGivesThePublishersEntry) {
    testing::TempDir dir;
    testing::writeTestFile(dir / "VeltaReZ.kzw", "no list at all");
    const SpeedDialList read = loadSpeedDial(dir.path());
    ASSERT_EQ(read.items.size(), 1u);
    EXPECT_EQ(read.items[0], publisherEntry());
    EXPECT_TRUE(std::filesystem::exists(dir / "VeltaReZ.kzw.defekt"));
}

struct DialCase {
    const char* dial;
    std::string bytes;
};
class DialBytes : public ::testing::TestWithParam<DialCase> {};
TEST_P(DialBytes, StarAndHashBecomeInitiatorAndTerminator) {
    EXPECT_EQ(dialBytes(GetParam().dial), GetParam().bytes);
}
INSTANTIATE_TEST_SUITE_P(Cases, DialBytes,
                         ::testing::Values(DialCase{"*velta#", "\x13velta\x1C"},
                                           DialCase{"12345", "12345"},
                                           DialCase{"*0#*", "\x13" "0#*"},
                                           DialCase{"", ""}));

struct ProposalCase {
    std::string row1;
    std::string row24;
    std::string target;
    std::string dial;
};
class Proposal : public ::testing::TestWithParam<ProposalCase> {};
TEST_P(Proposal, TakesTheTitleAndTheLastDigitsOfThePage) {
    const ProposalCase& c = GetParam();
    std::string r1 = c.row1;
    r1.resize(40, ' ');
    std::string r24 = c.row24;
    r24.resize(40, ' ');
    const SpeedDialEntry e = proposeSpeedDial(r1, r24);
    EXPECT_EQ(e.target, c.target);
    EXPECT_EQ(e.dial, c.dial);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Proposal,
    ::testing::Values(
        ProposalCase{"   Deutsche Bahn  Auskunft", "Weiter mit *12345a", "Deutsche Bahn",
                     "*12345#"},
        ProposalCase{"", "keine Ziffern", "", "*#"},
        ProposalCase{std::string(40, 'X'), "0 Seite 7 von 9", std::string(39, 'X'), "*9#"},
        ProposalCase{"Bank \xDC" "bersicht", "                                    4711",
                     "Bank Übersicht", "*4711#"}));

struct ListFixture : ::testing::Test {
    testing::TempDir dir;
    FakeScreen screen;
    ScriptedDialogue port;
    HelpContext help;
    std::function<void(WizardRun&)> onDialog;
    RunDialog run = [this](WizardRun& r) {
        if (onDialog)
            onDialog(r);
        else
            r.press(PageButton::Cancel);
    };
};

TEST_F(ListFixture, SendingThePublishersEntry) {
    SpeedDialDialog dialog(dir.path(), screen, port, help, run);
    EXPECT_EQ(dialog.form().selected(L::List), 0);
    EXPECT_TRUE(dialog.form().enabled(L::Send));
    EXPECT_FALSE(dialog.form().enabled(L::Edit));
    EXPECT_FALSE(dialog.form().enabled(L::Delete));
    dialog.doubleClick(0);
    EXPECT_EQ(port.beepCount(), 1);
    dialog.press(L::Send);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.result(), std::optional<std::string>("\x13velta\x1C"));
}

TEST_F(ListFixture, ANewEntryIsProposedFromTheScreenAndSaved) {
    screen.put(1, 3, "Wetterdienst  Seite 1");
    screen.put(24, 30, "*12345a");
    onDialog = [](WizardRun& r) {
        EXPECT_EQ(r.current().form().text(SpeedDialDataControl::Target), "Wetterdienst");
        EXPECT_EQ(r.current().form().text(SpeedDialDataControl::Dial), "*12345#");
        r.press(PageButton::Ok);
    };
    SpeedDialDialog dialog(dir.path(), screen, port, help, run);
    dialog.press(L::New);
    EXPECT_EQ(dialog.form().selected(L::List), 1);
    EXPECT_TRUE(dialog.form().enabled(L::Delete));
    EXPECT_EQ(dialog.form().lines(L::List)[1], "Wetterdienst\t*12345#");
    const SpeedDialList onDisk = loadSpeedDial(dir.path());
    ASSERT_EQ(onDisk.items.size(), 2u);
    EXPECT_EQ(onDisk.items[1].dial, "*12345#");

    // Deleting the last entry selects the one before it, and the file follows.
    port.queueAnswer(Answer::Ok);
    dialog.press(L::Delete);
    EXPECT_EQ(dialog.form().selected(L::List), 0);
    EXPECT_EQ(loadSpeedDial(dir.path()).items.size(), 1u);
    EXPECT_EQ(port.messageTexts(), std::vector<std::string>{std::string(kDeleteEntryText)});
}

TEST_F(ListFixture, TheDataDialogNeedsBothFields) {
    onDialog = [this](WizardRun& r) {
        r.current().form().setText(SpeedDialDataControl::Target, "Wetter");
        r.current().form().setText(SpeedDialDataControl::Dial, "");
        EXPECT_EQ(r.press(PageButton::Ok), WizardOutcome::Running);
        EXPECT_EQ(port.lastFocus(), SpeedDialDataControl::Dial);
        r.press(PageButton::Cancel);
    };
    SpeedDialDialog dialog(dir.path(), screen, port, help, run);
    dialog.press(L::New);
    EXPECT_EQ(dialog.list().items.size(), 1u);
    EXPECT_EQ(port.messageTexts(), std::vector<std::string>{std::string(kMissingInputText)});
}

} // namespace
} // namespace domora
