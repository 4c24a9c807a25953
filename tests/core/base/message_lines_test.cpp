#include <gtest/gtest.h>

#include "core/base/message_lines.h"
#include "core/report/printer_choice.h"

using namespace domora;

namespace {

struct LineCase {
    const char* name;
    const char* text;
    const char* shown;
};

class MessageLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(MessageLines, EveryBreakBecomesOneLineFeed) {
    EXPECT_EQ(messageLines(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, MessageLines,
    ::testing::Values(
        LineCase{"LoneCarriageReturn", "nicht ansprechen\rbzw. sie", "nicht ansprechen\nbzw. sie"},
        LineCase{"LineFeedThenReturn", "Tilgungs-\n\rverrechnungen", "Tilgungs-\nverrechnungen"},
        LineCase{"ReturnThenLineFeed", "vorhanden\r\nImportieren", "vorhanden\nImportieren"},
        LineCase{"BlankLineBeforeTheBreak", "gering !\n\n\rEntweder", "gering !\n\nEntweder"},
        LineCase{"LeadingReturn", "\rZulässig an", "\nZulässig an"},
        LineCase{"LineFeedAlone", "a\nb", "a\nb"},
        LineCase{"NoBreak", "Eingabewert überprüfen !", "Eingabewert überprüfen !"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageLines, TheProductsOwnTextsKeepTheirWordsApart) {
    EXPECT_EQ(messageLines(kPrinterUnusableText),
              "Ich kann den gewählten Drucker nicht ansprechen\nbzw. sie haben keinen ausgewählt!");
}

} // namespace
