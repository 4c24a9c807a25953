/*
 * Clicks are fed to a PrintSelection as pairs of control id and checked state, and the outcome is
 * read in two ways: sections() gives the flags for the report, form() the state of the boxes. The
 * table compares the flags after a series of clicks, and the last test looks at the boxes
 * themselves.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/report/print_selection.h"

using namespace domora;

namespace {

using Click = std::pair<int, bool>;

struct SelectionCase {
    const char* name;
    std::vector<Click> clicks;
    // Ids 201 to 205 map to flags 0 to 4 and 207 to flag 5, because 206 between them is the box
    // for all sections.
    std::array<bool, kReportSectionCount> sections;
    bool allBox;
};

class PrintSelectionClicks : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(PrintSelectionClicks, EachFlagFollowsItsBoxAndAllOverrides) {
    PrintSelection selection;
    for (const auto& [box, checked] : GetParam().clicks)
        selection.clicked(box, checked);
    EXPECT_EQ(selection.sections().on, GetParam().sections);
    EXPECT_EQ(selection.form().checked(PrintSelectionControl::All), GetParam().allBox);
}

// Order matters: a section box clicked after 206 switches the whole choice off and leaves just
// itself, while one clicked before 206 is swallowed by it.
INSTANTIATE_TEST_SUITE_P(
    Clicks, PrintSelectionClicks,
    ::testing::Values(
        SelectionCase{"NothingAtFirst", {}, {}, false},
        SelectionCase{"OneBox", {{202, true}}, {false, true, false, false, false, false}, false},
        SelectionCase{"BoxOnAndOff", {{202, true}, {204, true}, {202, false}},
                      {false, false, false, true, false, false}, false},
        SelectionCase{"All", {{203, true}, {206, true}}, {true, true, true, true, true, true}, true},
        SelectionCase{"AllThenABox", {{206, true}, {205, true}},
                      {false, false, false, false, true, false}, false},
        SelectionCase{"FollowUpBox", {{207, true}}, {false, false, false, false, false, true},
                      false},
        SelectionCase{"AllOnAndOff", {{201, true}, {206, true}, {206, false}}, {}, false},
        SelectionCase{"OtherControl", {{208, true}, {1, true}}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The flags read true for each section while 206 is on, so they cannot show whether the single
// boxes were cleared.
TEST(PrintSelection, AllClearsTheSectionBoxes) {
    PrintSelection selection;
    selection.clicked(201, true);
    selection.clicked(205, true);
    selection.clicked(207, true);
    selection.clicked(206, true);
    for (int box : {201, 202, 203, 204, 205, 207})
        EXPECT_FALSE(selection.form().checked(box)) << box;
}

} // namespace
