#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "core/base/scripted_dialogue.h"
#include "core/forms/field_messages.h"
#include "core/forms/fields.h"

using namespace domora;

namespace {

constexpr int kField = 712;

class FieldsTest : public testing::Test {
protected:
    Form form;
    ScriptedDialogue port;
    Fields fields{form, port};

    void type(std::string text) { form.setText(kField, std::move(text)); }
    bool silent() const { return port.beepCount() == 0 && port.messageTexts().empty(); }
};

// Beep, then the message, then the focus on the field: the order of every refusal.
void expectRefusal(const ScriptedDialogue& port, const std::string& text, std::string_view caption,
                   Buttons buttons = Buttons::Ok) {
    const auto& ev = port.events();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].kind, ScriptedDialogue::Kind::Beep);
    EXPECT_EQ(ev[1].kind, ScriptedDialogue::Kind::Message);
    EXPECT_EQ(ev[1].text, text);
    EXPECT_EQ(ev[1].caption, caption);
    EXPECT_EQ(ev[1].buttons, buttons);
    EXPECT_EQ(ev[1].icon, Icon::Exclamation);
    EXPECT_EQ(ev[2].kind, ScriptedDialogue::Kind::Focus);
    EXPECT_EQ(ev[2].control, kField);
}

// ---- numbers ------------------------------------------------------------------------------

enum class Expect { Ok, FormatError, Missing, Silent };

struct NumberCase {
    const char* name;
    const char* typed;
    int decimals;
    bool required;
    std::int32_t fallback; // optional fields
    NumberLimit limit;
    Expect expect;
    std::int32_t stored; // also for Silent: the value is stored before the limit refuses it
    const char* shown;   // the control's text afterwards
};

class NumberFields : public FieldsTest, public testing::WithParamInterface<NumberCase> {};

TEST_P(NumberFields, ReadsChecksAndShows) {
    const NumberCase& c = GetParam();
    type(c.typed);
    std::int32_t target = -77;
    const bool ok =
        c.required ? fields.readRequiredNumber(kField, c.decimals, target, c.limit)
                   : fields.readOptionalNumber(kField, c.decimals, target, c.fallback, c.limit);
    EXPECT_EQ(ok, c.expect == Expect::Ok);
    switch (c.expect) {
    case Expect::Ok:
        EXPECT_TRUE(silent());
        EXPECT_EQ(target, c.stored);
        break;
    case Expect::FormatError:
        expectRefusal(port, numberFormatErrorText(c.decimals), "Falsche Eingabe");
        EXPECT_EQ(target, -77);
        break;
    case Expect::Missing:
        expectRefusal(port, "An dieser Stelle muß etwas eingegeben werden!", "Fehlende Eingabe");
        EXPECT_EQ(target, -77);
        break;
    case Expect::Silent:
        EXPECT_TRUE(silent());
        EXPECT_EQ(port.lastFocus(), kField);
        EXPECT_EQ(target, c.stored);
        break;
    }
    EXPECT_EQ(form.text(kField), c.shown);
}

constexpr auto kBelow = NumberLimit::BelowTenMillion;
constexpr auto kNone = NumberLimit::None;
const std::string kCutAway = "1" + std::string(62, ' ') + "x"; // 64 characters

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFields,
    testing::Values(
        NumberCase{"DotsDeletedEverywhere", "1.2.3", 0, true, 0, kBelow, Expect::Ok, 123, "123"},
        NumberCase{"LoneDecimals", ",5", 2, true, 0, kBelow, Expect::Ok, 50, "0,50"},
        NumberCase{"CommaWithoutDecimals", "12,", 2, true, 0, kBelow, Expect::Ok, 1200, "12,00"},
        NumberCase{"ThousandsAndComma", "1.234,5", 2, true, 0, kBelow, Expect::Ok, 123450,
                   "1.234,50"},
        NumberCase{"BlanksAround", "  4711  ", 0, true, 0, kBelow, Expect::Ok, 4711, "4.711"},
        NumberCase{"LargestBelowTenMillion", "9999999", 0, true, 0, kBelow, Expect::Ok, 9999999,
                   "9.999.999"},
        NumberCase{"TooManyDecimals", "12,345", 2, true, 0, kBelow, Expect::FormatError, 0,
                   "12,345"},
        NumberCase{"SignNoDecimals", "-5", 0, true, 0, kBelow, Expect::FormatError, 0, "-5"},
        NumberCase{"SignOneDecimal", "-5", 1, true, 0, kBelow, Expect::FormatError, 0, "-5"},
        NumberCase{"SignTwoDecimals", "-5", 2, false, 0, kBelow, Expect::FormatError, 0, "-5"},
        NumberCase{"BlankInside", "1 000", 0, true, 0, kBelow, Expect::FormatError, 0, "1 000"},
        NumberCase{"Letter", "12a", 0, true, 0, kBelow, Expect::FormatError, 0, "12a"},
        NumberCase{"CommaWithoutDecimalsAllowed", "1,5", 0, true, 0, kBelow, Expect::FormatError, 0,
                   "1,5"},
        NumberCase{"Overflow", "99999999999", 0, true, 0, kNone, Expect::FormatError, 0,
                   "99999999999"},
        NumberCase{"TenMillionRefusedSilently", "10.000.000", 0, true, 0, kBelow, Expect::Silent,
                   10000000, "10.000.000"},
        NumberCase{"ZeroWhereNonZero", "0", 0, false, 5, NumberLimit::NonZeroBelowTenMillion,
                   Expect::Silent, 0, "0"},
        NumberCase{"RequiredEmpty", "", 0, true, 0, kBelow, Expect::Missing, 0, ""},
        NumberCase{"RequiredOnlyBlanks", "   ", 2, true, 0, kBelow, Expect::Missing, 0, "   "},
        NumberCase{"OptionalEmptyNotGiven", "", 0, false, -1, kBelow, Expect::Ok, -1, ""},
        NumberCase{"OptionalEmptyZero", "", 0, false, 0, kBelow, Expect::Ok, 0, "0"},
        NumberCase{"OptionalEmptyOneMonth", " ", 2, false, 100, kBelow, Expect::Ok, 100, "1,00"},
        NumberCase{"CutTo63Characters", kCutAway.c_str(), 0, true, 0, kBelow, Expect::Ok, 1, "1"}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

TEST(FieldMessages, FormatErrorEndings) {
    EXPECT_EQ(numberFormatErrorText(0), "Ungültige Zahlangabe! Zulässig an dieser Stelle ist eine "
                                        "Ziffernfolge ohne Komma und ohne Nachkommastellen.");
    EXPECT_EQ(numberFormatErrorText(1),
              "Ungültige Zahlangabe! Zulässig an dieser Stelle ist eine Ziffernfolge, ggf. "
              "gefolgt von Komma und bis zu einer Nachkommastelle.");
    EXPECT_EQ(numberFormatErrorText(2),
              "Ungültige Zahlangabe! Zulässig an dieser Stelle ist eine Ziffernfolge, ggf. "
              "gefolgt von Komma und bis zu 2 Nachkommastellen.");
    EXPECT_EQ(numberFormatErrorText(3),
              "Ungültige Zahlangabe! Zulässig an dieser Stelle ist eine Ziffernfolge, ggf. "
              "gefolgt von Komma und bis zu 3 Nachkommastellen.");
}

TEST(FieldMessages, DateErrors) {
    const std::string start =
        "Ungültige Datumsangabe! Zulässig an dieser Stelle ist ein Datum der Form ";
    EXPECT_EQ(dateErrorText(DateForm::DayMonthYear4),
              start + "'TT.MM.JJ' . Das Jahr darf auch 4-stellig angegeben werden.");
    EXPECT_EQ(dateErrorText(DateForm::MonthYear4),
              start + "'MM/JJ' . Das Jahr darf auch 4-stellig angegeben werden.");
    EXPECT_EQ(dateErrorText(DateForm::DayMonthYear2), start + "'TT.MM.JJ'.");
    EXPECT_EQ(dateErrorText(DateForm::MonthYear2), start + "'MM/JJ'.");
}

// ---- showing ------------------------------------------------------------------------------

TEST_F(FieldsTest, ShowNumberComputedStyleAddsOneBlank) {
    fields.showNumber(kField, 0, 320850);
    EXPECT_EQ(form.text(kField), "320.850");
    fields.setComputedStyle(true);
    fields.showNumber(kField, 2, 1300);
    EXPECT_EQ(form.text(kField), "13,00 ");
}

TEST_F(FieldsTest, NegativeValuesLeaveTheControlAlone) {
    type("bleibt");
    fields.showNumber(kField, 0, -1);
    fields.showPostcode(kField, -1);
    fields.showDate(kField, DateForm::MonthYear4, MonthDate(-1));
    EXPECT_EQ(form.text(kField), "bleibt");
    fields.showPostcode(kField, 5);
    EXPECT_EQ(form.text(kField), "00005");
}

// ---- percent ------------------------------------------------------------------------------

TEST_F(FieldsTest, PackedFieldsGetWhatTheReadStored) {
    PackedInt32 packed = 5;
    type("10.000.000");
    EXPECT_FALSE(fields.readRequiredNumber(kField, 0, packed, NumberLimit::BelowTenMillion));
    EXPECT_EQ(packed, 10000000); // stored, then refused
    type("12a");
    EXPECT_FALSE(fields.readOptionalNumber(kField, 0, packed, 0, NumberLimit::BelowTenMillion));
    EXPECT_EQ(packed, 10000000); // a malformed entry stores nothing
    type("");
    EXPECT_TRUE(fields.readOptionalNumber(kField, 0, packed, -1, NumberLimit::BelowTenMillion));
    EXPECT_EQ(packed, -1);
    type("7");
    EXPECT_TRUE(fields.readComputedNumber(kField, 0, 3, 4, Computation::product(), packed,
                                          NumberLimit::BelowTenMillion));
    EXPECT_EQ(packed, 12);
    type("4711");
    EXPECT_TRUE(fields.readPostcode(kField, packed, -1));
    EXPECT_EQ(packed, 4711);
    EXPECT_EQ(form.text(kField), "04711");
}

TEST_F(FieldsTest, PercentAboveHundredHasItsOwnMessage) {
    type("100,01");
    std::int32_t target = 0;
    EXPECT_FALSE(fields.readPercent(kField, 2, target));
    EXPECT_EQ(target, 10001); // stored before it is refused
    EXPECT_EQ(port.lastFocus(), kField);
    ASSERT_EQ(port.messageTexts(), std::vector<std::string>{"Prozentangabe größer als 100!"});
    const auto& ev = port.events();
    const auto msg = std::find_if(ev.begin(), ev.end(), [](const auto& e) {
        return e.kind == ScriptedDialogue::Kind::Message;
    });
    ASSERT_NE(msg, ev.begin());
    EXPECT_EQ(std::prev(msg)->kind, ScriptedDialogue::Kind::Beep);
    EXPECT_EQ(msg->caption, "Fehler");
    EXPECT_EQ(msg->buttons, Buttons::OkCancel);
    EXPECT_EQ(msg->icon, Icon::Exclamation);
}

TEST_F(FieldsTest, PercentUpToHundredPasses) {
    struct Case {
        const char* typed;
        int decimals;
        std::int32_t stored;
        const char* shown;
    };
    for (const Case& c : {Case{"100", 0, 100, "100"}, Case{"80", 0, 80, "80"},
                          Case{"100,00", 2, 10000, "100,00"}}) {
        SCOPED_TRACE(c.typed);
        port.clear();
        type(c.typed);
        std::int32_t target = 0;
        EXPECT_TRUE(fields.readPercent(kField, c.decimals, target));
        EXPECT_EQ(target, c.stored);
        EXPECT_EQ(form.text(kField), c.shown);
        EXPECT_TRUE(silent());
    }
}

TEST_F(FieldsTest, PercentEmptyIsMissing) {
    std::int32_t target = 0;
    EXPECT_FALSE(fields.readPercent(kField, 0, target));
    expectRefusal(port, std::string(kMissingInputText), kMissingInputCaption);
}

TEST_F(FieldsTest, OptionalPercentKeepsItsDefaultAndItsLimit) {
    std::int32_t target = 0;
    EXPECT_TRUE(fields.readOptionalPercent(kField, 2, target, -1));
    EXPECT_EQ(target, -1);
    EXPECT_TRUE(silent());
    type("100,01");
    EXPECT_FALSE(fields.readOptionalPercent(kField, 2, target, -1));
    EXPECT_EQ(port.messageTexts(), std::vector<std::string>{"Prozentangabe größer als 100!"});
    EXPECT_EQ(port.lastFocus(), kField);
}

// ---- computed numbers ---------------------------------------------------------------------

struct ComputedCase {
    const char* name;
    const char* typed;
    std::int32_t operand1;
    std::int32_t operand2;
    Computation computation;
    bool ok;
    std::int32_t stored;
    const char* shown;
};

class ComputedFields : public FieldsTest, public testing::WithParamInterface<ComputedCase> {};

TEST_P(ComputedFields, StoresTheFormulaWhateverWasTyped) {
    const ComputedCase& c = GetParam();
    type(c.typed);
    std::int32_t target = -77;
    EXPECT_EQ(
        fields.readComputedNumber(kField, 0, c.operand1, c.operand2, c.computation, target, kBelow),
        c.ok);
    EXPECT_EQ(target, c.stored);
    EXPECT_EQ(form.text(kField), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputedFields,
    testing::Values(
        ComputedCase{"PensionCapped", "", 875, 9000, Computation::perTenThousandCapped(7600), true,
                     665, "665"},
        ComputedCase{"UnemploymentCapped", "123", 325, 9000,
                     Computation::perTenThousandCapped(7600), true, 247, "247"},
        ComputedCase{"BelowCeiling", "", 875, 4000, Computation::perTenThousandCapped(7600), true,
                     350, "350"},
        ComputedCase{"Product", "", 3, 150, Computation::product(), true, 450, "450"},
        ComputedCase{"YearlySalary", "", 1250, 3000, Computation::perHundred(), true, 37500,
                     "37.500"},
        ComputedCase{"HalfToEvenDown", "", 5, 10, Computation::perHundred(), true, 0, "0"},
        ComputedCase{"HalfToEvenUp", "", 15, 10, Computation::perHundred(), true, 2, "2"},
        ComputedCase{"TransferTax", "", 200, 300000, Computation::perTenThousand(), true, 6000,
                     "6.000"},
        ComputedCase{"MalformedStillRefused", "abc", 3, 150, Computation::product(), false, -77,
                     "abc"},
        ComputedCase{"NotGivenOperandMakesItRequired", "42", -1, 150, Computation::product(), true,
                     42, "42"},
        ComputedCase{"NotGivenOperandAndEmpty", "", -1, 150, Computation::product(), false, -77,
                     ""},
        ComputedCase{"TooLargeToStore", "", 100000, 100000, Computation::product(), false, -1, ""}),
    [](const testing::TestParamInfo<ComputedCase>& info) { return std::string(info.param.name); });

// ---- texts and postcodes ------------------------------------------------------------------

TEST_F(FieldsTest, RequiredText) {
    struct Case {
        const char* typed;
        bool ok;
        const char* stored;
    };
    for (const Case& c :
         {Case{"  Müller  ", true, "Müller"}, Case{"   ", true, ""}, Case{"", false, "vorher"}}) {
        SCOPED_TRACE(c.typed);
        port.clear();
        type(c.typed);
        std::string target = "vorher";
        EXPECT_EQ(fields.readRequiredText(kField, target), c.ok);
        EXPECT_EQ(target, c.stored);
        if (c.ok)
            EXPECT_EQ(form.text(kField), c.stored);
        else
            expectRefusal(port, std::string(kMissingInputText), kMissingInputCaption);
    }
}

TEST_F(FieldsTest, OptionalTextAndFixedStrings) {
    String255 street;
    type("   ");
    fields.readOptionalText(kField, street, "Hauptstraße 1");
    EXPECT_EQ(street.text(), "Hauptstraße 1");
    type(" Ringweg 7 ");
    fields.readOptionalText(kField, street, "Hauptstraße 1");
    EXPECT_EQ(street.text(), "Ringweg 7");
    EXPECT_EQ(form.text(kField), "Ringweg 7");
    // An edit control delivers 63 characters at most.
    type(std::string(70, 'a'));
    std::string cut;
    EXPECT_TRUE(fields.readRequiredText(kField, cut));
    EXPECT_EQ(cut.size(), 63u);
    type(std::string(62, 'x') + "äöü");
    EXPECT_TRUE(fields.readRequiredText(kField, cut));
    EXPECT_EQ(cut, std::string(62, 'x') + "ä");
    EXPECT_TRUE(silent());
}

TEST_F(FieldsTest, Postcode) {
    struct Case {
        const char* typed;
        bool ok;
        std::int32_t stored;
        const char* shown;
    };
    for (const Case& c :
         {Case{"", true, -1, ""}, Case{"  ", true, -1, "  "}, Case{"1234", true, 1234, "01234"},
          Case{" 80331 ", true, 80331, "80331"}, Case{"8033a", false, -77, "8033a"}}) {
        SCOPED_TRACE(c.typed);
        port.clear();
        type(c.typed);
        std::int32_t target = -77;
        EXPECT_EQ(fields.readPostcode(kField, target, -1), c.ok);
        EXPECT_EQ(target, c.stored);
        EXPECT_EQ(form.text(kField), c.shown);
        if (!c.ok)
            expectRefusal(port, numberFormatErrorText(0), kWrongInputCaption);
    }
}

// ---- dates --------------------------------------------------------------------------------

struct DateCase {
    const char* name;
    const char* typed;
    DateForm form;
    bool required;
    bool ok;
    std::int32_t stored;
    const char* shown;
};

constexpr std::int32_t dmy(int d, int m, int y) {
    return d * (1 << 24) + (y - 1900) * 12 + m - 1;
}

class DateFields : public FieldsTest, public testing::WithParamInterface<DateCase> {};

TEST_P(DateFields, ReadsChecksAndShows) {
    const DateCase& c = GetParam();
    type(c.typed);
    MonthDate target(-77);
    const bool ok = c.required ? fields.readDate(kField, c.form, target)
                               : fields.readOptionalDate(kField, c.form, target, MonthDate(-1));
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(target.raw, c.stored);
    EXPECT_EQ(form.text(kField), c.shown);
    if (ok)
        EXPECT_TRUE(silent());
    else if (*c.typed == '\0')
        expectRefusal(port, std::string(kMissingInputText), kMissingInputCaption);
    else
        expectRefusal(port, dateErrorText(c.form), kWrongInputCaption);
}

constexpr auto F0 = DateForm::DayMonthYear4;
constexpr auto F1 = DateForm::MonthYear4;
constexpr auto F2 = DateForm::DayMonthYear2;
constexpr auto F3 = DateForm::MonthYear2;

INSTANTIATE_TEST_SUITE_P(
    Cases, DateFields,
    testing::Values(
        DateCase{"OneDigitYear", "1.1.5", F0, true, true, dmy(1, 1, 1905), "01.01.1905"},
        DateCase{"FourDigitYear", "1.1.2005", F0, true, true, dmy(1, 1, 2005), "01.01.2005"},
        DateCase{"Before1900", "1.1.1805", F0, true, false, -77, "1.1.1805"},
        DateCase{"ThreeDigitYear", "1.1.100", F0, true, false, -77, "1.1.100"},
        // A date that the calendar does not have is refused in every form.
        DateCase{"ImpossibleDayLongYear", "31.02.1960", F0, true, false, -77, "31.02.1960"},
        DateCase{"ImpossibleDayShortYear", "31.02.60", F2, false, false, -77, "31.02.60"},
        DateCase{"ImpossibleMonthLongYear", "0/1994", F1, true, false, -77, "0/1994"},
        DateCase{"LeapDay", "29.2.96", F2, true, true, dmy(29, 2, 1996), "29.02.96"},
        DateCase{"FourDigitsInShortForm", "7/1994", F3, true, false, -77, "7/1994"},
        DateCase{"FourDigitsInLongForm", "7/1994", F1, true, true, dmy(0, 7, 1994), "07/1994"},
        DateCase{"EitherSeparator", " 1/3.94 ", F2, true, true, dmy(1, 3, 1994), "01.03.94"},
        DateCase{"DotInMonthForm", "12.93", F3, true, true, dmy(0, 12, 1993), "12/93"},
        DateCase{"DayZero", "0.1.94", F2, true, false, -77, "0.1.94"},
        DateCase{"Month13", "13/94", F3, true, false, -77, "13/94"},
        DateCase{"Day32", "32.1.94", F0, true, false, -77, "32.1.94"},
        DateCase{"TrailingText", "1.1.94x", F0, true, false, -77, "1.1.94x"},
        DateCase{"MissingYear", "7/", F1, true, false, -77, "7/"},
        DateCase{"RequiredEmpty", "", F1, true, false, -77, ""},
        DateCase{"OptionalEmpty", "", F2, false, true, -1, ""}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

// ---- check boxes and radios ---------------------------------------------------------------

TEST(Form, RadioGroupAndStates) {
    Form form;
    EXPECT_EQ(form.checkedRadio(701, 703), 0);
    form.checkRadio(702, 701, 703);
    EXPECT_EQ(form.checkedRadio(701, 703), 702);
    form.checkRadio(703, 701, 703);
    EXPECT_FALSE(form.checked(702));
    EXPECT_EQ(form.checkedRadio(701, 703), 703);
    EXPECT_TRUE(form.enabled(415));
    form.setEnabled(415, false);
    form.setVisible(701, false);
    EXPECT_FALSE(form.enabled(415));
    EXPECT_FALSE(form.visible(701));
    ScriptedDialogue port;
    Fields fields(form, port);
    form.setChecked(699, true);
    EXPECT_TRUE(fields.isChecked(699));
    EXPECT_FALSE(fields.isChecked(700));
}

} // namespace
