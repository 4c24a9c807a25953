#include "mosaic_glyphs.h"

#include <algorithm>
#include <cmath>

namespace fonttool {
namespace {

// Points of the 2 x 3 mosaic grid: x in halves of the cell (0, 1, 2), y in thirds (0-3).
struct GridPoint {
    int gx;
    int gy;
};
constexpr GridPoint UL{0, 0}, UC{1, 0}, UR{2, 0};
constexpr GridPoint UML{0, 1}, UMR{2, 1};
constexpr GridPoint LML{0, 2}, LMR{2, 2};
constexpr GridPoint LL{0, 3}, LC{1, 3}, LR{2, 3};

// The pixel boundaries of the grid. Sextants, smooth mosaics and their neighbours in the next
// cell all meet on these lines.
struct Grid {
    int w, h;
    int xs[3];
    int ys[4];
    Grid(int width, int height)
        : w(width), h(height), xs{0, (width + 1) / 2, width},
          ys{0, static_cast<int>(std::lround(height / 3.0)),
             static_cast<int>(std::lround(2.0 * height / 3.0)), height} {}
    double x(GridPoint p) const { return xs[p.gx]; }
    double y(GridPoint p) const { return ys[p.gy]; }
};

double cross(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

GlyphBitmap sextants(const Grid& g, int bits) {
    GlyphBitmap b(g.w, g.h);
    for (int cell = 0; cell < 6; ++cell)
        if (bits & (1 << cell)) {
            const int col = cell % 2, row = cell / 2;
            b.fillRect(g.xs[col], g.ys[row], g.xs[col + 1], g.ys[row + 1]);
        }
    return b;
}

// The part of the cell on the side of the line a-b where `corner` lies. A pixel whose centre
// lies on the line goes to the lower corner's shape, so that the G1 and G3 partners of a shape
// are exact complements.
GlyphBitmap smooth(const Grid& g, GridPoint a, GridPoint b, GridPoint corner) {
    GlyphBitmap out(g.w, g.h);
    const double side = cross(g.x(a), g.y(a), g.x(b), g.y(b), g.x(corner), g.y(corner));
    const bool lowerCorner = corner.gy == 3;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const double s = cross(g.x(a), g.y(a), g.x(b), g.y(b), x + 0.5, y + 0.5);
            const bool in = std::abs(s) < 1e-9 ? lowerCorner : (s > 0) == (side > 0);
            out.set(x, y, in);
        }
    return out;
}

enum class Edge { Left, Upper, Right, Lower };

// The triangle between one edge of the cell and its centre.
bool inEdgeTriangle(const Grid& g, Edge e, double px, double py) {
    const double cx = g.w / 2.0, cy = g.h / 2.0;
    double ax = 0, ay = 0, bx = 0, by = 0;
    switch (e) {
    case Edge::Left:
        ax = 0, ay = 0, bx = 0, by = g.h;
        break;
    case Edge::Upper:
        ax = g.w, ay = 0, bx = 0, by = 0;
        break;
    case Edge::Right:
        ax = g.w, ay = g.h, bx = g.w, by = 0;
        break;
    case Edge::Lower:
        ax = 0, ay = g.h, bx = g.w, by = g.h;
        break;
    }
    const double s1 = cross(ax, ay, bx, by, px, py);
    const double s2 = cross(bx, by, cx, cy, px, py);
    const double s3 = cross(cx, cy, ax, ay, px, py);
    return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
}

GlyphBitmap edgeTriangle(const Grid& g, Edge e, bool inverted) {
    GlyphBitmap out(g.w, g.h);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            out.set(x, y, inEdgeTriangle(g, e, x + 0.5, y + 0.5) != inverted);
    return out;
}

GlyphBitmap verticalEighth(const Grid& g, int eighth) { // eighth 1..8 from the left
    GlyphBitmap out(g.w, g.h);
    const int x0 = static_cast<int>(std::lround(g.w * (eighth - 1) / 8.0));
    const int x1 = std::max(x0 + 1, static_cast<int>(std::lround(g.w * eighth / 8.0)));
    out.fillRect(x0, 0, x1, g.h);
    return out;
}

GlyphBitmap shade(const Grid& g) {
    GlyphBitmap out(g.w, g.h);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            out.set(x, y, (x + y) % 2 == 0);
    return out;
}

// Line drawing: arms from the centre to the edges, light or heavy.
struct Strokes {
    int light;  // width of a light vertical stroke
    int lightH; // height of a light horizontal stroke
    explicit Strokes(const Grid& g)
        : light(std::max(1, g.w / 6)), lightH(std::max(1, (g.h + 4) / 9)) {}
};

enum Weight { None = 0, Light = 1, Heavy = 2 };

GlyphBitmap boxLines(const Grid& g, Weight up, Weight down, Weight left, Weight right) {
    GlyphBitmap out(g.w, g.h);
    const Strokes s(g);
    const int vw = s.light, hh = s.lightH;
    const int vx0 = (g.w - vw) / 2; // left column of a light vertical stroke
    const int hy0 = (g.h - hh) / 2; // top row of a light horizontal stroke
    auto vertical = [&](Weight w, int y0, int y1) {
        const int width = vw * w, x0 = (g.w - width) / 2;
        out.fillRect(x0, y0, x0 + width, y1);
    };
    auto horizontal = [&](Weight w, int x0, int x1) {
        const int height = hh * w, y0 = (g.h - height) / 2;
        out.fillRect(x0, y0, x1, y0 + height);
    };
    if (up)
        vertical(up, 0, hy0 + hh);
    if (down)
        vertical(down, hy0, g.h);
    if (left)
        horizontal(left, 0, vx0 + vw);
    if (right)
        horizontal(right, vx0, g.w);
    return out;
}

double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double qx = ax + t * dx - px, qy = ay + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

// Thin diagonal lines through the midpoints of the cell's edges (U, L, R, D).
struct Mid {
    double x, y;
};
GlyphBitmap diagonals(const Grid& g, std::initializer_list<std::pair<char, char>> segments) {
    GlyphBitmap out(g.w, g.h);
    auto mid = [&](char c) -> Mid {
        switch (c) {
        case 'U':
            return {g.w / 2.0, 0};
        case 'D':
            return {g.w / 2.0, static_cast<double>(g.h)};
        case 'L':
            return {0, g.h / 2.0};
        default:
            return {static_cast<double>(g.w), g.h / 2.0};
        }
    };
    const double half = Strokes(g).light * 0.5 + 0.25;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            for (auto [from, to] : segments) {
                const Mid a = mid(from), b = mid(to);
                if (distanceToSegment(x + 0.5, y + 0.5, a.x, a.y, b.x, b.y) <= half)
                    out.set(x, y);
            }
    return out;
}

GlyphBitmap disc(const Grid& g, double radiusShare, bool ring) {
    GlyphBitmap out(g.w, g.h);
    const double r = radiusShare * std::min(g.w, g.h);
    const double inner = r - std::max(1, Strokes(g).light);
    const double cx = g.w / 2.0, cy = g.h / 2.0;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            out.set(x, y, d <= r && (!ring || d > inner));
        }
    return out;
}

enum class Direction { Right, Left, Up, Down };

// A triangle-headed arrow: a shaft and a head pointing to one side.
GlyphBitmap arrow(const Grid& g, Direction d) {
    const bool horizontal = d == Direction::Right || d == Direction::Left;
    // Draw pointing right or down in a frame (along, across), then mirror.
    const int along = horizontal ? g.w : g.h, across = horizontal ? g.h : g.w;
    const Strokes s(g);
    const int shaft = horizontal ? s.lightH : s.light;
    const double headBase = along * 0.5, tip = along * 0.92, tail = along * 0.08;
    const double halfHead = across * 0.32, centre = across / 2.0;
    GlyphBitmap out(g.w, g.h);
    for (int a = 0; a < along; ++a)
        for (int c = 0; c < across; ++c) {
            const double pa = a + 0.5, pc = c + 0.5;
            bool on = pa >= tail && pa <= headBase + 0.5 &&
                      std::abs(pc - centre) <= std::max(0.5, shaft / 2.0);
            if (pa >= headBase && pa <= tip)
                on = on || std::abs(pc - centre) <= halfHead * (tip - pa) / (tip - headBase);
            if (!on)
                continue;
            const int forward = (d == Direction::Left || d == Direction::Up) ? along - 1 - a : a;
            if (horizontal)
                out.set(forward, c);
            else
                out.set(c, forward);
        }
    return out;
}

// An outlined box: what the face shows for G3 codes that the set leaves undefined.
GlyphBitmap undefinedSign(const Grid& g) {
    GlyphBitmap out(g.w, g.h);
    const Strokes s(g);
    const int x0 = g.w / 6, x1 = g.w - g.w / 6, y0 = g.h / 6, y1 = g.h - g.h / 6;
    out.fillRect(x0, y0, x1, y0 + s.lightH);
    out.fillRect(x0, y1 - s.lightH, x1, y1);
    out.fillRect(x0, y0, x0 + s.light, y1);
    out.fillRect(x1 - s.light, y0, x1, y1);
    return out;
}

// G1 0x40-0x5F: smooth mosaics and a few block signs.
GlyphBitmap g1Column4And5(const Grid& g, int code) {
    switch (code) {
    case 0x40:
        return smooth(g, LML, LC, LL);
    case 0x41:
        return smooth(g, LML, LR, LL);
    case 0x42:
        return smooth(g, UML, LC, LL);
    case 0x43:
        return smooth(g, UML, LR, LL);
    case 0x44:
        return smooth(g, UL, LC, LL);
    case 0x45:
        return smooth(g, UL, LR, LL);
    case 0x46:
        return smooth(g, UML, UC, LR);
    case 0x47:
        return smooth(g, UML, UR, LR);
    case 0x48:
        return smooth(g, LML, UC, LR);
    case 0x49:
        return smooth(g, LML, UR, LR);
    case 0x4A:
        return smooth(g, LL, UC, LR);
    case 0x4B:
        return smooth(g, LML, UMR, LR);
    case 0x4C:
        return edgeTriangle(g, Edge::Left, true);
    case 0x4D:
        return edgeTriangle(g, Edge::Upper, true);
    case 0x4E:
        return verticalEighth(g, 2);
    case 0x4F:
        return shade(g);
    case 0x50:
        return smooth(g, LC, LMR, LR);
    case 0x51:
        return smooth(g, LL, LMR, LR);
    case 0x52:
        return smooth(g, LC, UMR, LR);
    case 0x53:
        return smooth(g, LL, UMR, LR);
    case 0x54:
        return smooth(g, LC, UR, LR);
    case 0x55:
        return smooth(g, LL, UR, LR);
    case 0x56:
        return smooth(g, UC, UMR, LL);
    case 0x57:
        return smooth(g, UL, UMR, LL);
    case 0x58:
        return smooth(g, UC, LMR, LL);
    case 0x59:
        return smooth(g, UL, LMR, LL);
    case 0x5A:
        return smooth(g, UC, LR, LL);
    case 0x5B:
        return smooth(g, UML, LMR, LL);
    case 0x5C:
        return edgeTriangle(g, Edge::Right, true);
    case 0x5D:
        return edgeTriangle(g, Edge::Lower, true);
    case 0x5E:
        return verticalEighth(g, 7);
    default:
        return sextants(g, 0x3F); // 0x5F: full block
    }
}

// G3 0x40-0x7F: line drawing, dots, arrows and the partners of the G1 smooth mosaics.
GlyphBitmap g3(const Grid& g, int code) {
    switch (code) {
    case 0x40:
        return boxLines(g, Heavy, None, Light, Light);
    case 0x41:
        return boxLines(g, None, Heavy, Light, Light);
    case 0x42:
        return boxLines(g, Light, Light, None, Heavy);
    case 0x43:
        return boxLines(g, Light, Light, Heavy, None);
    case 0x44:
        return diagonals(g, {{'U', 'L'}, {'L', 'D'}});
    case 0x45:
        return diagonals(g, {{'U', 'R'}, {'R', 'D'}});
    case 0x46:
        return diagonals(g, {{'L', 'D'}, {'D', 'R'}});
    case 0x47:
        return diagonals(g, {{'L', 'U'}, {'U', 'R'}});
    case 0x48:
        return diagonals(g, {{'U', 'L'}});
    case 0x49:
        return diagonals(g, {{'U', 'R'}});
    case 0x4A:
        return diagonals(g, {{'L', 'D'}});
    case 0x4B:
        return diagonals(g, {{'R', 'D'}});
    case 0x4C:
        return boxLines(g, Light, Light, Heavy, Heavy);
    case 0x4D:
        return disc(g, 0.18, false);
    case 0x4E:
        return disc(g, 0.36, false);
    case 0x4F:
        return disc(g, 0.36, true);
    case 0x50:
        return boxLines(g, Light, Light, None, None);
    case 0x51:
        return boxLines(g, None, None, Light, Light);
    case 0x52:
        return boxLines(g, None, Light, None, Light);
    case 0x53:
        return boxLines(g, None, Light, Light, None);
    case 0x54:
        return boxLines(g, Light, None, None, Light);
    case 0x55:
        return boxLines(g, Light, None, Light, None);
    case 0x56:
        return boxLines(g, Light, Light, None, Light);
    case 0x57:
        return boxLines(g, Light, Light, Light, None);
    case 0x58:
        return boxLines(g, None, Light, Light, Light);
    case 0x59:
        return boxLines(g, Light, None, Light, Light);
    case 0x5A:
        return boxLines(g, Light, Light, Light, Light);
    case 0x5B:
        return arrow(g, Direction::Right);
    case 0x5C:
        return arrow(g, Direction::Left);
    case 0x5D:
        return arrow(g, Direction::Up);
    case 0x5E:
        return arrow(g, Direction::Down);
    case 0x60:
        return smooth(g, LML, LC, UR);
    case 0x61:
        return smooth(g, LML, LR, UR);
    case 0x62:
        return smooth(g, UML, LC, UR);
    case 0x63:
        return smooth(g, UML, LR, UR);
    case 0x64:
        return smooth(g, UL, LC, UR);
    case 0x65:
        return smooth(g, UL, LR, UR);
    case 0x66:
        return smooth(g, UML, UC, UL);
    case 0x67:
        return smooth(g, UML, UR, UL);
    case 0x68:
        return smooth(g, LML, UC, UL);
    case 0x69:
        return smooth(g, LML, UR, UL);
    case 0x6A:
        return smooth(g, LL, UC, UL);
    case 0x6B:
        return smooth(g, LML, UMR, UL);
    case 0x6C:
        return edgeTriangle(g, Edge::Left, false);
    case 0x6D:
        return edgeTriangle(g, Edge::Upper, false);
    case 0x70:
        return smooth(g, LC, LMR, UL);
    case 0x71:
        return smooth(g, LL, LMR, UL);
    case 0x72:
        return smooth(g, LC, UMR, UL);
    case 0x73:
        return smooth(g, LL, UMR, UL);
    case 0x74:
        return smooth(g, LC, UR, UL);
    case 0x75:
        return smooth(g, LL, UR, UL);
    case 0x76:
        return smooth(g, UC, UMR, UR);
    case 0x77:
        return smooth(g, UL, UMR, UR);
    case 0x78:
        return smooth(g, UC, LMR, UR);
    case 0x79:
        return smooth(g, UL, LMR, UR);
    case 0x7A:
        return smooth(g, UC, LR, UR);
    case 0x7B:
        return smooth(g, UML, LMR, UR);
    case 0x7C:
        return edgeTriangle(g, Edge::Right, false);
    case 0x7D:
        return edgeTriangle(g, Edge::Lower, false);
    case 0x7E:
        return undefinedSign(g); // also stands for G3 0x21-0x3F
    default:
        return GlyphBitmap(g.w, g.h); // unused positions
    }
}

} // namespace

GlyphBitmap mosaicGlyph(int position, int cellWidth, int cellHeight) {
    const Grid g(cellWidth, cellHeight);
    if (position >= 0x20 && position <= 0x3F) // 2 x 3 blocks, bottom right clear
        return sextants(g, position & 0x1F);
    if (position >= 0x60 && position <= 0x7F) // 2 x 3 blocks, bottom right set
        return sextants(g, (position & 0x1F) | 0x20);
    if (position >= 0x40 && position <= 0x5F)
        return g1Column4And5(g, position);
    if (position >= 0x80 && position <= 0xBF)
        return g3(g, position - 0x40);
    return GlyphBitmap(cellWidth, cellHeight);
}

} // namespace fonttool
