#pragma once
// The application's title: the caption of its questions and of the main window.

#include <string>
#include <string_view>

namespace domora {

inline constexpr std::string_view kApplicationTitle = "Velta - Domora";

// The main window's title: the program, the open plan and a mark while it is unsaved.
inline std::string mainWindowTitle(std::string_view planName, bool modified) {
    return std::string(kApplicationTitle) + " - [" + std::string(planName) + (modified ? " *]" : "]");
}

} // namespace domora
