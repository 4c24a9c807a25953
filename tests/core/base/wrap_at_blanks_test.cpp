#include <gtest/gtest.h>

#include <string>

#include "core/base/wrap_at_blanks.h"

using namespace domora;

namespace {

struct WrapCase {
    const char* name;
    std::string text;
    int maxChars;
    std::string wrapped;
};

class WrapAtBlanksTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapAtBlanksTest, BreaksOnlyAtBlanks) {
    const WrapCase& c = GetParam();
    const auto chars = [](std::string_view s) { // characters, not bytes, of UTF-8
        int n = 0;
        for (const char ch : s)
            n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        return n;
    };
    EXPECT_EQ(wrapAtBlanks(c.text, c.maxChars, chars), c.wrapped);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WrapAtBlanksTest,
    testing::Values(
        WrapCase{"fits", "Kein Drucker", 20, "Kein Drucker"},
        WrapCase{"value_whole", "Verbindung zu localhost:20000 fehlgeschlagen", 20,
                 "Verbindung zu\nlocalhost:20000\nfehlgeschlagen"},
        WrapCase{"exactly_full", "abc def", 7, "abc def"},
        WrapCase{"one_over", "abc defg", 7, "abc\ndefg"},
        WrapCase{"word_wider_than_line", "in /home/anwender/domora/daten", 10,
                 "in\n/home/anwender/domora/daten"},
        WrapCase{"own_line_breaks_kept", "Eingabewerte\n\nbitte prüfen und wiederholen", 12,
                 "Eingabewerte\n\nbitte prüfen\nund\nwiederholen"},
        // Only the blank before the next word becomes the break; the others stay.
        WrapCase{"double_blank", "eins  zwei drei", 9, "eins \nzwei drei"},
        WrapCase{"inner_double_blank", "eins  zwei drei", 10, "eins  zwei\ndrei"},
        WrapCase{"empty", "", 5, ""}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

} // namespace
