/*
 * Tests how calculated schedules are written as JSON and as CSV. A shared fixture calculates one
 * financing of two credits, whose single schedules and sum are then written to a string. JSON is
 * parsed again and compared with the schedule objects or with known amounts; CSV is split into
 * lines, of which the count, the header and the first and last rows are checked. The calculation
 * has to run before any writer is called, and the fixture's constructor sees to that.
 */
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/schedule_output.h"
#include "core/base/scripted_dialogue.h"

using namespace domora;
using nlohmann::json;

namespace {

// 100000 DM at 8 % with 1 % repayment from January 1994, and a life-insurance loan from July.
struct Financing {
    // The credits take slots 1 and 3 and leave 2 free, which keeps slot index and schedule number
    // apart: the life insurance has slot index 3 but is `schedule(2)`. The members are declared
    // below, yet they are initialised before this body runs, so `credits`, `set` and `dialogue`
    // are ready for use here.
    Financing() {
        auto m = std::make_unique<MortgageCredit>();
        m->loanAmount = 100000;
        m->valueDate = MonthDate::fromMonthYear(1, 1994);
        credits.put(1, std::move(m));
        auto v = std::make_unique<LifeInsuranceCredit>();
        v->loanAmount = 50000;
        v->termYears = 5;
        v->valueDate = MonthDate::fromMonthYear(7, 1994);
        credits.put(3, std::move(v));
        CalculateSchedules(credits, *set, dialogue);
    }
    CreditList credits;
    std::unique_ptr<ScheduleSet> set = std::make_unique<ScheduleSet>();
    ScriptedDialogue dialogue;
};

// The inner block destroys the writer before the text is taken, so anything it still puts out at
// its end is included.
std::string jsonText(const std::function<void(cli::JsonWriter&)>& write) {
    std::ostringstream out;
    {
        cli::JsonWriter w(out);
        write(w);
    }
    return out.str();
}

// Parsing doubles as a check of the syntax: `json::parse` throws on malformed text, which fails
// the calling test.
json scheduleJson(const CreditSchedule& c) {
    return json::parse(jsonText([&](cli::JsonWriter& w) { cli::writeScheduleJson(w, c); }));
}

json scheduleSetJson(const ScheduleSet& set) {
    return json::parse(jsonText([&](cli::JsonWriter& w) { cli::writeScheduleSetJson(w, set); }));
}

// `getline` drops the line ends and yields no extra entry after a final one, so "a\nb\n" gives two
// lines. A blank line in the middle would count as an empty entry.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

TEST(ScheduleJson, CarriesEveryFieldByNameInOrder) {
    const Financing f;
    // `nlohmann::json` sorts its keys, so the order written can be seen only through
    // `ordered_json`. The values are then checked on a plain copy.
    const auto ordered = nlohmann::ordered_json::parse(
        jsonText([&](cli::JsonWriter& w) { cli::writeScheduleJson(w, *f.set->schedule(1)); }));
    const json j = json::parse(ordered.dump());
    std::vector<std::string> keys;
    for (const auto& item : ordered.items())
        keys.push_back(item.key());
    const std::vector<std::string> expected = {"title",
                                               "loanAmount",
                                               "oneTimeCosts",
                                               "disagio",
                                               "instalment",
                                               "monthlyExtra",
                                               "repaymentRate",
                                               "repaymentAfterFixed",
                                               "nominalRate",
                                               "rateAfterFixed",
                                               "currentRate",
                                               "fixedRateMonths",
                                               "durationMonths",
                                               "startMonth",
                                               "settlementCode",
                                               "slotIndex",
                                               "payment",
                                               "repayment",
                                               "interest",
                                               "cumulativePayment",
                                               "residualDebt",
                                               "yearPayment",
                                               "yearRepayment",
                                               "yearInterest",
                                               "maxYearPayment",
                                               "maxYearRepayment",
                                               "maxYearInterest",
                                               "totalPayment",
                                               "avgPayment",
                                               "maxPayment",
                                               "totalRepayment",
                                               "avgRepayment",
                                               "maxRepayment",
                                               "totalInterest",
                                               "avgInterest",
                                               "maxInterest",
                                               "maxRepaymentPlusInterest",
                                               "maxResidualDebt"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(j["title"], "1");
    // The sum is 16843009, a number with the value 1 in each of its four bytes.
    EXPECT_EQ(j["settlementCode"], 1 + 256 + 65536 + (1 << 24));
    // 1128 is 94 * 12, which fits January 1994 counted in months from January 1900 as 0.
    EXPECT_EQ(j["startMonth"], 1128);
    EXPECT_EQ(j["durationMonths"], 331);
    // The series have a fixed length, indices 0 to 480, and are written in full although this
    // credit runs for just 331 months.
    for (const char* series :
         {"payment", "repayment", "interest", "cumulativePayment", "residualDebt"})
        EXPECT_EQ(j[series].size(), 481u) << series;
    for (const char* series : {"yearPayment", "yearRepayment", "yearInterest"})
        EXPECT_EQ(j[series].size(), 42u) << series;
}

TEST(ScheduleJson, NumbersReadBackAsTheSameValues) {
    const Financing f;
    const CreditSchedule& c = *f.set->schedule(1);
    const json j = scheduleJson(c);
    // One twelfth of 8 % interest plus 1 % repayment on 100000 DM: 9000 / 12 = 750.
    EXPECT_EQ(j["instalment"].get<double>(), 750.0);
    // The indices cover both ends of the array, 0 and 480, and month 330, the last of the 331 in
    // which something is paid. The values are compared without a tolerance, so the writer must
    // print enough digits to restore the same double.
    for (int q : {0, 1, 100, 330, 480}) {
        SCOPED_TRACE(q);
        EXPECT_EQ(j["interest"][q].get<double>(), c.interest[std::size_t(q)].toDouble());
        EXPECT_EQ(j["residualDebt"][q].get<double>(), c.residualDebt[std::size_t(q)].toDouble());
    }
    EXPECT_EQ(j["avgInterest"].get<double>(), c.avgInterest.toDouble());
}

// Loan amounts add up to 150000, but durations do not: the life insurance ends within the
// mortgage's 331 months, so the whole financing also takes 331.
TEST(ScheduleSetJson, HoldsTheSetValuesTheSumAndTheCreditsInOrder) {
    const Financing f;
    const json j = scheduleSetJson(*f.set);
    EXPECT_EQ(j["financingStart"], 1128);
    EXPECT_EQ(j["financingMonths"], 331);
    EXPECT_EQ(j["totalLoanAmount"].get<double>(), 150000.0);
    ASSERT_EQ(j["credits"].size(), 2u);
    // Array positions are consecutive while slot indices keep their gap: position 1 holds slot 3.
    EXPECT_EQ(j["credits"][0]["slotIndex"], 1);
    EXPECT_EQ(j["credits"][1]["slotIndex"], 3);
    EXPECT_EQ(j["sum"]["title"], "");
    EXPECT_EQ(j["sum"]["durationMonths"], 331);
    // Index 6 is July 1994, the first month in which both credits are paid: 750 + 275 = 1025. An
    // earlier month would show the mortgage alone.
    EXPECT_EQ(j["sum"]["payment"][6].get<double>(), f.set->sum().payment[6].toDouble());
}

// Without credits the set still has a sum, and its series keep their full 481 entries, so a reader
// of the JSON finds the same shape as for a real financing.
TEST(ScheduleSetJson, EmptyFinancingGivesAnEmptySet) {
    auto set = std::make_unique<ScheduleSet>();
    ScriptedDialogue dialogue;
    CalculateSchedules(CreditList{}, *set, dialogue);
    const json j = scheduleSetJson(*set);
    EXPECT_EQ(j["financingStart"], 0);
    EXPECT_EQ(j["financingMonths"], 0);
    EXPECT_EQ(j["totalLoanAmount"].get<double>(), 0.0);
    EXPECT_TRUE(j["credits"].empty());
    EXPECT_EQ(j["sum"]["payment"].size(), 481u);
}

struct CsvCase {
    const char* name;
    int schedule; // 0 for the sum
    // Counts the months without the header line.
    std::size_t rows;
    const char* first;
    const char* last;
};

class ScheduleCsv : public testing::TestWithParam<CsvCase> {};

TEST_P(ScheduleCsv, OneLinePerMonthFromTheFirstMonthToTheMonthAfterTheLast) {
    const Financing f;
    const CsvCase& p = GetParam();
    // Schedules are numbered from 1 without gaps, so 2 is the life insurance although it sits in
    // slot 3.
    const CreditSchedule& c = p.schedule == 0 ? f.set->sum() : *f.set->schedule(p.schedule);
    std::ostringstream out;
    // The start of the whole financing is passed for every schedule, yet a credit's rows must
    // begin with its own first month: the life insurance starts at 07/1994, not 01/1994.
    cli::writeScheduleCsv(out, c, f.set->FinancingStart());
    const auto rows = lines(out.str());
    // Checked with ASSERT because `rows[1]` and `rows.back()` below need the lines to exist.
    ASSERT_EQ(rows.size(), p.rows + 1);
    EXPECT_EQ(rows.front(), "month,payment,repayment,interest,cumulativePayment,residualDebt");
    EXPECT_EQ(rows[1], p.first);
    EXPECT_EQ(rows.back(), p.last);
}

// The row count is the duration plus one, for the closing month in which nothing is paid and the
// debt is 0.00. The mortgage has 331 + 1 = 332 rows, the life insurance 5 * 12 + 1 = 61. The last
// rows add up too: 60 payments of 275.00 make 16500.00, and with the mortgage's 248007.97 the sum
// reaches 264507.97.
INSTANTIATE_TEST_SUITE_P(
    Schedules, ScheduleCsv,
    testing::Values(CsvCase{"Mortgage", 1, 332, "01/1994,750.00,83.33,666.67,750.00,100000.00",
                            "08/2021,0.00,0.00,0.00,248007.97,0.00"},
                    CsvCase{"LifeInsurance", 2, 61, "07/1994,275.00,0.00,275.00,275.00,50000.00",
                            "07/1999,0.00,0.00,0.00,16500.00,0.00"},
                    CsvCase{"Sum", 0, 332, "01/1994,750.00,83.33,666.67,750.00,100000.00",
                            "08/2021,0.00,0.00,0.00,264507.97,0.00"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
