#include "core/base/wrap_at_blanks.h"

namespace domora {

namespace {

void wrapLine(std::string_view line, int maxWidth,
              const std::function<int(std::string_view)>& widthOf, std::string& out) {
    // `start` begins the output line being filled; `end` is the end of its last whole word.
    std::size_t start = 0;
    std::size_t end = std::string_view::npos;
    std::size_t pos = 0;
    while (pos <= line.size()) {
        std::size_t blank = line.find(' ', pos);
        if (blank == std::string_view::npos)
            blank = line.size();
        if (blank > pos) { // a word from pos to blank
            if (end != std::string_view::npos &&
                widthOf(line.substr(start, blank - start)) > maxWidth) {
                // The blank before the word becomes the break; blanks before it stay.
                out.append(line.substr(start, pos - 1 - start));
                out.push_back('\n');
                start = pos;
            }
            end = blank;
        }
        pos = blank + 1;
    }
    out.append(line.substr(start));
}

} // namespace

std::string wrapAtBlanks(std::string_view text, int maxWidth,
                         const std::function<int(std::string_view)>& widthOf) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', pos);
        wrapLine(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos),
                 maxWidth, widthOf, out);
        if (nl == std::string_view::npos)
            return out;
        out.push_back('\n');
        pos = nl + 1;
    }
}

} // namespace domora
