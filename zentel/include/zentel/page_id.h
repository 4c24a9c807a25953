#pragma once
// The page number the centre shows at the right end of row 1 ("L110", "25a" gives "").

#include <string>

#include "zentel/screen_model.h"

namespace zentel {

// The longest run of digits, "F" and "L" in the text set that ends at column 40 of row 1.
std::string pageId(const ScreenModel& screen);

} // namespace zentel
