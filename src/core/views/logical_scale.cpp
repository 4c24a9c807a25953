#include "core/views/logical_scale.h"

#include <algorithm>
#include <cmath>

#include "core/base/rounding.h"

namespace domora {

void LogicalScale::fit(int windowWidth, int windowHeight) {
    if (logicalWidth_ <= 0 || logicalHeight_ <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return;
    factor_ = std::min(double(windowWidth) / logicalWidth_, double(windowHeight) / logicalHeight_);
    offsetX_ = (windowWidth - logicalWidth_ * factor_) / 2;
    offsetY_ = (windowHeight - logicalHeight_ * factor_) / 2;
}

PixelRect LogicalScale::map(const PixelRect& logical) const {
    const auto edge = [this](double origin, int at) { return toInt32HalfAway(origin + at * factor_); };
    const int left = edge(offsetX_, logical.x);
    const int top = edge(offsetY_, logical.y);
    const int right = edge(offsetX_, logical.x + logical.width);
    const int bottom = edge(offsetY_, logical.y + logical.height);
    return {left, top, right - left, bottom - top};
}

int LogicalScale::pixelSize(int logicalPixels) const {
    return std::max(1, toInt32HalfAway(logicalPixels * factor_));
}

} // namespace domora
