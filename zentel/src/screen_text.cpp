#include "zentel/screen_text.h"

namespace zentel {
namespace {

constexpr char kInitiator = 0x13;
constexpr char kTerminator = 0x1C;

bool holds(const ScreenModel& screen, int column, int row, char c) {
    return ScreenModel::onScreen(column, row) && screen.chars(column, row).code == c;
}

bool isTextDigit(const ScreenModel& screen, int column, int row) {
    if (!ScreenModel::onScreen(column, row))
        return false;
    const std::uint8_t code = screen.chars(column, row).code;
    return code >= '0' && code <= '9' && screen.attributes(column, row).setMode == set_mode::kText;
}

// A, O, U, a, o, u with the diaeresis (accent 8 or 9) as Windows-1252 umlauts.
char withDiacritic(std::uint8_t code, std::uint8_t diacritic) {
    if (diacritic == 8 || diacritic == 9) {
        switch (code) {
        case 'A':
            return '\xC4';
        case 'O':
            return '\xD6';
        case 'U':
            return '\xDC';
        case 'a':
            return '\xE4';
        case 'o':
            return '\xF6';
        case 'u':
            return '\xFC';
        default:
            break;
        }
    }
    return static_cast<char>(code);
}

} // namespace

std::string stringAt(const ScreenModel& screen, int column, int row) {
    if (!ScreenModel::onScreen(column, row))
        return {};
    if ((holds(screen, column, row, '*') && holds(screen, column + 1, row, '#')) ||
        (holds(screen, column - 1, row, '*') && holds(screen, column, row, '#')))
        return {kInitiator, kTerminator};
    if (holds(screen, column, row, '#') &&
        screen.attributes(column, row).setMode == set_mode::kText)
        return {kTerminator};
    if (!isTextDigit(screen, column, row))
        return {};
    int first = column;
    while (isTextDigit(screen, first - 1, row))
        --first;
    int last = column;
    while (isTextDigit(screen, last + 1, row))
        ++last;
    std::string text;
    if (holds(screen, first - 1, row, '*'))
        text += kInitiator;
    for (int c = first; c <= last; ++c)
        text += static_cast<char>(screen.chars(c, row).code);
    if (holds(screen, last + 1, row, '#'))
        text += kTerminator;
    return text.substr(0, kColumns);
}

std::string stringFromScreenFilter(const ScreenModel& screen, const DrcsTable& drcs, int column,
                                   int row, int count, std::uint16_t replacements) {
    if (!ScreenModel::onScreen(column, row) || count < 1 || count > kColumns)
        return {};
    const int last = column + count - 1;
    if (!ScreenModel::onScreen(last, row))
        return {};
    const char drcsReplacement = static_cast<char>(replacements >> 8);
    const char otherReplacement = static_cast<char>(replacements & 0xFF);
    std::string text;
    for (int c = column; c <= last; ++c) {
        const CharCell cell = screen.chars(c, row);
        const std::uint8_t mode = screen.attributes(c, row).setMode;
        if (mode == set_mode::kDrcs && drcs.defined(cell.code))
            text += drcsReplacement;
        else if (mode == set_mode::kText ||
                 (mode == set_mode::kSerialMosaic && cell.code >= 0x41 && cell.code <= 0x5F))
            text += withDiacritic(cell.code, cell.diacritic);
        else if (mode == set_mode::kSupplementary && cell.code == 0x7B)
            text += '\xDF';
        else
            text += otherReplacement;
    }
    return text;
}

} // namespace zentel
