#include "core/forms/control_declaration.h"

namespace domora {

namespace {

std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace

std::pair<std::string_view, std::string_view> splitColumns(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    if (start >= 2)
        return {{}, trimmed(text)};
    const std::size_t gap = text.find("  ", start);
    if (gap == std::string_view::npos)
        return {trimmed(text), {}};
    return {trimmed(text.substr(0, gap)), trimmed(text.substr(gap))};
}

} // namespace domora
