#pragma once
// The line breaks of the product's message texts. The old texts end a line with "\n\r",
// "\r\n", or a carriage return alone; a message box wants one line feed per break.

#include <string>
#include <string_view>

namespace domora {

// Every "\r\n", "\n\r" and lone "\r" becomes "\n"; line feeds of their own stay.
std::string messageLines(std::string_view text);

} // namespace domora
