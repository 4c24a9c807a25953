#pragma once
// Line breaking of message texts: only at blanks, so that a word or a value
// ("localhost:20000", "1.234,56") is never split over two lines.

#include <functional>
#include <string>
#include <string_view>

namespace domora {

// The text with each of its lines ("\n") filled with whole words up to `maxWidth`, as
// measured by `widthOf`; the blank where a line is broken becomes "\n" (so the text comes
// back with "\n" read as a blank). A word wider than `maxWidth` stands alone on its line,
// whole.
std::string wrapAtBlanks(std::string_view text, int maxWidth,
                         const std::function<int(std::string_view)>& widthOf);

} // namespace domora
