#pragma once
// The three areas of a plan; their ids are the numbers the plan's windows use.

#include <cstddef>
#include <string_view>

namespace domora {

enum class DataArea : int {
    Person = 401,
    Property = 402,
    Financing = 403,
};

inline constexpr std::size_t kAreaCount = 3;

// 0, 1, 2 in the order of the enum (and of the lists in a plan file).
constexpr std::size_t areaIndex(DataArea area) {
    return static_cast<std::size_t>(static_cast<int>(area) - static_cast<int>(DataArea::Person));
}

// The area's label in the main window.
constexpr std::string_view areaLabel(DataArea area) {
    switch (area) {
    case DataArea::Person:
        return "Angaben zur Person";
    case DataArea::Property:
        return "Angaben zum Objekt";
    case DataArea::Financing:
        return "Angaben zur Finanzierung";
    }
    return {};
}

} // namespace domora
