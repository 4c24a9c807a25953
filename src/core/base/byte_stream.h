#pragma once
// Little-endian bytes in and out, as the data files hold them. The input never reads beyond
// its buffer: a read past the end gives zeros and puts the input into a lasting error state,
// so a reader can read a whole record and check once at the end.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace domora {

class ByteInput {
public:
    // The input views the bytes: they must outlive it.
    explicit ByteInput(std::string_view bytes) : bytes_(bytes) {}
    explicit ByteInput(std::string&&) = delete;

    std::uint8_t u8() { return static_cast<std::uint8_t>(little(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

    // The next n bytes, or an empty view (and the error state) when fewer remain.
    std::string_view bytes(std::size_t n) {
        if (failed_ || n > remaining()) {
            fail();
            return {};
        }
        const std::string_view out = bytes_.substr(position_, n);
        position_ += n;
        return out;
    }
    // Copies the next size bytes into out (zeros when fewer remain).
    void copyTo(void* out, std::size_t size) {
        const std::string_view b = bytes(size);
        if (b.size() == size)
            std::memcpy(out, b.data(), size);
        else
            std::memset(out, 0, size);
    }

    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }
    bool failed() const { return failed_; }
    void fail() { failed_ = true; }

private:
    std::uint32_t little(std::size_t n) {
        const std::string_view b = bytes(n);
        std::uint32_t v = 0;
        for (std::size_t i = b.size(); i-- > 0;)
            v = (v << 8) | static_cast<std::uint8_t>(b[i]);
        return v;
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

class ByteOutput {
public:
    void u8(std::uint8_t v) { little(v, 1); }
    void u16(std::uint16_t v) { little(v, 2); }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v) { little(v, 4); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void bytes(std::string_view b) { data_.append(b); }
    void copyFrom(const void* in, std::size_t size) {
        data_.append(static_cast<const char*>(in), size);
    }

    const std::string& data() const { return data_; }

private:
    void little(std::uint32_t v, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i, v >>= 8)
            data_.push_back(static_cast<char>(v & 0xFF));
    }

    std::string data_;
};

} // namespace domora
