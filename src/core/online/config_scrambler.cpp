#include "core/online/config_scrambler.h"

#include <cstdint>

namespace domora {
namespace {

std::uint8_t rotateLeft8(std::uint8_t value, unsigned shift) {
    shift %= 8;
    if (shift == 0)
        return value;
    return static_cast<std::uint8_t>((value << shift) | (value >> (8 - shift)));
}

} // namespace

void ConfigScrambler::prepareKey(std::string_view phrase) {
    key_.assign(phrase);
    position_ = 0;
    if (key_.empty())
        return;
    while (key_.size() <= 112)
        key_ += key_;
    // Counted from 1, every eighth key byte becomes 0 and leaves its text byte unchanged.
    for (std::size_t i = 0; i < key_.size(); ++i) {
        const auto k = static_cast<std::uint8_t>(key_[i]);
        key_[i] = static_cast<char>(rotateLeft8(k, static_cast<unsigned>((i + 1) % 8)) ^ k);
    }
}

void ConfigScrambler::apply(std::span<char> text) {
    if (key_.empty())
        return;
    for (char& c : text) {
        c = static_cast<char>(c ^ key_[position_]);
        position_ = (position_ + 1) % key_.size();
    }
}

} // namespace domora
