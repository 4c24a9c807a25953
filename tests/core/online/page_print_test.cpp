#include "core/online/page_print.h"

#include <gtest/gtest.h>

#include "core/base/scripted_dialogue.h"
#include "core/forms/field_messages.h"
#include "core/report/text_page_device.h"
#include "core/temp_dir.h"

namespace domora {
namespace {

using C = PrintSetupControl;

TEST(PagePicture, DefaultsOnA300DpiPrinterStartAt295And236) {
    PrinterGeometry p;
    p.logPixelsX = p.logPixelsY = 300;
    p.pxPerMmX = p.pxPerMmY = 300 / 25.4;
    p.horzRes = 2480;
    p.vertRes = 3508;
    const PicturePlacement at = placePagePicture(PagePrintSetup{}, 480, 240, p);
    EXPECT_EQ(at.x, 295);
    EXPECT_EQ(at.y, 236);
    // Mode 1: the page width, the same factor both ways.
    EXPECT_EQ(at.width, 2480 - 2 * 295);
    EXPECT_EQ(at.height, 945);
    EXPECT_EQ(at.sourceWidth, 480);
}

TEST(PagePicture, ScalingBeyondThePageCutsTheRightPart) {
    PrinterGeometry p;
    p.logPixelsX = p.logPixelsY = 100;
    p.pxPerMmX = p.pxPerMmY = 100 / 25.4;
    p.horzRes = 1000;
    p.vertRes = 1000;
    PagePrintSetup s;
    s.sideMargin = 0;
    s.topMargin = 0;
    s.fitMode = 3;
    s.widthFactor = 4;
    s.heightFactor = 1;
    const PicturePlacement at = placePagePicture(s, 480, 240, p);
    EXPECT_EQ(at.sourceWidth, 250);
    EXPECT_EQ(at.width, 1000);
    EXPECT_EQ(at.sourceHeight, 240);
    EXPECT_EQ(at.height, 240);
    // Mode 2 stretches both ways onto the whole page.
    s.fitMode = 2;
    const PicturePlacement whole = placePagePicture(s, 500, 250, p);
    EXPECT_EQ(whole.width, 1000);
    EXPECT_EQ(whole.height, 1000);
}

struct NumberCase {
    const char* text;
    int decimals;
    SetupNumber::Status status;
    std::int64_t value;
};
class SetupNumbers : public ::testing::TestWithParam<NumberCase> {};
TEST_P(SetupNumbers, ReadLikeTheDialog) {
    const NumberCase& c = GetParam();
    const SetupNumber n = readSetupNumber(c.text, c.decimals);
    EXPECT_EQ(n.status, c.status) << c.text;
    if (c.status == SetupNumber::Status::Ok) {
        EXPECT_EQ(n.value, c.value) << c.text;
    }
}
using St = SetupNumber::Status;
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupNumbers,
    ::testing::Values(NumberCase{"  25 ", 0, St::Ok, 25}, NumberCase{"1,4", 1, St::Ok, 14},
                      NumberCase{",5", 1, St::Ok, 5}, NumberCase{"1.000", 0, St::Ok, 1000},
                      NumberCase{"-3", 0, St::Ok, -3}, NumberCase{"", 0, St::Empty, 0},
                      NumberCase{"x1", 0, St::BadStart, 0}, NumberCase{"+", 0, St::EndsEarly, 0},
                      NumberCase{"1a", 0, St::BadCharacter, 0},
                      NumberCase{"1.", 0, St::BadCharacter, 0},
                      NumberCase{"1,25", 1, St::TooManyDecimals, 0},
                      NumberCase{"1,5", 0, St::TooManyDecimals, 0}));

TEST(SetupNumbers, MessagesEndWithWhatIsAllowed) {
    EXPECT_EQ(setupNumberErrorText(St::BadCharacter, 0),
              "Die Zahl enthält ein ungültiges Zeichen (erlaubt: 0-9)!\rZulässig an  ohne "
              "Nachkommastellen.");
    EXPECT_EQ(setupNumberErrorText(St::TooManyDecimals, 1),
              "Die Zahl hat zu viele Nachkommastellen!\rZulässig an , ggf. gefolgt von Komma und "
              "bis zu einer Nachkommastelle.");
    EXPECT_EQ(setupNumberErrorText(St::BadStart, 2),
              "Die Zahl beginnt mit einem unerlaubten Zeichen (erlaubt: 0-9)!\rZulässig an , ggf. "
              "gefolgt von Komma und bis zu 2 Nachkommastellen.");
}

struct SetupDialog : ::testing::Test {
    ScriptedDialogue port;
    HelpContext help;
};

TEST_F(SetupDialog, OpensWithTheSettingsAndFollowsTheRadios) {
    PrintSetupDialog dialog(PagePrintSetup{}, port, help);
    Form& f = dialog.form();
    EXPECT_TRUE(f.checked(C::PageWidth));
    EXPECT_EQ(f.text(C::Width), "1,0");
    EXPECT_EQ(f.text(C::TopMargin), "20");
    EXPECT_EQ(f.text(C::SideMargin), "25");
    EXPECT_EQ(f.text(C::DrcsReplacement), " ");
    EXPECT_FALSE(f.enabled(C::Width));
    EXPECT_FALSE(f.enabled(C::HeightLabel));
    f.checkRadio(C::Scale, C::PageWidth, C::Scale);
    dialog.run().command(C::Scale);
    EXPECT_TRUE(f.enabled(C::Width));
    EXPECT_TRUE(f.enabled(C::HeightLabel));
}

TEST_F(SetupDialog, AWidthOf1Comma4StoresTheFactor1) {
    PrintSetupDialog dialog(PagePrintSetup{}, port, help);
    Form& f = dialog.form();
    f.checkRadio(C::Scale, C::PageWidth, C::Scale);
    f.setText(C::Width, "1,4");
    f.setText(C::Height, "2,5");
    f.setText(C::DrcsReplacement, "#");
    f.setText(C::OtherReplacement, "");
    ASSERT_EQ(dialog.run().press(PageButton::Ok), WizardOutcome::Ok);
    EXPECT_EQ(dialog.record().fitMode, 3);
    EXPECT_EQ(dialog.record().widthFactor, 1.0);
    EXPECT_EQ(dialog.record().heightFactor, 2.0); // the half to the even neighbour
    EXPECT_EQ(dialog.record().replacements, 0x2320);
}

struct SetupRefusal {
    int control;
    const char* text;
    std::string message; // empty: none, a beep only
    bool scaled = false; // with "skalieren" chosen
};
class SetupRefusals : public SetupDialog, public ::testing::WithParamInterface<SetupRefusal> {};
TEST_P(SetupRefusals, KeepTheDialogOpenOnTheField) {
    const SetupRefusal& c = GetParam();
    PrintSetupDialog dialog(PagePrintSetup{}, port, help);
    if (c.scaled)
        dialog.form().checkRadio(C::Scale, C::PageWidth, C::Scale);
    dialog.form().setText(c.control, c.text);
    EXPECT_EQ(dialog.run().press(PageButton::Ok), WizardOutcome::Running);
    EXPECT_EQ(port.lastFocus(), c.control);
    if (c.message.empty()) {
        EXPECT_TRUE(port.messageTexts().empty());
    } else {
        EXPECT_EQ(port.messageTexts(), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(port.beepCount(), 1);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupRefusals,
    ::testing::Values(SetupRefusal{C::DrcsReplacement, "ab", ""},
                      SetupRefusal{C::TopMargin, "-5", "Negative Zahlangabe unzulässig"},
                      SetupRefusal{C::SideMargin, "", std::string(kMissingInputText)},
                      SetupRefusal{C::SideMargin, "2,5",
                                   setupNumberErrorText(St::TooManyDecimals, 0)},
                      SetupRefusal{C::Width, "10.000.000", std::string(kFactorTooLargeText),
                                   true},
                      SetupRefusal{C::Height, "100,1", std::string(kFactorTooLargeText), true}));

TEST_F(SetupDialog, TheLargestFactorIsTakenAndPlacesThePicture) {
    PrintSetupDialog dialog(PagePrintSetup{}, port, help);
    Form& f = dialog.form();
    f.checkRadio(C::Scale, C::PageWidth, C::Scale);
    f.setText(C::Width, "100,0");
    ASSERT_EQ(dialog.run().press(PageButton::Ok), WizardOutcome::Ok);
    EXPECT_EQ(dialog.record().widthFactor, 100.0);
    PrinterGeometry p;
    p.logPixelsX = p.logPixelsY = 1200;
    p.pxPerMmX = p.pxPerMmY = 1200 / 25.4;
    p.horzRes = 9921;
    p.vertRes = 14031;
    const PicturePlacement at = placePagePicture(dialog.record(), 480, 240, p);
    EXPECT_GT(at.width, 0);
    EXPECT_LE(at.width, p.horzRes);
    EXPECT_GT(at.sourceWidth, 0);
}

// A factor that never went through the dialog still gives no negative size.
TEST(PagePicture, AHugeStoredFactorCutsThePageRatherThanOverflowing) {
    PrinterGeometry p;
    p.logPixelsX = p.logPixelsY = 300;
    p.pxPerMmX = p.pxPerMmY = 300 / 25.4;
    p.horzRes = 2480;
    p.vertRes = 3508;
    PagePrintSetup s;
    s.fitMode = 3;
    s.widthFactor = s.heightFactor = 1e7;
    const PicturePlacement at = placePagePicture(s, 480, 240, p);
    EXPECT_GE(at.width, 0);
    EXPECT_GE(at.height, 0);
    EXPECT_LE(at.width, p.horzRes);
    EXPECT_LE(at.height, p.vertRes);
}

class FakeScreen : public TerminalScreen {
public:
    std::string filteredText(int column, int row, int count, int, int replacements) const override {
        lastReplacements = replacements;
        return std::to_string(row) + "/" + std::to_string(column) + "/" + std::to_string(count);
    }
    mutable int lastReplacements = 0;
};

TEST(PageText, RowsGoIntoATextFileAndOntoThePage) {
    FakeScreen screen;
    PagePrintSetup setup;
    setup.replacements = 0x2D2E;
    const std::vector<std::string> rows = pageTextRows(screen, setup);
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[23], "24/1/40");
    EXPECT_EQ(screen.lastReplacements, 0x2D2E);
    const std::string file = pageTextFile(rows);
    EXPECT_EQ(file.substr(0, 18), "1/1/40\r\n2/1/40\r\n3/");
    EXPECT_EQ(file.substr(file.size() - 9), "24/1/40\r\n");

    PrinterState printer;
    printer.available = true;
    TextPageDevice device;
    ScriptedDialogue port;
    ASSERT_TRUE(printPageText(printer, &device, rows, port));
    const auto pages = device.pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0][6], std::string(20, ' ') + "1/1/40");
    EXPECT_EQ(pages[0][29], std::string(20, ' ') + "24/1/40");
}

TEST(PageText, WithoutAPrinterTheMessageOfThePrintFailure) {
    PrinterState printer; // none available
    ScriptedDialogue port;
    EXPECT_FALSE(printPageText(printer, nullptr, {"x"}, port));
    EXPECT_EQ(port.messageTexts(), std::vector<std::string>{std::string(kPrintFailedText)});
    EXPECT_EQ(port.events().back().caption, "DruckFehler !");
}

TEST(PageFiles, AnExistingFileIsOverwrittenOnlyWhenTheUserAgrees) {
    testing::TempDir dir;
    testing::writeTestFile(dir / "alt.txt", "x");
    ScriptedDialogue port;
    port.queueAnswer(Answer::Cancel);
    std::vector<std::filesystem::path> offered = {dir / "alt.txt", dir / "neu.txt"};
    std::size_t asked = 0;
    const auto chosen = chooseTargetFile(
        [&]() -> std::optional<std::filesystem::path> { return offered.at(asked++); }, port);
    EXPECT_EQ(chosen, dir / "neu.txt");
    EXPECT_EQ(port.messageTexts(), std::vector<std::string>{std::string(kOverwriteText)});
    EXPECT_EQ(chooseTargetFile([] { return std::optional<std::filesystem::path>(); }, port),
              std::nullopt);
}

TEST(PageFiles, FoldersAndPictureNames) {
    testing::TempDir dir;
    createPageFolders(dir.path());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Seiten"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Bilder"));
    EXPECT_EQ(nextPictureFile(dir / "Bilder").filename(), "seite001.png");
    testing::writeTestFile(dir / "Bilder" / "seite001.png", "");
    EXPECT_EQ(nextPictureFile(dir / "Bilder").filename(), "seite002.png");
}

} // namespace
} // namespace domora
