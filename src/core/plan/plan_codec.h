#pragma once
// The bytes of a plan file: the person, property and financing lists one after another, each
// a list object (written as id 50) of entries (1700), each entry a name and its record (1610,
// 1621 or 1630 with its credits). Nothing precedes the lists; whatever follows them is ignored.
// Older files may hold lists as 1600 and property records as 1620: a 1620 record is turned
// into a 1621 one with a zero extension.
//
// A damaged stream (a short file, an unknown id, a count the file cannot hold, a record of
// another area's kind) ends reading: the lists read completely are kept, the rest are empty.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/plan/data_area.h"
#include "core/plan/entry_list.h"

namespace domora {

using PlanLists = std::array<EntryList, kAreaCount>;

struct DecodedPlan {
    PlanLists lists;
    // The lists after whose reading the stream was in its error state (those lists are empty).
    int listsInError = 0;
    // The older property records that were converted, in lists kept or not.
    int conversions = 0;
    // Positions in the kept property list of the entries whose record was converted.
    std::vector<int> legacyEntries;

    // One warning beep per converted record and per list in error.
    int beeps() const { return conversions + listsInError; }
};

DecodedPlan decodePlan(std::string_view bytes);

struct EncodedPlan {
    std::string bytes;
    // The lists after whose writing the stream was in its error state (a list too long for
    // its 16-bit count); the bytes are then not a whole plan.
    int listsInError = 0;
};

// Strings are written with zeros beyond their length and the reserved person field as 0, so
// that a record's bytes follow from its values alone.
EncodedPlan encodePlan(const PlanLists& lists);

} // namespace domora
