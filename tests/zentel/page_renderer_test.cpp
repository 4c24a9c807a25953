#include "zentel/page_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cept_script.h"
#include "zentel/page_decoder.h"

namespace {

using namespace zentel;

const std::optional<VideotexFonts>& fonts() {
    static const std::optional<VideotexFonts> set = [] {
        std::string error;
        auto loaded = loadVideotexFonts(std::string(DOMORA_SOURCE_DIR) + "/fonts", error);
        if (!loaded)
            ADD_FAILURE() << error;
        return loaded;
    }();
    return set;
}

constexpr std::uint32_t kUntouched = 0xFF123456u;
const std::uint32_t kBlack = packPixel({0, 0, 0});
const std::uint32_t kWhite = packPixel({255, 255, 255});
const std::uint32_t kRed = packPixel({255, 0, 0});
const std::uint32_t kGreen = packPixel({0, 255, 0});
const std::uint32_t kBlue = packPixel({0, 0, 255});

// A 12 x 10 layout without margins over a framebuffer of exactly the page.
class PageRendererTest : public ::testing::Test {
protected:
    static constexpr int kCw = 12, kCh = 10;

    void SetUp() override {
        ASSERT_TRUE(fonts());
        renderer = std::make_unique<PageRenderer>(&*fonts());
        renderer->setLayout(ScreenLayout{kCw, kCh, 0, 0, 0});
        pixels.assign(static_cast<std::size_t>(kColumns * kCw * kRows * kCh), kUntouched);
        target = Framebuffer{pixels.data(), kColumns * kCw, kRows * kCh, kColumns * kCw};
        p = std::make_unique<Presentation>();
    }

    void drawAll() {
        p->screen.markAllDirty();
        renderer->drawDirtyRows(*p, target);
    }
    std::uint32_t at(int column, int row, int dx, int dy) const {
        return pixels[static_cast<std::size_t>(((row - 1) * kCh + dy) * target.stride +
                                               (column - 1) * kCw + dx)];
    }
    // Every pixel of the cell has this colour.
    bool cellIs(int column, int row, std::uint32_t colour) const {
        for (int dy = 0; dy < kCh; ++dy)
            for (int dx = 0; dx < kCw; ++dx)
                if (at(column, row, dx, dy) != colour)
                    return false;
        return true;
    }
    // The cell shows the glyph in white on black.
    bool cellShows(int column, int row, const BitmapFont& face, int position) const {
        for (int dy = 0; dy < kCh; ++dy)
            for (int dx = 0; dx < kCw; ++dx)
                if (at(column, row, dx, dy) != (face.pixel(position, dx, dy) ? kWhite : kBlack))
                    return false;
        return true;
    }
    void put(int column, int row, std::uint8_t code, std::uint8_t setMode = set_mode::kText) {
        p->screen.chars(column, row).code = code;
        p->screen.attributes(column, row).setMode = setMode;
    }
    DrcsCharacter drcsFilled(int width, int height, int planes, unsigned planeMask) {
        DrcsCharacter c;
        c.width = static_cast<std::uint8_t>(width);
        c.height = static_cast<std::uint8_t>(height);
        c.planeCount = static_cast<std::uint8_t>(planes);
        const auto full = static_cast<std::uint16_t>(((1u << width) - 1) << 1);
        for (int plane = 0; plane < planes; ++plane)
            if (planeMask >> plane & 1u)
                c.planes[static_cast<std::size_t>(plane)].fill(full);
        return c;
    }

    std::unique_ptr<PageRenderer> renderer;
    std::vector<std::uint32_t> pixels;
    Framebuffer target;
    std::unique_ptr<Presentation> p;
};

TEST_F(PageRendererTest, ClearedScreenIsBlackAndTheFlagsAreCleared) {
    drawAll();
    EXPECT_TRUE(cellIs(1, 1, kBlack));
    EXPECT_TRUE(cellIs(40, 24, kBlack));
    EXPECT_FALSE(p->screen.anyDirty());
    EXPECT_FALSE(p->screen.rowDirty(12));
}

TEST_F(PageRendererTest, DrawsOnlyDirtyRows) {
    p->screen.markRowDirty(3);
    renderer->drawDirtyRows(*p, target);
    EXPECT_TRUE(cellIs(5, 2, kUntouched));
    EXPECT_TRUE(cellIs(5, 3, kBlack));
    EXPECT_TRUE(cellIs(5, 4, kUntouched));
    EXPECT_FALSE(p->screen.rowDirty(3));
}

TEST_F(PageRendererTest, WithoutFontsNothingIsDrawn) {
    PageRenderer blind(nullptr);
    blind.setLayout(ScreenLayout{kCw, kCh, 0, 0, 0});
    p->screen.markAllDirty();
    blind.drawDirtyRows(*p, target);
    EXPECT_TRUE(cellIs(1, 1, kUntouched));
    EXPECT_TRUE(p->screen.anyDirty());
}

struct MappingCase {
    const char* name;
    std::uint8_t setMode;
    std::uint8_t code;
    bool mosaicFace;
    int position;
};

void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << c.name;
}

class GlyphMapping : public PageRendererTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(GlyphMapping, SetModeSelectsFaceAndPosition) {
    const MappingCase& c = GetParam();
    put(3, 2, c.code, c.setMode);
    drawAll();
    const VideotexFonts& f = *fonts();
    EXPECT_TRUE(cellShows(3, 2, c.mosaicFace ? f.mosaic(0) : f.text(0), c.position));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlyphMapping,
    ::testing::Values(
        MappingCase{"TextA", set_mode::kText, 'A', false, 'A'},
        MappingCase{"MosaicAsIs", set_mode::kMosaic, 0x35, true, 0x35},
        MappingCase{"SupplementarySharpS", set_mode::kSupplementary, 0x7B, false, 0xDB},
        MappingCase{"SmoothMosaicHigh", set_mode::kSmoothMosaic, 0x65, true, 0xA5},
        MappingCase{"SmoothMosaicLowIsOneSign", set_mode::kSmoothMosaic, 0x25, true, 0xBE},
        MappingCase{"SerialMosaicCapital", set_mode::kSerialMosaic, 'K', false, 'K'},
        MappingCase{"SerialMosaicBlock", set_mode::kSerialMosaic, 0x6A, true, 0x6A}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageRendererTest, UndefinedDrcsUsesTheModeOfThePreviousCell) {
    put(1, 4, 0x7F, set_mode::kMosaic);
    put(2, 4, 0x7F, set_mode::kDrcs); // no DRCS defined: drawn as a mosaic like column 1
    drawAll();
    EXPECT_TRUE(cellIs(2, 4, kWhite));
}

TEST_F(PageRendererTest, TransparentBackgroundShowsTheRowBackground) {
    p->screen.colours(1, 6).rowBackground = 4;
    p->screen.colours(1, 6).charBackground = kTransparent;
    p->screen.colours(3, 6).charBackground = 1; // red from column 3 on
    drawAll();
    EXPECT_TRUE(cellIs(2, 6, kBlue));
    EXPECT_TRUE(cellIs(3, 6, kRed));
    EXPECT_TRUE(cellIs(40, 6, kRed));
}

TEST_F(PageRendererTest, ColourDisplayOffIsWhiteOnBlack) {
    p->screen.colours(1, 2).charBackground = 4;
    p->screen.colours(1, 2).foreground = 1;
    put(1, 2, 0x7F, set_mode::kMosaic);
    p->switches.colour = false;
    drawAll();
    EXPECT_TRUE(cellIs(1, 2, kWhite));
    EXPECT_TRUE(cellIs(2, 2, kBlack));
}

TEST_F(PageRendererTest, DoubleHeightLeavesTheCellBelowUndrawnAlsoWithSizeDisplayOff) {
    for (bool sizeDisplay : {true, false}) {
        SCOPED_TRACE(sizeDisplay);
        SetUp();
        p->switches.size = sizeDisplay;
        put(3, 5, 0x7F, set_mode::kMosaic);
        p->screen.attributes(3, 5).size = size::kDoubleHeight;
        p->screen.attributes(4, 5).size = size::kNormal;
        drawAll();
        EXPECT_TRUE(cellIs(3, 5, kWhite));
        EXPECT_TRUE(cellIs(3, 6, sizeDisplay ? kWhite : kUntouched)); // the lower half or nothing
        EXPECT_TRUE(cellIs(4, 6, kBlack));
        EXPECT_TRUE(cellIs(4, 5, kBlack));
    }
}

TEST_F(PageRendererTest, DoubleSizeStretchesOverFourCellsAndSkipsTheNextColumn) {
    put(10, 8, 0x35, set_mode::kMosaic); // the left column of blocks
    p->screen.attributes(10, 8).size = size::kDoubleSize;
    p->screen.attributes(12, 8).size = size::kNormal;
    put(11, 8, 0x7F, set_mode::kMosaic); // hidden under the double-size character
    drawAll();
    // Left blocks 6 pixels wide doubled: all of columns 10, none of 11, in both rows.
    EXPECT_TRUE(cellIs(10, 8, kWhite));
    EXPECT_TRUE(cellIs(11, 8, kBlack));
    EXPECT_TRUE(cellIs(10, 9, kWhite));
    EXPECT_TRUE(cellIs(11, 9, kBlack));
    EXPECT_TRUE(cellIs(12, 9, kBlack));
}

// Double sizes stacked one row apart: the second is covered and not drawn, so it covers
// nothing, and the third shows.
TEST_F(PageRendererTest, ACoveredCharacterCoversNothingBelow) {
    zentel::testing::Terminal t;
    t.push("CS US 2F 44 US 44 41 91 8F 'AA' US 45 41 92 8F 'BB' US 46 41 94 8F 'CC' "
           "US 47 41 93 8F 'DD'");
    p = std::move(t.p);
    drawAll();
    const BitmapFont& text = fonts()->text(0);
    for (const auto& [row, colour] : {std::pair{3, kRed}, {5, kBlue}}) {
        SCOPED_TRACE(row);
        // The left half of the upper row of the letter, doubled, in the first cell.
        bool letterPixel = false;
        for (int dy = 0; dy < kCh; ++dy)
            for (int dx = 0; dx < kCw; ++dx) {
                const bool set = text.pixel(row == 3 ? 'A' : 'C', dx / 2, dy / 2);
                EXPECT_EQ(at(1, row, dx, dy), set ? kWhite : colour) << dx << "," << dy;
                letterPixel = letterPixel || set;
            }
        EXPECT_TRUE(letterPixel);
    }
    // Under the As their lower half, not B's green; D is covered and leaves row 7 alone.
    for (int dy = 0; dy < kCh; ++dy)
        for (int dx = 0; dx < kCw; ++dx)
            EXPECT_NE(at(1, 4, dx, dy), kGreen);
    EXPECT_TRUE(cellIs(1, 7, kBlack));
}

// A row whose cells became covered or uncovered is drawn again though nothing in it changed.
TEST_F(PageRendererTest, ARowWhoseCoverChangedIsDrawnAgain) {
    zentel::testing::Terminal t;
    t.push("CS US 2F 44 US 46 41 94 8F 'C'");
    p = std::move(t.p);
    drawAll();
    ASSERT_FALSE(cellIs(1, 5, kBlack));
    t.p = std::move(p);
    t.push("US 45 41 92 8F 'B'"); // covers row 5's C, which uncovers row 6
    p = std::move(t.p);
    p->screen.clearRowDirty(6);
    std::fill(pixels.begin(), pixels.end(), kUntouched);
    renderer->drawDirtyRows(*p, target);
    EXPECT_FALSE(cellIs(1, 6, kUntouched));
}

TEST_F(PageRendererTest, DoubleWidthAtColumn39KeepsItsRightHalf) {
    put(39, 3, 0x35, set_mode::kMosaic);
    p->screen.attributes(39, 3).size = size::kDoubleWidth;
    put(40, 3, 0x7F, set_mode::kMosaic);
    drawAll();
    EXPECT_TRUE(cellIs(39, 3, kWhite));
    EXPECT_TRUE(cellIs(40, 3, kBlack));
}

TEST_F(PageRendererTest, ConcealedCellShowsOnlyItsBackground) {
    put(2, 2, 0x7F, set_mode::kMosaic);
    p->screen.attributes(2, 2).conceal = 0;
    p->screen.attributes(3, 2).conceal = 1;
    put(3, 2, 0x7F, set_mode::kMosaic);
    drawAll();
    EXPECT_TRUE(cellIs(2, 2, kBlack));
    EXPECT_TRUE(cellIs(3, 2, kWhite));
}

TEST_F(PageRendererTest, UnderlineAndDiacriticAreDrawnOverTheCharacter) {
    put(2, 2, 'a');
    p->screen.chars(2, 2).diacritic = 8;
    p->screen.attributes(2, 2).lining = 0;
    p->screen.attributes(3, 2).lining = 1;
    drawAll();
    const BitmapFont& text = fonts()->text(0);
    for (int dy = 0; dy < kCh; ++dy)
        for (int dx = 0; dx < kCw; ++dx) {
            const bool ink =
                text.pixel('a', dx, dy) || text.pixel(0xA8, dx, dy) || text.pixel('_', dx, dy);
            ASSERT_EQ(at(2, 2, dx, dy), ink ? kWhite : kBlack) << dx << "," << dy;
        }
    EXPECT_NE(at(2, 2, 0, kCh - 1), kBlack); // the underline runs through the bottom row
}

struct BlinkCase {
    int phase;
    bool cursorShown;
};

void PrintTo(const BlinkCase& c, std::ostream* os) {
    *os << "phase " << c.phase;
}

class CursorOnInvertedCell : public PageRendererTest,
                             public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(CursorOnInvertedCell, ShowsNormalPolarityInTheEvenPhases) {
    p->screen.attributes(5, 3).polarity = 0; // inverted from column 5 on
    p->screen.attributes(7, 3).polarity = 1;
    p->state.cursorMark = Position{5, 3};
    p->state.blinkPhase = GetParam().phase;
    drawAll();
    // A space: inverted it is white, swapped back by the cursor it is black.
    EXPECT_TRUE(cellIs(5, 3, GetParam().cursorShown ? kBlack : kWhite));
    EXPECT_TRUE(cellIs(6, 3, kWhite));
    EXPECT_TRUE(cellIs(7, 3, kBlack));
}

INSTANTIATE_TEST_SUITE_P(Phases, CursorOnInvertedCell,
                         ::testing::Values(BlinkCase{0, true}, BlinkCase{1, false},
                                           BlinkCase{2, true}, BlinkCase{3, false},
                                           BlinkCase{4, true}, BlinkCase{5, false}),
                         [](const auto& info) {
                             return "Phase" + std::to_string(info.param.phase);
                         });

TEST_F(PageRendererTest, ColourDisplayOffKeepsTheClutColoursOfMultiPlaneDrcs) {
    p->dclut.entries[1] = 2;  // 2 planes, plane 0 set: green
    p->dclut.entries[5] = 20; // 4 planes, plane 0 set: entry 20, blue
    p->drcs.store(0x21, drcsFilled(12, 10, 2, 0b01));
    p->drcs.store(0x22, drcsFilled(12, 10, 4, 0b0001));
    p->drcs.store(0x23, drcsFilled(12, 10, 1, 0b1));
    p->screen.colours(1, 2).foreground = 1; // red
    put(1, 2, 0x21, set_mode::kDrcs);
    put(2, 2, 0x22, set_mode::kDrcs);
    put(3, 2, 0x23, set_mode::kDrcs);
    p->switches.colour = false;
    drawAll();
    EXPECT_TRUE(cellIs(1, 2, kGreen));
    EXPECT_TRUE(cellIs(2, 2, kBlue));
    EXPECT_TRUE(cellIs(3, 2, kWhite)); // one plane: white on black like text
}

TEST_F(PageRendererTest, DrcsIsStretchedToTheCell) {
    DrcsCharacter c = drcsFilled(6, 5, 1, 0);
    c.planes[0][0] = 1 << 1; // pixel 1 of row 1: the top left twelfth... of a 6 x 5 glyph
    p->drcs.store(0x40, c);
    put(1, 1, 0x40, set_mode::kDrcs);
    drawAll();
    for (int dy = 0; dy < kCh; ++dy)
        for (int dx = 0; dx < kCw; ++dx)
            ASSERT_EQ(at(1, 1, dx, dy), dx < 2 && dy < 2 ? kWhite : kBlack) << dx << "," << dy;
}

TEST_F(PageRendererTest, RepeatedDrcsFollowsColourAndDefinitionChanges) {
    p->drcs.store(0x30, drcsFilled(12, 10, 1, 1));
    put(1, 1, 0x30, set_mode::kDrcs);
    put(2, 1, 0x30, set_mode::kDrcs);
    p->screen.colours(2, 1).foreground = 1;
    put(3, 1, 0x30, set_mode::kDrcs);
    drawAll();
    EXPECT_TRUE(cellIs(1, 1, kWhite));
    EXPECT_TRUE(cellIs(2, 1, kRed));
    EXPECT_TRUE(cellIs(3, 1, kRed));
    // Redefined without telling the renderer: drawn from the new definition all the same.
    p->drcs.store(0x30, drcsFilled(12, 10, 1, 0));
    drawAll();
    EXPECT_TRUE(cellIs(1, 1, kBlack));
}

TEST_F(PageRendererTest, ThreePlaneDrcsLeavesTheCellAsItWas) {
    p->drcs.store(0x31, drcsFilled(12, 10, 3, 0b111));
    put(4, 4, 0x31, set_mode::kDrcs);
    drawAll();
    EXPECT_TRUE(cellIs(4, 4, kUntouched));
}

TEST_F(PageRendererTest, GraphicsDisplayOffShowsDrcsAsSpaces) {
    p->drcs.store(0x30, drcsFilled(12, 10, 1, 1));
    put(1, 1, 0x30, set_mode::kDrcs);
    p->switches.graphics = false;
    drawAll();
    EXPECT_TRUE(cellIs(1, 1, kBlack));
}

TEST_F(PageRendererTest, DrcsOfRowsOfOnesRepeatedToTheBottomIsAFullBlock) {
    // Header 12 x 10, one bit; code 0x21: plane 0, a row of ones, repeated to the bottom;
    // then the DRCS designated into G0 and the character 0x21 written.
    const std::vector<std::uint8_t> stream = {0x1F, 0x23, 0x20, 0x47, 0x41, 0x1F, 0x23, 0x21,
                                              0x30, 0x2D, 0x2E, 0x1B, 0x28, 0x20, 0x40, 0x21};
    auto page = std::make_unique<PageBuffer>();
    PageDecoder decoder(*p, *page);
    decodeBytes(decoder, *page, stream);
    ASSERT_TRUE(p->drcs.defined(0x21));
    EXPECT_EQ(p->drcs[0x21].planeCount, 1);
    drawAll();
    EXPECT_TRUE(cellIs(1, 1, kWhite));
    EXPECT_TRUE(cellIs(2, 1, kBlack));
}

TEST_F(PageRendererTest, DecoderDrawsReceivedRowsThroughTheHooks) {
    RendererHooks hooks(*renderer, *p, target);
    p->hooks = &hooks;
    // Mosaics, a full block in row 1, then the cursor down: the render check draws row 1.
    const std::vector<std::uint8_t> stream = {0x0E, 0x7F, 0x0A};
    auto page = std::make_unique<PageBuffer>();
    PageDecoder decoder(*p, *page);
    decodeBytes(decoder, *page, stream);
    EXPECT_TRUE(cellIs(1, 1, kWhite));
    EXPECT_FALSE(p->screen.rowDirty(1));
    p->hooks = nullptr;
}

TEST_F(PageRendererTest, CursorMarkRowIsMarkedDirty) {
    p->state.cursorMark = Position{7, 9};
    markCursorMarkRowDirty(*p);
    EXPECT_TRUE(p->screen.rowDirty(9));
    EXPECT_FALSE(p->screen.rowDirty(8));
}

} // namespace
