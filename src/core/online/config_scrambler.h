#pragma once
// The XOR scrambling of the secret fields of "ReZ.cfg". Scrambling and unscrambling are
// the same operation; the key position runs on from one text to the next until a new key
// is prepared, so texts must be handled in the file's order.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace domora {

class ConfigScrambler {
public:
    // An empty phrase gives an empty key, which leaves texts unchanged.
    void prepareKey(std::string_view phrase);
    void apply(std::span<char> text);

private:
    std::string key_;
    std::size_t position_ = 0; // 0-based index into key_
};

} // namespace domora
