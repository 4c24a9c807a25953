// The main dispatch of the page decoder: C0 codes, C1 attributes, ESC, CSI and US sequences
// and characters.

#include "zentel/page_decoder.h"

#include <optional>

#include "byte_input.h"
#include "colour_definition.h"
#include "drcs_definition.h"
#include "sequence_step.h"
#include "terminal_ops.h"
#include "transparent_block.h"

namespace zentel {

struct PageDecoder::Sequences {
    HeldBytes held;
    // At most one long sequence is open at a time.
    std::optional<DrcsTransfer> drcs;
    std::optional<ColourTransfer> colours;
    std::optional<TransparentBlock> block;
    TransparentCoding coding = TransparentCoding::SixBit; // kept for the library's life
    DecodePass pass;

    bool open() const { return drcs || colours || block; }
    void close() {
        drcs.reset();
        colours.reset();
        block.reset();
    }
};

namespace {

using namespace ops;

struct Dispatch {
    Presentation& p;
    ByteInput& in;
    PageDecoder::Sequences& seq;

    TerminalState& s() { return p.state; }
    bool serial() { return p.state.mode == AttributeMode::Serial; }
    void restoreGl() {
        if (s().savedGl != kNone)
            s().gl = s().savedGl;
    }

    Step element();
    Step control(std::uint8_t b);
    Step c1(std::uint8_t b);
    Step csi();
    Step escape();
    Step unitSeparator();
    Step reset();
    void repeat(int count);
    void flag(CellByte which, std::uint8_t value);
    void fullReset(std::uint8_t kind);
    void serviceBreak(int row);
    void endServiceBreak();
    void fullRowAttribute(std::uint8_t x);
    void fullScreenAttribute(std::uint8_t x);
};

Step Dispatch::element() {
    const std::uint8_t b = in.at(0);
    if ((b >= 0x20 && b <= 0x7F) || b >= 0xA0) {
        in.consume(1);
        writeCharacter(p, b);
        return Step::Done;
    }
    return b >= 0x80 ? c1(b) : control(b);
}

Step Dispatch::control(std::uint8_t b) {
    switch (b) {
    case 0x12: // REP n
        if (!in.has(2))
            return Step::NeedMore;
        repeat(in.at(1) & 0x3F);
        in.consume(2);
        return Step::Done;
    case 0x1B:
        return escape();
    case 0x1F:
        return unitSeparator();
    default:
        break;
    }
    in.consume(1);
    switch (b) {
    case 0x00:
    case 0x1C:
        break;
    case 0x08: // APB
        moveLeft(p);
        break;
    case 0x09: // APF
        moveRight(p);
        break;
    case 0x0A: // APD
        moveDown(p);
        renderCheck(p);
        break;
    case 0x0B: // APU
        moveUp(p);
        renderCheck(p);
        break;
    case 0x0C: // CS
        clearScreen(p);
        break;
    case 0x0D: // APR
        moveTo(p, Position{s().window.left, s().cursor.row});
        break;
    case 0x0E: // LS1
        s().gl = 1;
        break;
    case 0x0F: // LS0
        s().gl = 0;
        break;
    case 0x11: // CON
        setVisibleCursor(p, s().cursor);
        drawNow(p);
        break;
    case 0x14: // COF
        setVisibleCursor(p, Position{});
        drawNow(p);
        break;
    case 0x18: // CAN
        cancelRow(p);
        break;
    case 0x19: // SS2; the later single shift wins
        s().ss2 = true;
        s().ss3 = false;
        break;
    case 0x1A: // DCT: the centre waits for input
        seq.pass.promptSeen = true;
        break;
    case 0x1D: // SS3
        s().ss3 = true;
        s().ss2 = false;
        break;
    case 0x1E: // APH
        moveTo(p, Position{s().window.left, s().window.top});
        resetParallel(p);
        renderCheck(p);
        break;
    default: // a C0 code this profile does not use
        writeCharacter(p, b);
        break;
    }
    return Step::Done;
}

void Dispatch::repeat(int count) {
    TerminalState& st = s();
    const int last = st.lastChar;
    if (last == kNone)
        return;
    const bool ss2 = st.lastSs2;
    const bool ss3 = st.lastSs3;
    for (int i = 0; i < count; ++i) {
        st.ss2 = ss2;
        st.ss3 = ss3;
        writeCharacter(p, last);
    }
    st.lastChar = kNone;
}

// A flag attribute at the cursor; in serial mode the cursor then moves on.
void Dispatch::flag(CellByte which, std::uint8_t value) {
    writeAtCursor(p, which, value);
    if (serial())
        moveRight(p);
}

Step Dispatch::c1(std::uint8_t b) {
    if (b == 0x9B)
        return csi();
    in.consume(1);
    ParallelAttributes& par = s().parallel;
    const bool ser = serial();
    if (b <= 0x87) { // alphanumeric colours
        const std::uint8_t colour = s().colourNumber(b);
        if (ser) {
            writeAtCursor(p, CellByte::Foreground, colour);
            restoreGl();
            moveRight(p);
        } else {
            par.foreground = colour;
        }
        return Step::Done;
    }
    if (b >= 0x90 && b <= 0x97) { // mosaic colours
        const std::uint8_t colour = s().colourNumber(b);
        if (ser) {
            // Saving the mosaic entry itself would leave later text in mosaics.
            if (s().gl != kSerialMosaicEntry)
                s().savedGl = s().gl;
            s().gl = kSerialMosaicEntry;
            writeAtCursor(p, CellByte::Foreground, colour);
            moveRight(p);
        } else {
            par.background = colour;
        }
        renderCheck(p);
        return Step::Done;
    }
    switch (b) {
    case 0x88: // FSH
    case 0x89: // STD
        flag(CellByte::FlashMode, b == 0x88 ? 1 : 0);
        break;
    case 0x8A:
    case 0x8B:
        if (ser)
            moveRight(p);
        break;
    case 0x8C:
    case 0x8D:
    case 0x8E:
    case 0x8F:
        if (ser) {
            writeAtCursor(p, CellByte::Size, static_cast<std::uint8_t>(b - 0x8C));
            moveRight(p);
        } else {
            par.size = static_cast<std::uint8_t>(b - 0x8C);
        }
        break;
    case 0x98: // CDY
        if (ser)
            flag(CellByte::Conceal, 0);
        else
            par.conceal = 0;
        break;
    case 0x99: // SPL
    case 0x9A: // STL
        if (ser)
            flag(CellByte::Lining, b == 0x99 ? 1 : 0);
        else
            par.lining = b == 0x99 ? 1 : 0;
        break;
    case 0x9C:
        if (ser) {
            writeAtCursor(p, CellByte::CharBackground, s().colourNumber(0));
            moveRight(p);
        } else {
            par.polarity = 1;
        }
        break;
    case 0x9D:
        if (ser) {
            const Position c = s().cursor;
            if (ScreenModel::onScreen(c.column, c.row))
                writeAtCursor(p, CellByte::CharBackground,
                              p.screen.effective(CellByte::Foreground, c.column, c.row));
            moveRight(p);
        } else {
            par.polarity = 0;
        }
        break;
    case 0x9E:
        if (!ser)
            par.background = kTransparent;
        break;
    default: // 0x9F
        if (ser)
            moveRight(p);
        else
            par.conceal = 1;
        break;
    }
    return Step::Done;
}

Step Dispatch::csi() {
    if (!in.has(2))
        return Step::NeedMore;
    const std::uint8_t parameter = in.at(1);
    if (parameter == 0x42) { // concealment off
        in.consume(2);
        if (serial())
            flag(CellByte::Conceal, 1);
        else
            s().parallel.conceal = 1;
        return Step::Done;
    }
    if (!in.has(3))
        return Step::NeedMore;
    const std::uint8_t final = in.at(2);
    in.consume(3);
    if (final == 0x41) {
        if (parameter == 0x30 || parameter == 0x31)
            flag(CellByte::FlashMode, static_cast<std::uint8_t>(parameter - 0x30 + 2));
        else if (parameter >= 0x32 && parameter <= 0x34)
            flag(CellByte::FlashRate, 2);
        else if (parameter == 0x35 || parameter == 0x36)
            flag(CellByte::FlashRate, static_cast<std::uint8_t>(parameter - 0x30));
    } else if (final == 0x40 && parameter >= 0x30 && parameter <= 0x33) {
        s().colourTable = parameter & 3;
    } else if (parameter == 0x31 && (final == 0x50 || final == 0x51)) {
        writeFullRow(p, CellByte::Protect, static_cast<std::uint8_t>(final - 0x50), s().cursor.row);
    }
    return Step::Done;
}

Step Dispatch::escape() {
    if (!in.has(2))
        return Step::NeedMore;
    const std::uint8_t x = in.at(1);
    switch (x) {
    case 0x22: { // serial or parallel mode
        if (!in.has(3))
            return Step::NeedMore;
        const std::uint8_t y = in.at(2);
        if (y != 0x40 && y != 0x41) {
            in.consume(2);
            return Step::Done;
        }
        in.consume(3);
        if (y == 0x40) {
            s().mode = AttributeMode::Serial;
            resetParallel(p);
        } else {
            s().mode = AttributeMode::Parallel;
            restoreGl();
        }
        return Step::Done;
    }
    case 0x23: { // full-screen and full-row attributes
        if (!in.has(3))
            return Step::NeedMore;
        const std::uint8_t y = in.at(2);
        if (y != 0x20 && y != 0x21) {
            in.consume(2);
            return Step::Done;
        }
        if (!in.has(4))
            return Step::NeedMore;
        const std::uint8_t z = in.at(3);
        in.consume(4);
        if (y == 0x20)
            fullScreenAttribute(z);
        else
            fullRowAttribute(z);
        return Step::Done;
    }
    case 0x28:
    case 0x29:
    case 0x2A:
    case 0x2B: { // designation into G0-G3
        if (!in.has(3))
            return Step::NeedMore;
        const int set = x - 0x28;
        const std::uint8_t f = in.at(2);
        if (f == 0x20) {
            if (!in.has(4))
                return Step::NeedMore;
            const bool drcs = in.at(3) == 0x40;
            in.consume(4);
            if (drcs)
                s().drcsSets = static_cast<std::uint8_t>(s().drcsSets | 1 << set);
            return Step::Done;
        }
        in.consume(3);
        int mode = -1;
        switch (f) {
        case 0x40:
            mode = set_mode::kText;
            break;
        case 0x62:
            mode = set_mode::kSupplementary;
            break;
        case 0x63:
            mode = set_mode::kMosaic;
            break;
        case 0x64:
            mode = set_mode::kSmoothMosaic;
            break;
        default:
            break;
        }
        if (mode >= 0) {
            s().designation[set] = static_cast<std::uint8_t>(mode);
            s().drcsSets = static_cast<std::uint8_t>(s().drcsSets & ~(1 << set));
        }
        return Step::Done;
    }
    case 0x6E: // LS2
        s().gl = 2;
        break;
    case 0x6F: // LS3
        s().gl = 3;
        break;
    case 0x7C: // LS3R
        s().gr = 3;
        break;
    case 0x7D: // LS2R
        s().gr = 2;
        break;
    case 0x7E: // LS1R
        s().gr = 1;
        break;
    default:
        break;
    }
    in.consume(2);
    return Step::Done;
}

void Dispatch::fullScreenAttribute(std::uint8_t x) {
    if (x < 0x50 || x > 0x57)
        return;
    const std::uint8_t colour = s().colourNumber(x);
    s().fullScreenColour = colour;
    for (int row = 1; row <= kRows; ++row)
        writeFullRow(p, CellByte::RowBackground, colour, row);
    p.screen.markAllDirty();
}

void Dispatch::fullRowAttribute(std::uint8_t x) {
    const int row = s().cursor.row;
    auto set = [&](CellByte which, int value) {
        writeFullRow(p, which, static_cast<std::uint8_t>(value), row);
    };
    if (x >= 0x40 && x <= 0x47)
        set(CellByte::Foreground, s().colourNumber(x));
    else if (x >= 0x4C && x <= 0x4F)
        set(CellByte::Size, x & 3);
    else if (x >= 0x50 && x <= 0x57)
        set(CellByte::RowBackground, s().colourNumber(x));
    else if (x == 0x58 || x == 0x5F)
        set(CellByte::Conceal, x == 0x58 ? 0 : 1);
    else if (x == 0x59 || x == 0x5A)
        set(CellByte::Lining, x == 0x59 ? 1 : 0);
    else if (x == 0x5C || x == 0x5D)
        set(CellByte::Polarity, x == 0x5C ? 1 : 0);
}

Step Dispatch::unitSeparator() {
    if (!in.has(2))
        return Step::NeedMore;
    const std::uint8_t y = in.at(1);
    if (y > 0x40) { // active position addressing
        if (!in.has(3))
            return Step::NeedMore;
        const int row = y - 0x40;
        const int column = in.at(2) - 0x40;
        in.consume(3);
        if (ScreenModel::onScreen(column, row))
            moveTo(p, Position{column, row});
        resetParallel(p);
        return Step::Done;
    }
    switch (y) {
    case 0x2D: { // define format
        if (!in.has(3))
            return Step::NeedMore;
        DisplayWindow window;
        int n = 2;
        if (in.at(n) == 0x41 || in.at(n) == 0x42) {
            window.height = in.at(n) == 0x42 ? 20 : kRows;
            ++n;
            if (!in.has(n + 1))
                return Step::NeedMore;
        }
        if (in.at(n) == 0x70 || in.at(n) == 0x71) {
            window.wrap = in.at(n) == 0x70;
            ++n;
        }
        in.consume(n);
        s().window = window;
        return Step::Done;
    }
    case 0x2F:
        return reset();
    case 0x23:
        return drcsDefinition(in, p, seq.drcs);
    case 0x26:
        return colourDefinition(in, p, seq.colours);
    case 0x3E:
        return transparentData(in, seq.coding, seq.block);
    default:
        in.consume(1);
        return Step::Done;
    }
}

Step Dispatch::reset() {
    if (!in.has(3))
        return Step::NeedMore;
    const std::uint8_t kind = in.at(2);
    if (kind == 0x40) {
        if (!in.has(4))
            return Step::NeedMore;
        const int row = in.at(3) & 0x3F;
        in.consume(4);
        serviceBreak(row);
        return Step::Done;
    }
    in.consume(3);
    switch (kind) {
    case 0x41:
    case 0x42:
    case 0x43:
    case 0x44:
        fullReset(kind);
        break;
    case 0x4F:
        endServiceBreak();
        break;
    default:
        break;
    }
    return Step::Done;
}

// US 0x2F 0x41-0x44: 0x41 and 0x42 also clear the screen and reset the window and the
// full-screen colour; 0x41 and 0x43 end in serial mode, 0x42 and 0x44 in parallel mode.
void Dispatch::fullReset(std::uint8_t kind) {
    TerminalState& st = s();
    resetSets(p);
    st.colourTable = 0;
    resetParallel(p);
    if (kind == 0x41 || kind == 0x42) {
        st.window = DisplayWindow{};
        st.fullScreenColour = 0;
        clearCells(p, true);
    }
    setVisibleCursor(p, Position{});
    st.mode = kind == 0x41 || kind == 0x43 ? AttributeMode::Serial : AttributeMode::Parallel;
    // Clears the connection's prompt flag, but the pass still saw the DCT: centres end every
    // page with DCT and a reset.
    seq.pass.promptCleared = true;
}

void Dispatch::serviceBreak(int row) {
    TerminalState& st = s();
    st.saved = ServiceBreakSave{
        st.cursor, st.mode, st.colourTable, st.parallel.foreground, st.parallel.background,
        st.gl,     st.gr,   st.drcsSets};
    st.serviceBreak = true;
    moveTo(p, Position{1, row});
    st.mode = AttributeMode::Serial;
    resetParallel(p);
    st.drcsSets = 0;
    st.colourTable = 0;
}

void Dispatch::endServiceBreak() {
    TerminalState& st = s();
    if (!st.serviceBreak)
        return;
    const ServiceBreakSave& saved = st.saved;
    st.mode = saved.mode;
    st.colourTable = saved.colourTable;
    st.parallel.foreground = saved.foreground;
    st.parallel.background = saved.background;
    st.gl = saved.gl;
    st.gr = saved.gr;
    st.drcsSets = saved.drcsSets;
    st.serviceBreak = false;
    moveTo(p, saved.cursor);
}

} // namespace

PageDecoder::PageDecoder(Presentation& presentation, PageBuffer& page)
    : p_(presentation), page_(page), sequences_(std::make_unique<Sequences>()) {}

PageDecoder::~PageDecoder() = default;

DecodePass PageDecoder::decode() {
    Sequences& seq = *sequences_;
    seq.pass = DecodePass{};
    ByteInput in(page_, seq.held);
    Dispatch dispatch{p_, in, seq};
    while (in.has(1)) {
        Step step;
        if (seq.drcs)
            step = seq.drcs->step(in, p_);
        else if (seq.colours)
            step = seq.colours->step(in, p_);
        else if (seq.block)
            step = seq.block->step(in, sink_);
        else
            step = dispatch.element();
        if (step == Step::NeedMore) {
            in.holdRest();
            break;
        }
        if (step == Step::Finished)
            seq.close();
    }
    return seq.pass;
}

bool PageDecoder::waiting() const {
    return sequences_->held.count > 0 || sequences_->open();
}

void PageDecoder::endWaitingSequence() {
    sequences_->held = HeldBytes{};
    sequences_->close();
}

TransparentCoding PageDecoder::transparentCoding() const {
    return sequences_->coding;
}

} // namespace zentel

namespace zentel {

DecodePass decodeBytes(PageDecoder& decoder, PageBuffer& page,
                       std::span<const std::uint8_t> bytes) {
    DecodePass total;
    do {
        const std::size_t taken = page.append(bytes);
        bytes = bytes.subspan(taken);
        const DecodePass pass = decoder.decode();
        total.promptCleared = total.promptCleared || pass.promptCleared;
        total.promptSeen = total.promptSeen || pass.promptSeen;
    } while (!bytes.empty());
    return total;
}

} // namespace zentel
