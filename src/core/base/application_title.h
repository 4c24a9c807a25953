#pragma once
// The application's title: the caption of its questions and of the main window.

#include <string_view>

namespace domora {

inline constexpr std::string_view kApplicationTitle = "Velta - Domora";

} // namespace domora
