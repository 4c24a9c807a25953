#pragma once
// A small script notation for decoder tests.
//
// Bytes: space-separated tokens, each a two-digit hex byte ("9b"), a control name ("ESC",
// "US", "APD", ...) or text in single quotes ('Hallo Welt').
//
// Expectations: items separated by ';', each "cursor C,R", "visible C,R",
// "mode serial" or "mode parallel", or
// "COLS,ROWS: field=value ..." where COLS and ROWS are a number or a range "5-40", the
// fields are those of the effective cell (char, diacritic, setMode, size, flashMode,
// flashRate, lining, protect, polarity, conceal, rowBg, charBg, fg) and a value is a
// number or a quoted character ('A').

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zentel/page_decoder.h"

namespace zentel::testing {

inline std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

inline int number(std::string_view s) {
    s = trim(s);
    int value = 0;
    int base = 10;
    if (s.starts_with("0x")) {
        s.remove_prefix(2);
        base = 16;
    }
    if (s.size() == 3 && s.front() == '\'' && s.back() == '\'')
        return static_cast<unsigned char>(s[1]);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (error != std::errc{} || end != s.data() + s.size())
        ADD_FAILURE() << "not a number: \"" << s << "\"";
    return value;
}

inline std::vector<std::uint8_t> cept(std::string_view script) {
    static const std::map<std::string_view, std::uint8_t> names{
        {"NUL", 0x00}, {"APB", 0x08}, {"APF", 0x09}, {"APD", 0x0A}, {"APU", 0x0B},
        {"CS", 0x0C},  {"APR", 0x0D}, {"LS1", 0x0E}, {"LS0", 0x0F}, {"CON", 0x11},
        {"REP", 0x12}, {"COF", 0x14}, {"CAN", 0x18}, {"SS2", 0x19}, {"DCT", 0x1A},
        {"ESC", 0x1B}, {"SS3", 0x1D}, {"APH", 0x1E}, {"US", 0x1F},  {"CSI", 0x9B},
    };
    std::vector<std::uint8_t> bytes;
    std::size_t i = 0;
    while (i < script.size()) {
        if (script[i] == ' ') {
            ++i;
        } else if (script[i] == '\'') {
            const std::size_t end = script.find('\'', i + 1);
            if (end == std::string_view::npos) {
                ADD_FAILURE() << "unterminated text in: " << script;
                break;
            }
            for (std::size_t k = i + 1; k < end; ++k)
                bytes.push_back(static_cast<std::uint8_t>(script[k]));
            i = end + 1;
        } else {
            std::size_t end = script.find(' ', i);
            if (end == std::string_view::npos)
                end = script.size();
            const std::string_view token = script.substr(i, end - i);
            if (const auto it = names.find(token); it != names.end())
                bytes.push_back(it->second);
            else
                bytes.push_back(static_cast<std::uint8_t>(number("0x" + std::string(token))));
            i = end;
        }
    }
    return bytes;
}

// One terminal: the presentation, its page buffer and the decoder over them.
struct Terminal {
    std::unique_ptr<Presentation> p = std::make_unique<Presentation>();
    std::unique_ptr<PageBuffer> page = std::make_unique<PageBuffer>();
    PageDecoder decoder{*p, *page};

    DecodePass push(std::span<const std::uint8_t> bytes) {
        return decodeBytes(decoder, *page, bytes);
    }
    DecodePass push(std::string_view script) { return push(cept(script)); }
    // One byte per pass, as if every byte came in its own block.
    void pushBytewise(std::span<const std::uint8_t> bytes) {
        for (std::uint8_t b : bytes)
            push(std::span<const std::uint8_t>(&b, 1));
    }
};

inline int cellField(const CellView& c, std::string_view field) {
    static const std::map<std::string_view, std::uint8_t CellView::*> fields{
        {"char", &CellView::code},           {"diacritic", &CellView::diacritic},
        {"setMode", &CellView::setMode},     {"size", &CellView::size},
        {"flashMode", &CellView::flashMode}, {"flashRate", &CellView::flashRate},
        {"lining", &CellView::lining},       {"protect", &CellView::protect},
        {"polarity", &CellView::polarity},   {"conceal", &CellView::conceal},
        {"rowBg", &CellView::rowBackground}, {"charBg", &CellView::charBackground},
        {"fg", &CellView::foreground},
    };
    const auto it = fields.find(field);
    if (it == fields.end()) {
        ADD_FAILURE() << "unknown field " << field;
        return -1;
    }
    return c.*(it->second);
}

inline std::pair<int, int> range(std::string_view s) {
    const std::size_t dash = s.find('-');
    if (dash == std::string_view::npos)
        return {number(s), number(s)};
    return {number(s.substr(0, dash)), number(s.substr(dash + 1))};
}

inline Position position(std::string_view s) {
    const std::size_t comma = s.find(',');
    return Position{number(s.substr(0, comma)), number(s.substr(comma + 1))};
}

inline std::vector<std::string_view> split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t end = s.find(separator, start);
        if (end == std::string_view::npos)
            end = s.size();
        if (const auto part = trim(s.substr(start, end - start)); !part.empty())
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

inline void expectScreen(const Presentation& p, std::string_view expectations) {
    for (std::string_view item : split(expectations, ';')) {
        SCOPED_TRACE(std::string(item));
        if (item.starts_with("cursor ")) {
            EXPECT_EQ(p.state.cursor, position(item.substr(7)));
            continue;
        }
        if (item.starts_with("mode ")) {
            const auto mode =
                item.substr(5) == "parallel" ? AttributeMode::Parallel : AttributeMode::Serial;
            EXPECT_EQ(p.state.mode, mode);
            continue;
        }
        if (item.starts_with("visible ")) {
            EXPECT_EQ(p.state.visibleCursor, position(item.substr(8)));
            continue;
        }
        const std::size_t colon = item.find(':');
        const std::string_view where = item.substr(0, colon);
        const std::size_t comma = where.find(',');
        const auto [firstColumn, lastColumn] = range(trim(where.substr(0, comma)));
        const auto [firstRow, lastRow] = range(trim(where.substr(comma + 1)));
        for (std::string_view check : split(item.substr(colon + 1), ' ')) {
            const std::size_t equals = check.find('=');
            const std::string_view field = check.substr(0, equals);
            const int expected = number(check.substr(equals + 1));
            for (int row = firstRow; row <= lastRow; ++row)
                for (int column = firstColumn; column <= lastColumn; ++column)
                    EXPECT_EQ(cellField(p.screen.effectiveCell(column, row), field), expected)
                        << field << " at column " << column << ", row " << row;
        }
    }
}

} // namespace zentel::testing

namespace zentel {
inline void PrintTo(const Position& p, std::ostream* os) {
    *os << p.column << "," << p.row;
}
} // namespace zentel
