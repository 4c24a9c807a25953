#include <gtest/gtest.h>

#include "core/base/fixed_string.h"
#include "core/base/text_1252.h"

using namespace domora;

TEST(Text1252, UmlautsAndEuroRoundTrip) {
    const std::string bytes = "Gr\xF6\xDF" "e \x80 \xC4\xD6\xDC";
    const std::string utf8 = utf8From1252(bytes);
    EXPECT_EQ(utf8, "Größe € ÄÖÜ");
    EXPECT_EQ(cp1252FromUtf8(utf8), bytes);
}

TEST(Text1252, UndefinedBytesSurvive) {
    const std::string bytes = "a\x81" "b\x9D" "c";
    EXPECT_EQ(cp1252FromUtf8(utf8From1252(bytes)), bytes);
}

TEST(Text1252, UnencodableBecomesQuestionMark) {
    EXPECT_EQ(cp1252FromUtf8("x\xE2\x82\xBFy"), "x?y"); // bitcoin sign
    EXPECT_EQ(cp1252FromUtf8("x\xFFy"), "x?y");          // malformed
}

TEST(FixedString, CutsToCapacityAndZeroesTail) {
    FixedString<5> s;
    std::memset(s.chars, 'x', sizeof s.chars);
    s.setText("Bär");
    EXPECT_EQ(s.length, 3);
    EXPECT_EQ(s.chars[3], 0);
    EXPECT_EQ(s.chars[4], 0);
    EXPECT_EQ(s.text(), "Bär");
    s.setText("abcdefgh");
    EXPECT_EQ(s.text(), "abcde");
}

TEST(FixedString, LengthByteBeyondCapacityIsBounded) {
    FixedString<5> s;
    s.setBytes("abcde");
    s.length = 200; // as a hostile file may hold
    EXPECT_EQ(s.bytes().size(), 5u);
}
