#include "cli/dial_watch.h"

namespace domora::cli {

bool ScreenPacer::due(std::int64_t now, bool force) {
    if (!pending_ || (!force && printed_ && now - last_ < kIntervalMs))
        return false;
    pending_ = false;
    printed_ = true;
    last_ = now;
    return true;
}

} // namespace domora::cli
