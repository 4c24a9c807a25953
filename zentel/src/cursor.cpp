// Cursor movement, the visible cursor and its mark, and the render check.

#include "terminal_ops.h"

namespace zentel::ops {
namespace {

// Rows are not clamped to the display window, so a cursor outside it can drift on; this
// bound only keeps the arithmetic finite.
constexpr int kFarOff = 1000;

int stepped(int value, int delta) {
    const int next = value + delta;
    return next > kFarOff || next < -kFarOff ? value : next;
}

void down(TerminalState& s) {
    const DisplayWindow& w = s.window;
    if (s.cursor.row != w.top + w.height - 1)
        s.cursor.row = stepped(s.cursor.row, 1);
    else if (w.wrap)
        s.cursor.row = w.top;
}

void up(TerminalState& s) {
    const DisplayWindow& w = s.window;
    if (s.cursor.row != w.top)
        s.cursor.row = stepped(s.cursor.row, -1);
    else if (w.wrap)
        s.cursor.row = w.top + w.height - 1;
}

} // namespace

void moveRight(Presentation& p) {
    TerminalState& s = p.state;
    const DisplayWindow& w = s.window;
    if (s.cursor.column != w.left + w.width - 1) {
        s.cursor.column = stepped(s.cursor.column, 1);
    } else if (w.wrap) {
        s.cursor.column = w.left;
        down(s);
    }
    cursorMoved(p);
}

void moveLeft(Presentation& p) {
    TerminalState& s = p.state;
    const DisplayWindow& w = s.window;
    if (s.cursor.column != w.left) {
        s.cursor.column = stepped(s.cursor.column, -1);
    } else if (w.wrap) {
        s.cursor.column = w.left + w.width - 1;
        up(s);
    }
    cursorMoved(p);
}

void moveDown(Presentation& p) {
    down(p.state);
    cursorMoved(p);
}

void moveUp(Presentation& p) {
    up(p.state);
    cursorMoved(p);
}

void moveTo(Presentation& p, Position position) {
    p.state.cursor = position;
    cursorMoved(p);
}

void cursorMoved(Presentation& p) {
    if (p.state.cursorVisible() && p.state.visibleCursor != p.state.cursor)
        setVisibleCursor(p, p.state.cursor);
}

void setVisibleCursor(Presentation& p, Position position) {
    p.state.visibleCursor = position;
    updateCursorMark(p);
}

void renderCheck(Presentation& p) {
    if (p.state.cursor.row != p.state.renderCheckRow && p.screen.anyDirty())
        drawNow(p);
    p.state.renderCheckRow = p.state.cursor.row;
}

void drawNow(Presentation& p) {
    if (p.hooks)
        p.hooks->drawDirtyRows();
}

void invalidateGlyphs(Presentation& p) {
    if (p.hooks)
        p.hooks->invalidateGlyphCache();
}

} // namespace zentel::ops

namespace zentel {

void updateCursorMark(Presentation& p) {
    TerminalState& s = p.state;
    if (ScreenModel::onScreen(s.cursorMark.column, s.cursorMark.row))
        p.screen.markRowDirty(s.cursorMark.row);
    const Position visible = s.visibleCursor;
    s.cursorMark = ScreenModel::onScreen(visible.column, visible.row) ? visible : Position{};
    if (ScreenModel::onScreen(s.cursorMark.column, s.cursorMark.row))
        p.screen.markRowDirty(s.cursorMark.row);
}

} // namespace zentel
