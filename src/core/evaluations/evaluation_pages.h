#pragma once
// What the liquidity, tax advantages and comparison windows show, as texts with their
// colours: every figure and every choice between texts is made here, so that the windows
// only place and paint them.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/evaluations/tax_basis.h"
#include "core/plan/financing_plan.h"

namespace domora {

// The colour a value is written in.
enum class TextTone { Black, Red, Green, DarkRed, DarkGreen };

// ---- Liquidity ----

// The scroll bar's range: the first column shows month index position - 1.
inline constexpr int kLiquidityFirstPosition = 1;
inline constexpr int kLiquidityLastPosition = 476;
inline constexpr int kLiquidityPageStep = 6;
inline constexpr int kLiquidityColumns = 6;
inline constexpr int kLiquidityRowCount = 11;

struct LiquidityRow {
    int row;                // on the window's grid of rows 0..16
    std::string_view label; // empty for the month row
    bool shaded;            // light gray instead of white
    int width;              // characters the number is padded to; 0 for the month
    bool signColoured;      // red below 0, green otherwise
};
// The month row first, then the figures from "Bruttoeinkommen" to "Reserve".
std::span<const LiquidityRow, kLiquidityRowCount> liquidityRows();

struct ToneText {
    std::string text;
    TextTone tone = TextTone::Black;
};

struct LiquidityPage {
    int position = kLiquidityFirstPosition;
    // cells[i][r]: column i (month index position - 1 + i), row r of liquidityRows().
    std::array<std::array<ToneText, kLiquidityRowCount>, kLiquidityColumns> cells;
};

// Six months from a scroll position (held to the range).
LiquidityPage liquidityPage(const TaxInputs& in, int position);

struct LiquidityMonth;
// The whole-DM figures of a month in the order of the rows after the month row.
std::array<std::int32_t, kLiquidityRowCount - 1> liquidityFigures(const LiquidityMonth& m);

// ---- Tax advantages ----

inline constexpr int kTaxWindowYears = 8;
inline constexpr int kTaxColumns = 6;

struct TwoLineHeading {
    std::string_view upper; // empty when the column has one line
    std::string_view lower;
};

// The column headings of the two tables; the summary's tax columns say whether church tax is
// included.
struct TaxHeadings {
    std::array<TwoLineHeading, kTaxColumns> summary;
    std::array<TwoLineHeading, kTaxColumns> detail;
};
TaxHeadings taxHeadings(const TaxBasis& basis);

// The vertical scroll bar: only with more than eight years; the position is the year index
// of the first row.
struct TaxScrollRange {
    bool shown = false;
    int maximum = 0;
    int pageStep = kTaxWindowYears;
};
TaxScrollRange taxScrollRange(int yearCount);

// A value in the amount format, padded on the left with two blanks per character it has
// fewer than nine.
std::string taxCellText(std::int32_t dm);

struct TaxWindowRow {
    std::string year; // four digits
    std::array<std::string, kTaxColumns> summary;
    std::array<std::string, kTaxColumns> detail;
    TextTone savingTone = TextTone::DarkGreen; // of the summary's tax saving
};

struct TaxWindowPage {
    int position = 0;
    std::array<TaxWindowRow, kTaxWindowYears> rows;
};

// Eight years from the year index `position`, evaluated row by row in the window's order.
TaxWindowPage taxWindowPage(const TaxInputs& in, int position);

// The two tables' values of year index a, evaluated in the window's order (an evaluation
// carries the interest deduction on, so the order matters).
struct TaxYearFigures {
    std::array<std::int32_t, kTaxColumns> summary{};
    std::array<std::int32_t, kTaxColumns> detail{};
};
TaxYearFigures taxYearFigures(const TaxInputs& in, int a);

// The inputs of the tax values from the plan's picked household and property with schedules
// and a basis kept from an earlier moment; none when either is not picked.
std::optional<TaxInputs> taxInputsWith(const FinancingPlan& plan, const ScheduleSet& schedules,
                                       TaxBasis& basis);

// ---- Comparison of financings ----

// The upper panel: who buys what, and how much is to be financed.
struct ComparisonHeader {
    std::string buyer;
    std::string coBuyer; // empty unless the buyer is married
    std::string objectKind;
    std::string street;
    std::string place; // postcode and city
    std::string financingNeed;
};
ComparisonHeader comparisonHeaderOf(const PersonRecord& person, const PropertyRecord& property);
// For the plan's picks; none when the household or the property is not picked.
std::optional<ComparisonHeader> comparisonHeaderOf(const FinancingPlan& plan);

// The names the list box offers: the financing entries in the order of their list.
std::vector<std::string> comparisonChoices(const FinancingPlan& plan);

} // namespace domora
