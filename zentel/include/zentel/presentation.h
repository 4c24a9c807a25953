#pragma once
// Everything a page stream sets up on one terminal: the screen, the decoder's state, the
// colour tables and the redefinable characters. A plain value; the page decoder changes it,
// the renderer and the screen-text functions read it.

#include <cstdint>

#include "zentel/colour_tables.h"
#include "zentel/drcs_table.h"
#include "zentel/screen_model.h"
#include "zentel/terminal_state.h"

namespace zentel {

// What the renderer provides. Both calls may come in the middle of a decode pass.
class RenderHooks {
public:
    virtual ~RenderHooks() = default;
    // Draw the dirty rows now (a page being received is shown row by row).
    virtual void drawDirtyRows() {}
    // Glyphs drawn earlier may be stale: the screen was cleared, the set designations were
    // reset, or a colour or DRCS table changed.
    virtual void invalidateGlyphCache() {}
};

struct DisplaySwitches {
    bool graphics = true; // DRCS display
    bool colour = true;
    bool size = true;
    bool echoWait = false;
    bool operator==(const DisplaySwitches&) const = default;
};

// The character format of the last DRCS header.
struct DrcsFormat {
    int width = 12;
    int height = 10;
    int codeStep = 1;
    bool operator==(const DrcsFormat&) const = default;
};

struct Presentation {
    ScreenModel screen;
    TerminalState state;
    Clut clut;
    Dclut dclut;
    DrcsTable drcs;
    DisplaySwitches switches;
    DrcsFormat drcsFormat;
    bool colourTransfersToDclut = false; // from the last colour header

    RenderHooks* hooks = nullptr; // not owned; may be null

    bool operator==(const Presentation&) const = default;
};

// The full terminal reset (library start, before each dial, at each log-off). GL, GR and
// the saved GL are left as they are.
void fullTerminalReset(Presentation& p);
// Clut entries 16-31 and the Dclut back to their defaults.
void resetColours(Presentation& p);
// All DRCS undefined.
void resetDrcs(Presentation& p);
// Moves the cursor mark to the visible cursor (none when that lies off the screen),
// marking the old and the new row dirty.
void updateCursorMark(Presentation& p);

} // namespace zentel
