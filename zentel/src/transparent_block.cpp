#include "transparent_block.h"

namespace zentel {

void TransparentBlock::append(int value) {
    if (bytes_.size() < static_cast<std::size_t>(kTransparentBlockMax))
        bytes_.push_back(static_cast<std::uint8_t>(value));
    else
        cut_ = true;
}

Step TransparentBlock::finish(TransparentDataSink* sink) {
    if (sink && cut_)
        sink->cutBlock(bytes_);
    else if (sink)
        sink->transparentBlock(bytes_);
    return Step::Finished;
}

Step TransparentBlock::step(ByteInput& in, TransparentDataSink* sink) {
    constexpr std::uint8_t kUs = 0x1F;
    const std::uint8_t b = in.at(0);
    if (coding_ == TransparentCoding::EightBit) {
        // Up to a single US, which starts the next element; US US is a data byte.
        if (b == kUs) {
            if (!in.has(2))
                return Step::NeedMore;
            if (in.at(1) != kUs)
                return finish(sink);
            in.consume(2);
        } else {
            in.consume(1);
        }
        append(b);
        return Step::Done;
    }
    // Six bits per byte: a prefix carries the top two bits of the up to three data bytes
    // that follow it.
    switch (expect_) {
    case Expect::Prefix:
        if (b < 0x40)
            return finish(sink);
        prefix_ = b;
        expect_ = Expect::First;
        break;
    case Expect::First: // always taken
        append((prefix_ & 0x30) << 2 | (b & 0x3F));
        expect_ = Expect::Second;
        break;
    case Expect::Second:
        if (b < 0x40)
            return finish(sink);
        append((prefix_ & 0x0C) << 4 | (b & 0x3F));
        expect_ = Expect::Third;
        break;
    case Expect::Third:
        if (b < 0x40)
            return finish(sink);
        append((prefix_ & 0x03) << 6 | (b & 0x3F));
        expect_ = Expect::Prefix;
        break;
    }
    in.consume(1);
    return Step::Done;
}

Step transparentData(ByteInput& in, TransparentCoding& coding,
                     std::optional<TransparentBlock>& block) {
    if (!in.has(3))
        return Step::NeedMore;
    const std::uint8_t kind = in.at(2);
    if (kind == 0x27) {
        // 0x27, four bytes read over, then the coding: 'A' 8-bit, 'B' 6-bit.
        if (!in.has(8))
            return Step::NeedMore;
        const std::uint8_t choice = in.at(7);
        in.consume(8);
        if (choice == 'A')
            coding = TransparentCoding::EightBit;
        else if (choice == 'B')
            coding = TransparentCoding::SixBit;
        return Step::Done;
    }
    if (kind == 0x33) {
        in.consume(3);
        return Step::Done;
    }
    if (kind >= 0x41 && kind <= 0x5F) {
        in.consume(3);
        block.emplace(coding);
        return Step::Done;
    }
    in.consume(2);
    return Step::Done;
}

} // namespace zentel
