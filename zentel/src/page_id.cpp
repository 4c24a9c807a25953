#include "zentel/page_id.h"

#include <algorithm>

namespace zentel {

std::string pageId(const ScreenModel& screen) {
    std::string id;
    for (int column = kColumns; column >= 1; --column) {
        const std::uint8_t c = screen.chars(column, 1).code;
        const bool text = screen.effective(CellByte::SetMode, column, 1) == set_mode::kText;
        if (!text || !((c >= '0' && c <= '9') || c == 'F' || c == 'L'))
            break;
        id += static_cast<char>(c);
    }
    std::reverse(id.begin(), id.end());
    return id;
}

} // namespace zentel
