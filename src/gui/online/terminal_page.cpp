/*
 * Lets the page commands use the open terminal: crops its image to the page and exchanges text
 * with the library as strings led by a length byte.
 */
#include "gui/online/terminal_page.h"

#include <algorithm>
#include <cstring>

#include "gui/online/terminal_window.h"

namespace domora::gui {

QImage TerminalWindowPage::pageImage() const {
    const QImage& client = terminal_.image();
    std::int16_t left = 0;
    std::int16_t top = 0;
    if (terminal_.entries().margins)
        terminal_.entries().margins(&left, &top);
    // The margin counts on both sides: a width of 500 with left 10 leaves 480.
    const int w = client.width() - 2 * left;
    const int h = client.height() - 2 * top;
    if (w <= 0 || h <= 0)
        return {};
    return client.copy(left, top, w, h);
}

void TerminalWindowPage::send(const std::string& bytes) {
    if (!terminal_.entries().stringOut)
        return;
    unsigned char text[256];
    // The length must fit one byte, so at most 255 bytes go out: of 300, the last 45 are dropped.
    const std::size_t n = std::min<std::size_t>(bytes.size(), 255);
    text[0] = static_cast<unsigned char>(n);
    std::memcpy(text + 1, bytes.data(), n);
    terminal_.entries().stringOut(text);
}

std::string TerminalWindowPage::filteredText(int column, int row, int count, int reserved,
                                             int replacements) const {
    if (!terminal_.entries().stringFromScreenFilter)
        return {};
    const unsigned char* text =
        terminal_.entries().stringFromScreenFilter(column, row, count, reserved, replacements);
    if (!text)
        return {};
    return std::string(reinterpret_cast<const char*>(text) + 1, text[0]);
}

} // namespace domora::gui
