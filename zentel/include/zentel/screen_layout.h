#pragma once
// Where the 40 x 24 page lies in the terminal window: the cell size (one of the five font
// sizes), the margins and the font pair.

namespace zentel {

struct ScreenLayout {
    int cellWidth = 12;
    int cellHeight = 10;
    int leftMargin = 0;
    int topMargin = 0;
    int fontPair = 0; // 0, 2, 4, 6 or 8: font pairIndex + 1 is the text face, + 2 the mosaic face
    bool operator==(const ScreenLayout&) const = default;
};

struct LayoutChoice {
    ScreenLayout layout;
    // The client size to use: as given, or reduced when a margin would exceed one cell.
    int clientWidth = 0;
    int clientHeight = 0;
    bool operator==(const LayoutChoice&) const = default;
};

// The largest font whose cells fit 40 x 24 times into the client area less 10 pixels each way,
// and the page centred in it; a margin larger than one cell becomes one cell, and the client
// size comes back as the page plus one cell on each side.
LayoutChoice chooseLayout(int clientWidth, int clientHeight);

} // namespace zentel
