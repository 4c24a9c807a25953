#pragma once
// What the page decoder keeps besides the screen: cursor, display window, attribute mode,
// the parallel attributes and the character-set invocations.

#include <array>
#include <cstdint>

#include "zentel/screen_model.h"

namespace zentel {

struct Position {
    int column = 0;
    int row = 0;
    bool operator==(const Position&) const = default;
};

struct DisplayWindow {
    int left = 1;
    int top = 1;
    int width = kColumns;
    int height = kRows;
    bool wrap = true;
    bool operator==(const DisplayWindow&) const = default;
};

enum class AttributeMode : std::uint8_t { Serial, Parallel };

// Values as the cells hold them: lining 1 = off, conceal 1 = shown, polarity 1 = normal.
struct ParallelAttributes {
    std::uint8_t size = size::kNormal;
    std::uint8_t foreground = 7;
    std::uint8_t background = kInheritColour; // none
    std::uint8_t lining = 1;
    std::uint8_t conceal = 1;
    std::uint8_t polarity = 1;
    bool operator==(const ParallelAttributes&) const = default;
};

// GL and GR hold an index into SetDesignation; entry 4 is fixed at the serial mosaic set.
inline constexpr int kSerialMosaicEntry = 4;
inline constexpr int kNone = -1;

struct ServiceBreakSave {
    Position cursor;
    AttributeMode mode = AttributeMode::Serial;
    int colourTable = 0;
    std::uint8_t foreground = 7;
    std::uint8_t background = kInheritColour;
    int gl = 0;
    int gr = 0;
    std::uint8_t drcsSets = 0;
    bool operator==(const ServiceBreakSave&) const = default;
};

struct TerminalState {
    Position cursor{1, 1};
    Position visibleCursor; // 0, 0: cursor off
    Position cursorMark;    // where the renderer draws the cursor; 0, 0: none
    DisplayWindow window;
    AttributeMode mode = AttributeMode::Serial;
    int colourTable = 0; // 0-3: colour codes c are stored as table x 8 + c
    ParallelAttributes parallel;

    int gl = 0;
    int gr = 0;
    int savedGl = 0; // GL before a serial mosaic colour; kNone when none
    bool ss2 = false;
    bool ss3 = false;
    std::array<std::uint8_t, 5> designation{0, 1, 2, 3, 4}; // set mode per G0-G3, entry 4
    // Bit n set: Gn holds the DRCS. Each set is designated on its own, so several may.
    std::uint8_t drcsSets = 0;

    std::uint8_t pendingDiacritic = 0;
    int lastChar = kNone; // for REP, with the single shifts in force for it
    bool lastSs2 = false;
    bool lastSs3 = false;

    std::uint8_t fullScreenColour = 0; // kInheritColour: each row keeps its own background

    ServiceBreakSave saved;
    bool serviceBreak = false;

    int renderCheckRow = 0; // cursor row at the last render check
    int blinkPhase = 0;     // 0-5, advanced by the host's timer

    bool cursorVisible() const { return visibleCursor != Position{}; }
    std::uint8_t colourNumber(int code) const {
        return static_cast<std::uint8_t>(colourTable * 8 + (code & 7));
    }
    bool operator==(const TerminalState&) const = default;
};

} // namespace zentel
