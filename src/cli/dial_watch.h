#pragma once
// The pace of the printed screens of `btx connect`: a stream of garbage must not flood
// standard output. The time-outs of the dial are zentel's DialWatch.

#include <cstdint>

#include "zentel/dial_watch.h"

namespace domora::cli {

using zentel::ConnectLimits;
using zentel::DialWatch;

// At most one screen per interval; a screen asked for within it is printed when it ends, or at
// once when the session is about to ask for input.
class ScreenPacer {
public:
    static constexpr std::int64_t kIntervalMs = 250;

    void wanted() { pending_ = true; }
    // Whether to print now; `force` when the next request is read right after.
    bool due(std::int64_t now, bool force = false);

private:
    bool pending_ = false;
    bool printed_ = false;
    std::int64_t last_ = 0;
};

} // namespace domora::cli
