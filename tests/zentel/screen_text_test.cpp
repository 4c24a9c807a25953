// Text read back from the screen: links under the mouse and the page text of a row.

#include <gtest/gtest.h>

#include "cept_script.h"
#include "zentel/screen_text.h"

namespace zentel {
namespace {

using testing::Terminal;

struct LinkCase {
    const char* name;
    const char* bytes;
    int column;
    std::string text;
};

class LinkAt : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkAt, GivesTheTextToSend) {
    Terminal t;
    t.push(GetParam().bytes);
    EXPECT_EQ(stringAt(t.p->screen, GetParam().column, 1), GetParam().text);
}

const LinkCase kLinkCases[] = {
    {"DigitOfAPageNumber", "'Seite *25# lesen'", 8,
     "\x13"
     "25\x1c"},
    {"FirstDigit", "'*25#'", 2,
     "\x13"
     "25\x1c"},
    {"DigitsWithoutStarAndSharp", "'Wahl 25 oder'", 7, "25"},
    {"DigitsWithSharpOnly", "'25#'", 1, "25\x1c"},
    {"StarOfStarSharp", "'*#'", 1, "\x13\x1c"},
    {"SharpOfStarSharp", "'*#'", 2, "\x13\x1c"},
    {"LoneSharp", "'weiter #'", 8, "\x1c"},
    {"MosaicSharpIsNoLink", "LS1 '#'", 1, ""},
    {"MosaicDigitsAreNoLink", "'1' LS1 '2' LS0 '3'", 1, "1"},
    {"Letter", "'Seite'", 2, ""},
    {"Blank", "", 10, ""},
};

INSTANTIATE_TEST_SUITE_P(ScreenText, LinkAt, ::testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenText, LinkOffTheScreenIsEmpty) {
    Terminal t;
    t.push("'1234'");
    EXPECT_EQ(stringAt(t.p->screen, 0, 1), "");
    EXPECT_EQ(stringAt(t.p->screen, 41, 1), "");
    EXPECT_EQ(stringAt(t.p->screen, 1, 25), "");
}

TEST(ScreenText, ARowFullOfDigitsIsOneLink) {
    Terminal t;
    t.push("US 42 41 '1' REP 7f");
    EXPECT_EQ(stringAt(t.p->screen, 20, 2), std::string(40, '1'));
}

struct FilterCase {
    const char* name;
    const char* bytes;
    std::string text; // of columns 1-6 with replacements '-' for DRCS and '.' for others
};

class FromScreen : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FromScreen, GivesThePageText) {
    Terminal t;
    t.push(GetParam().bytes);
    EXPECT_EQ(stringFromScreenFilter(t.p->screen, t.p->drcs, 1, 1, 6, 0x2D2E), GetParam().text);
}

const FilterCase kFilterCases[] = {
    {"Text", "'Hallo!'", "Hallo!"},
    {"DefinedDrcsAndMosaic", "US 23 21 30 2f ESC 28 20 40 '!A' ESC 28 40 LS1 'A' LS0 'x'",
     "-..x  "},
    {"UndefinedDrcsIsOther", "ESC 28 20 40 'AB'", "..    "},
    {"Umlauts", "SS2 48 'A' SS2 48 'O' SS2 48 'U' SS2 49 'a' SS2 49 'o' SS2 48 'u'",
     "\xC4\xD6\xDC\xE4\xF6\xFC"},
    {"OtherAccentsKeepTheLetter", "SS2 42 'e' SS2 43 'a' SS2 48 'e'", "eae   "},
    {"SharpS", "'Stra' SS2 7b 'e'",
     "Stra\xDF"
     "e"},
    {"OtherG2Characters", "SS2 7a SS2 24", "..    "},
    {"SerialMosaicCapitals", "91 'A' 'a' 87 'b'", " A. b "},
    {"Smooth mosaic", "SS3 'a'", ".     "},
};

INSTANTIATE_TEST_SUITE_P(ScreenText, FromScreen, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

TEST(ScreenText, DrcsInColumn3AndMosaicInColumn4) {
    Terminal t;
    t.push("US 23 21 30 2f 'ab' ESC 28 20 40 '!' ESC 28 40 LS1 'x' LS0 'cd'");
    const std::string text = stringFromScreenFilter(t.p->screen, t.p->drcs, 1, 1, 40, 0x2D2E);
    ASSERT_EQ(text.size(), 40u);
    EXPECT_EQ(text.substr(0, 6), "ab-.cd");
}

TEST(ScreenText, ARangeEndingOffTheScreenIsEmpty) {
    Terminal t;
    t.push("US 45 5e 'text'");
    EXPECT_EQ(stringFromScreenFilter(t.p->screen, t.p->drcs, 30, 5, 12, 0x2020), "");
    EXPECT_EQ(stringFromScreenFilter(t.p->screen, t.p->drcs, 30, 5, 11, 0x2020), "text       ");
    EXPECT_EQ(stringFromScreenFilter(t.p->screen, t.p->drcs, 0, 5, 4, 0x2020), "");
    EXPECT_EQ(stringFromScreenFilter(t.p->screen, t.p->drcs, 1, 25, 4, 0x2020), "");
    EXPECT_EQ(stringFromScreenFilter(t.p->screen, t.p->drcs, 30, 5, 0, 0x2020), "");
    EXPECT_EQ(stringFromScreenFilter(t.p->screen, t.p->drcs, 30, 5, -0x7FFFFFFF - 1, 0x2020), "");
    EXPECT_EQ(stringFromScreenFilter(t.p->screen, t.p->drcs, 30, 5, 0x7FFFFFFF, 0x2020), "");
}

} // namespace
} // namespace zentel
