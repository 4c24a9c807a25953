#pragma once
// The ring between the link layer and the page decoder. The link layer stores bytes at the
// write index and commits them; the decoder reads from its read index up to the committed end.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zentel {

class PageBuffer {
public:
    static constexpr int kSize = 16000;

    int writeIndex() const { return write_; }
    int committedEnd() const { return committed_; }
    int readIndex() const { return read_; }

    // Link-layer side.
    void place(std::uint8_t b) { bytes_[write_] = b; } // at the write index, not advancing
    void advanceWrite() { write_ = next(write_, 1); }
    void store(std::uint8_t b) {
        place(b);
        advanceWrite();
    }
    void commit() { committed_ = write_; }
    void dropUncommitted() { write_ = committed_; } // an unfinished block is dropped
    // Bytes that can still be stored before the write index would reach the read index.
    int freeSpace() const { return kSize - 1 - distance(read_, write_); }
    // Stores and commits as much of the bytes as there is room for; returns how many.
    std::size_t append(std::span<const std::uint8_t> bytes);

    // Decoder side.
    int readable() const { return distance(read_, committed_); }
    // The byte `offset` places after the read index; requires offset < readable().
    std::uint8_t peek(int offset) const { return bytes_[next(read_, offset)]; }
    void advanceRead(int count) { read_ = next(read_, count); }

private:
    static int next(int index, int count) {
        const int n = index + count;
        return n >= kSize ? n - kSize : n;
    }
    static int distance(int from, int to) { return to >= from ? to - from : to + kSize - from; }

    std::array<std::uint8_t, kSize> bytes_{};
    int write_ = 0;
    int committed_ = 0;
    int read_ = 0;
};

} // namespace zentel
