#pragma once
// A layout in fixed logical pixels (the 96-dpi layout of the old screens) shown in a window
// of any size: scaled as a whole by the largest factor that fits both ways, centred. The
// views and the evaluation windows all place their content through this one rule.

namespace domora {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class LogicalScale {
public:
    LogicalScale(int logicalWidth, int logicalHeight)
        : logicalWidth_(logicalWidth), logicalHeight_(logicalHeight) {}

    int logicalWidth() const { return logicalWidth_; }
    int logicalHeight() const { return logicalHeight_; }
    // Fits the content into a window of this size; an empty window or layout keeps the last fit.
    void fit(int windowWidth, int windowHeight);

    // Window pixels per logical pixel.
    double factor() const { return factor_; }
    // Where the logical origin lies in the window.
    double offsetX() const { return offsetX_; }
    double offsetY() const { return offsetY_; }

    // A logical rectangle in window pixels. Each edge is rounded to the nearest pixel (not the
    // size), so rectangles that touch in the layout touch in the window.
    PixelRect map(const PixelRect& logical) const;
    // A font size in logical pixels at this scale; at least 1.
    int pixelSize(int logicalPixels) const;

private:
    int logicalWidth_;
    int logicalHeight_;
    double factor_ = 1;
    double offsetX_ = 0;
    double offsetY_ = 0;
};

} // namespace domora
