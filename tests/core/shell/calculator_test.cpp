/*
 * Key sequences are typed into a new Calculator and the display is compared with the expected
 * text. The keys pass through press one at a time, so a case covers the state carried from key to
 * key: the pending operator, the number being entered and the error. A last test follows the
 * status after single keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/shell/calculator.h"

using namespace domora;

namespace {

// Keys as typed: "_" is the sign change, "<" backspace, "\r" Enter; every other character is
// the key of that id.
std::string displayAfter(const std::string& keys) {
    Calculator c;
    for (char k : keys)
        c.press(k == '<' ? static_cast<int>(CalculatorKey::Backspace) : k);
    return c.display();
}

struct KeyCase {
    const char* name;
    const char* keys;
    const char* display;
};

// GoogleTest finds this by argument lookup and prints the case name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class CalculatorKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(CalculatorKeys, ShowTheDisplay) {
    EXPECT_EQ(displayAfter(GetParam().keys), GetParam().display);
}

// Operators have no precedence: 2+3*4 is worked out as 5 × 4 = 20. After + or - a percentage
// refers to the first operand, so 7+5% adds 0,35. The point is typed as "." but shown as a comma.
// A product of two fifteen-digit numbers has about thirty digits before the comma and cannot be
// shown, whereas surplus decimals are simply cut.
INSTANTIATE_TEST_SUITE_P(
    Table, CalculatorKeys,
    testing::Values(
        KeyCase{"StartsAtZero", "", "0"},
        KeyCase{"PercentOfTheOperandAdded", "7+5%", "7,35"},
        KeyCase{"PercentOfTheOperandTakenOff", "200-10%", "180"},
        KeyCase{"PercentOfAProduct", "50*10%", "5"},
        KeyCase{"PercentOfAQuotient", "50/10%", "500"},
        KeyCase{"PercentAlone", "5%", "5"},
        KeyCase{"DivisionByZero", "1/0=", "Error"},
        KeyCase{"ErrorIgnoresKeysButClear", "1/0=5+<_.", "Error"},
        KeyCase{"ClearLeavesTheError", "1/0=C", "0"},
        KeyCase{"ClearThenComputeAgain", "1/0=C3*4=", "12"},
        KeyCase{"FifteenDigitsAtMost", "1234567890123456", "123456789012345"},
        KeyCase{"PointOnce", "1.2.3", "1,23"},
        KeyCase{"PointFirst", ".5", "0,5"},
        KeyCase{"Product", "2*3=", "6"},
        KeyCase{"ResultIsTheNextOperand", "2*3=*2=", "12"},
        KeyCase{"ChainedOperators", "2+3*4=", "20"},
        KeyCase{"OperatorTwiceTakesTheLast", "6+*2=", "12"},
        KeyCase{"EnterComputesAsEquals", "9-4\r", "5"},
        KeyCase{"BackspaceOnOneDigit", "7<", "0"},
        KeyCase{"BackspaceTakesTheLastDigit", "123<", "12"},
        KeyCase{"BackspaceAfterAResultStartsANumber", "2*3=<", "0"},
        KeyCase{"SignChangeOfZero", "_", "-0"},
        KeyCase{"SignChangeTwice", "5__", "5"},
        KeyCase{"NegativeNumberEntered", "5_+2=", "-3"},
        KeyCase{"NegativeResult", "2-5=", "-3"},
        KeyCase{"SignChangeOfAResult", "2*3=_+1=", "-5"},
        KeyCase{"DigitAfterAResultStartsANewNumber", "2*3=4", "4"},
        KeyCase{"DecimalsCut", "1/3=", "0,3333333333"},
        KeyCase{"TooLongResultIsAnError", "999999999999999*999999999999999=", "Error"},
        KeyCase{"LongResultCutToTheDisplay", "100000/7=", "14285,714285716"},
        KeyCase{"LowerCaseClear", "12c", "0"},
        KeyCase{"UnknownKeyChangesNothing", "12x", "12"}));

// First means that the next digit begins a new number, as at the start and after an operator. The
// keys add up to one calculation: "/" first completes 4 + 0 = 4, and "=" then divides 4 by 0.
TEST(Calculator, StatusFollowsTheKeys) {
    Calculator c;
    EXPECT_EQ(c.status(), Calculator::Status::First);
    c.press('4');
    EXPECT_EQ(c.status(), Calculator::Status::Valid);
    c.press('+');
    EXPECT_EQ(c.status(), Calculator::Status::First);
    c.press('0');
    c.press('/');
    c.press('0');
    c.press('=');
    EXPECT_EQ(c.status(), Calculator::Status::Error);
}

} // namespace
