#pragma once
// Draws the screen model into the host's framebuffer: only the rows marked dirty, cell by
// cell, with the two bitmap faces for the character sets, stretching for the size attributes
// and pixel painting for the redefinable characters.

#include <array>
#include <memory>
#include <utility>

#include "zentel/framebuffer.h"
#include "zentel/presentation.h"
#include "zentel/screen_layout.h"
#include "zentel/videotex_fonts.h"

namespace zentel {

struct DrcsGlyphCache;

// Per row, by column 1..40: the cell lies under the lower half of a character drawn above.
using CoveredRow = std::array<bool, kColumns + 2>;
using Coverage = std::array<CoveredRow, kRows>;
Coverage coverageOf(const ScreenModel& screen);

class PageRenderer {
public:
    // The fonts are borrowed; null means they were not found, and then nothing is ever drawn.
    explicit PageRenderer(const VideotexFonts* fonts);
    ~PageRenderer();
    PageRenderer(const PageRenderer&) = delete;
    PageRenderer& operator=(const PageRenderer&) = delete;

    bool fontsFound() const { return fonts_ != nullptr; }
    void setLayout(const ScreenLayout& layout) { layout_ = layout; }
    const ScreenLayout& layout() const { return layout_; }

    // Draws the dirty rows among firstRow .. firstRow + furtherRows, columns 1 .. lastColumn,
    // clears their dirty flags and then the any-dirty flag. Does nothing unless the fonts were
    // found and some row is dirty. Returns the first and last row drawn (0, 0: none).
    std::pair<int, int> drawDirtyRows(Presentation& p, const Framebuffer& target, int firstRow = 1,
                                      int furtherRows = kRows - 1, int lastColumn = kColumns);

    // The screen was cleared, the set designations were reset or a colour or DRCS table
    // changed: the last DRCS glyph is painted afresh.
    void invalidateDrcsCache();

private:
    void drawRow(const Presentation& p, const Framebuffer& target, int row, int lastColumn,
                 const CoveredRow& covered);

    const VideotexFonts* fonts_;
    ScreenLayout layout_;
    std::unique_ptr<DrcsGlyphCache> drcsCache_;
    Coverage covered_{}; // as the rows were last drawn
};

// Marks the row of the cursor mark dirty, if there is a mark.
void markCursorMarkRowDirty(Presentation& p);

// What the page decoder asks of the renderer while a page comes in: draw the dirty rows into
// one framebuffer, forget the last DRCS glyph. Renderer, presentation and pixels are borrowed.
class RendererHooks final : public RenderHooks {
public:
    RendererHooks(PageRenderer& renderer, Presentation& p, Framebuffer target)
        : renderer_(renderer), p_(p), target_(target) {}
    void drawDirtyRows() override { renderer_.drawDirtyRows(p_, target_); }
    void invalidateGlyphCache() override { renderer_.invalidateDrcsCache(); }

private:
    PageRenderer& renderer_;
    Presentation& p_;
    Framebuffer target_;
};

} // namespace zentel
