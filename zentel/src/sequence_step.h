#pragma once

namespace zentel {

// What reading one element or one piece of a long sequence came to.
enum class Step {
    Done,     // bytes consumed, the sequence (if one is open) goes on
    NeedMore, // nothing consumed: the bytes it needs have not arrived
    Finished, // the open sequence has ended (its last byte is not consumed)
};

} // namespace zentel
