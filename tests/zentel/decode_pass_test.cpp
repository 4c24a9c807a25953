// Decode passes: bytes that arrive in pieces, the input prompt, the renderer's hooks.

#include <gtest/gtest.h>

#include <vector>

#include "cept_script.h"

namespace zentel {
namespace {

using testing::cept;
using testing::Terminal;

// Every kind of element, including the long DRCS, colour and transparent sequences.
const char* const kMixedPage =
    "US 2F 41 ESC 23 20 54 US 2D 41 70 US 41 41 'Seite' SS2 48 'a' 81 'rot' REP 43 "
    "ESC 22 41 8e 'W' 94 'x' 9d 'y' CSI 31 40 82 'z' CSI 35 41 CSI 31 51 ESC 23 21 4d "
    "US 26 20 22 20 35 40 US 26 30 41 42 43 US 26 20 US 26 31 36 40 41 7f 7f 4a 10 "
    "US 23 20 28 20 40 47 41 US 23 21 30 4c 7f 2d 2e 31 2c 60 40 20 "
    "ESC 29 20 40 LS1 21 22 LS0 US 2F 40 58 'Hinweis' US 2F 4F "
    "US 3E 27 40 43 22 41 42 US 3E 41 63 41 41 41 US 3E 33 "
    "US 42 41 CON 'Ende' ESC 7D e1 REP 45 US 2F 44 'p' CAN APD APU APR";

// Feeding single bytes stops the decoder inside each sequence of the page. Comparing the whole
// presentation covers colours, DRCS and cursor as well as characters, and the index check shows
// that no byte is left unread.
TEST(DecodePass, BytesArrivingOneByOneGiveTheSameScreen) {
    const std::vector<std::uint8_t> bytes = cept(kMixedPage);
    Terminal whole;
    whole.push(bytes);
    Terminal bytewise;
    bytewise.pushBytewise(bytes);
    EXPECT_TRUE(*whole.p == *bytewise.p);
    EXPECT_EQ(bytewise.page->readIndex(), bytewise.page->committedEnd());
}

TEST(DecodePass, EverySplitPointGivesTheSameScreen) {
    const std::vector<std::uint8_t> bytes = cept(kMixedPage);
    Terminal whole;
    whole.push(bytes);
    // The split runs from 1 to size - 1, so neither half is empty. The page is decoded anew for
    // each split, and the assertion stops at the first one that differs.
    for (std::size_t split = 1; split < bytes.size(); ++split) {
        SCOPED_TRACE(split);
        Terminal t;
        t.push(std::span(bytes).first(split));
        t.push(std::span(bytes).subspan(split));
        ASSERT_TRUE(*whole.p == *t.p);
    }
}

TEST(DecodePass, AnIncompleteSequenceWaitsForItsBytes) {
    Terminal t;
    t.push("US 41");
    EXPECT_TRUE(t.decoder.waiting());
    // The decoder has taken both bytes and remembers them itself; they do not stay in the page
    // buffer. The cursor moves only when the sequence is complete.
    EXPECT_EQ(t.page->readIndex(), t.page->committedEnd());
    EXPECT_EQ(t.p->state.cursor, (Position{1, 1}));
    t.push("45 'A'");
    EXPECT_FALSE(t.decoder.waiting());
    // Positions are written column first: 41 45 means row 1, column 5, and the A moves the cursor
    // on to column 6.
    testing::expectScreen(*t.p, "5,1: char='A'; cursor 6,1");
}

TEST(DecodePass, ALogOffEndsTheWaitingSequence) {
    Terminal t;
    t.push("US 41");
    t.decoder.endWaitingSequence();
    EXPECT_FALSE(t.decoder.waiting());
    t.push("45 'A'");
    // With the sequence forgotten, 0x45 is no longer a column but the letter E.
    testing::expectScreen(*t.p, "1,1: char='E'; 2,1: char='A'");
}

TEST(DecodePass, ALogOffEndsAnOpenDrcsTransfer) {
    Terminal t;
    // 7f is the left half of a row twelve pixels wide, so the transfer is waiting for the right
    // half. The A, 0x41, would fit as that half; it is printed only because the transfer was ended
    // first.
    t.push("US 23 21 30 7f");
    EXPECT_TRUE(t.decoder.waiting());
    t.decoder.endWaitingSequence();
    t.push("'A'");
    testing::expectScreen(*t.p, "1,1: char='A'");
}

TEST(DecodePass, MoreBytesThanTheBufferHoldsAreDecodedInPasses) {
    std::vector<std::uint8_t> bytes(3 * PageBuffer::kSize + 17, 'x');
    bytes.back() = 'y';
    Terminal t;
    t.push(bytes);
    // 48017 characters wrap around the 960 cells: the last one lands at 17 % 960 + ...
    const int last = static_cast<int>(bytes.size() - 1) % kCells;
    // With the 48017 characters and 960 cells of the note above, 48016 % 960 is 16: the y stands
    // in column 17 of row 1 and the cursor in column 18. The + 2 holds only while the last cell is
    // not in column 40.
    testing::expectScreen(*t.p, "cursor " + std::to_string(last % kColumns + 2) + "," +
                                    std::to_string(last / kColumns + 1));
    EXPECT_EQ(t.p->screen.chars(last % kColumns + 1, last / kColumns + 1).code, 'y');
}

// seen means that a DCT was decoded in the pass, cleared that a reset was. The flags do not tell
// the order: DCT before or after the reset gives true for both.
struct PromptCase {
    const char* name;
    const char* bytes;
    bool seen;
    bool cleared;
};

class Prompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(Prompt, IsReportedByThePass) {
    Terminal t;
    const DecodePass pass = t.push(GetParam().bytes);
    EXPECT_EQ(pass.promptSeen, GetParam().seen);
    EXPECT_EQ(pass.promptCleared, GetParam().cleared);
}

const PromptCase kPromptCases[] = {
    {"NoPrompt", "'Seite'", false, false},
    {"Dct", "'Eingabe' DCT", true, false},
    {"DctThenReset", "DCT US 2F 41", true, true},
    {"ResetThenDct", "US 2F 43 DCT", true, true},
};

INSTANTIATE_TEST_SUITE_P(DecodePass, Prompt, ::testing::ValuesIn(kPromptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Stands in for the renderer. It has to clear the dirty marks like a real draw, or the next change
// of row would find the old rows still dirty and draw again. p must be set before the hooks are
// attached.
struct RecordingHooks : RenderHooks {
    Presentation* p = nullptr;
    std::vector<int> drawnCursorRows;
    int invalidations = 0;
    void drawDirtyRows() override {
        // The cursor has already moved when the hook runs, so this records the row it moved to,
        // not the one being drawn.
        drawnCursorRows.push_back(p->state.cursor.row);
        for (int row = 1; row <= kRows; ++row)
            p->screen.clearRowDirty(row);
        p->screen.clearAnyDirty();
    }
    void invalidateGlyphCache() override { ++invalidations; }
};

TEST(DecodePass, ARowIsDrawnWhenTheCursorLeavesIt) {
    Terminal t;
    RecordingHooks hooks;
    hooks.p = t.p.get();
    t.p->hooks = &hooks;
    // The 2 comes from the APD after Zeile 1 and the 3 from the APD after Zeile 2. The last APD
    // and the APU change rows with nothing dirty and add no entry.
    t.push("'Zeile 1' APR APD 'Zeile 2' APR APD APD APU");
    // Row 1 is drawn on the first APD; the second APD finds nothing dirty; APU does not
    // change to a new row with something dirty either.
    EXPECT_EQ(hooks.drawnCursorRows, (std::vector<int>{2, 3}));
}

TEST(DecodePass, ClearScreenDrawsAtOnce) {
    Terminal t;
    RecordingHooks hooks;
    hooks.p = t.p.get();
    t.p->hooks = &hooks;
    t.push("'x' CS");
    // The x alone draws nothing; the single entry comes from CS, with the cursor in row 1.
    EXPECT_EQ(hooks.drawnCursorRows, (std::vector<int>{1}));
    EXPECT_GE(hooks.invalidations, 1);
}

TEST(DecodePass, TableChangesInvalidateTheGlyphCache) {
    struct CaseRow {
        const char* bytes;
        bool invalidates;
    };
    const CaseRow cases[] = {
        {"'Text' 81 APD", false}, {"US 23 21 30 2f", true},          {"US 26 31 36 41 41", true},
        {"US 26 21", true},       {"US 23 20 28 20 40 47 41", true}, {"US 2F 43", true},
    };
    for (const CaseRow& c : cases) {
        SCOPED_TRACE(c.bytes);
        Terminal t;
        RecordingHooks hooks;
        hooks.p = t.p.get();
        t.p->hooks = &hooks;
        t.push(c.bytes);
        // The dot is no valid continuation once the definition is complete, so it closes the
        // transfer before the count is read. Only whether the cache was invalidated matters, not
        // how often.
        t.push("'.'"); // ends an open transfer
        EXPECT_EQ(hooks.invalidations > 0, c.invalidates);
    }
}

} // namespace
} // namespace zentel
