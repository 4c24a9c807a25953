// The figures of the plan report against their labels: a plan whose values fill their fields
// (a label reaching into a value's cells must not cut its digits), and a schedule that ends
// when the debt is paid off.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/scripted_dialogue.h"
#include "core/evaluations/evaluation_numbers.h"
#include "core/report/plan_report.h"
#include "core/report/report_format.h"
#include "core/report/text_page_device.h"

using namespace domora;

namespace {

using Pages = std::vector<std::vector<std::string>>;

constexpr int kL = 9;             // the left margin of the A4 grid
constexpr std::int32_t kMax = 9999999; // the largest amount a field takes

// A plan whose amounts are as large as the fields take: every section, and a credit of each
// of the four kinds, the mortgages and the building-society loan of close to ten million DM.
std::unique_ptr<Workspace> largePlan() {
    auto ws = std::make_unique<Workspace>();
    FinancingPlan& plan = ws->plan;
    plan.name = "Groß";

    auto person = std::make_unique<PersonRecord>();
    person->entryName.setText("Familie Groß");
    person->buyer.salaryMonths = 1300;
    person->buyer.monthlySalary = kMax;
    person->totalIncome = kMax;
    person->capitalIncome = kMax;
    person->otherIncome = kMax;
    person->totalExpenses = kMax;
    person->expenses[5].total = kMax;
    person->totalEquity = kMax;
    person->lifeInsuranceValue = kMax;
    person->ownWork = kMax;
    plan.lists[0].add(makeEntry("Familie Groß", std::move(person)));

    auto property = std::make_unique<PropertyRecord>();
    property->entryName.setText("Schloss");
    property->goal = Goal::Buy;
    property->priceOrSiteCosts = kMax;
    property->landCost = kMax;
    property->renovationOrBuildCosts = kMax;
    property->modernisationCosts = 1234567;
    property->otherCosts = kMax;
    property->transferTax = kMax;
    property->notaryFee = kMax;
    property->totalCosts = kMax;
    property->lendingValue = kMax;
    property->plotArea = kMax;
    property->studyArea = kMax;
    plan.lists[1].add(makeEntry("Schloss", std::move(property)));

    auto credits = std::make_unique<CreditList>();
    auto fixed = std::make_unique<MortgageCredit>();
    fixed->loanAmount = fixed->payoutAmount = kMax;
    fixed->nominalRate = 900;
    fixed->fixedRateMonths = 120;
    credits->put(1, std::move(fixed));
    auto variable = std::make_unique<MortgageCredit>();
    variable->variableRate = 1;
    variable->loanAmount = variable->payoutAmount = kMax;
    variable->nominalRate = 1200;
    variable->initialRepaymentRate = 200;
    variable->monthlyRates = filledMonthList(1200);
    variable->fixedMonthlyRate = 116667; // L / 12 × (12 % + 2 %)
    credits->put(2, std::move(variable));
    auto savings = std::make_unique<BuildingSavingsCredit>();
    savings->contractSum = kMax;
    savings->savedBalance = 4000000;
    credits->put(3, std::move(savings));
    auto life = std::make_unique<LifeInsuranceCredit>();
    // Paid by the end of the fixed period: a little over 1,4 million, ten cells.
    life->loanAmount = life->payoutAmount = 2000000;
    life->insuranceContribution = 850;
    credits->put(4, std::move(life));
    plan.lists[2].add(makeEntry("Millionen", std::move(credits)));

    for (std::size_t a = 0; a < kAreaCount; ++a)
        plan.selections[a].pick(plan.lists[a].at(0));
    return ws;
}

Pages print(Workspace& ws, const ReportSections& sections) {
    TextPageDevice device;
    ScriptedDialogue ui;
    EXPECT_TRUE(runPlanReport(ws.printer, &device, ws, sections, ui));
    return device.pages();
}

const CreditSchedule& scheduleOf(const Workspace& ws, int slot) {
    for (const CreditSchedule& c : ws.schedules.schedules())
        if (c.title == std::to_string(slot))
            return c;
    ADD_FAILURE() << "no schedule for slot " << slot;
    return ws.schedules.schedules().front();
}

std::string fixed(Real6 value) {
    return reportFixed(value, 0);
}

struct ValueRow {
    const char* name;
    int page; // person 0, property 1, then the forms of slots 1 to 4
    int row;
    int indent; // of the label, from the left margin
    const char* label;
    std::function<std::string(const Workspace&)> value;
    const char* unit;
};

void PrintTo(const ValueRow& r, std::ostream* os) {
    *os << r.name;
}

std::function<std::string(const Workspace&)> whole(std::int32_t v) {
    return [v](const Workspace&) { return std::to_string(v); };
}

class ReportValues : public testing::TestWithParam<ValueRow> {};

// The label stands from its column up to the value's first digit at least, the value whole
// and the unit after it.
TEST_P(ReportValues, TheValueStaysWholeAndTheLabelKeepsItsCells) {
    const ValueRow& r = GetParam();
    const std::unique_ptr<Workspace> ws = largePlan();
    ReportSections sections;
    sections.on[std::size_t(ReportSection::Person)] = true;
    sections.on[std::size_t(ReportSection::Property)] = true;
    sections.on[std::size_t(ReportSection::Financing)] = true;
    const Pages pages = print(*ws, sections);
    ASSERT_EQ(pages.size(), 6u);
    const std::string& line = pages[std::size_t(r.page)][std::size_t(r.row)];
    const std::string value = r.value(*ws);
    const std::string label = r.label;
    const std::size_t labelAt = std::size_t(kL + r.indent);
    // The digits after the label (the row may hold a second figure further on).
    const std::size_t at = line.find(value, labelAt + 1);
    ASSERT_NE(at, std::string::npos) << "[" << line << "] lacks " << value;
    EXPECT_TRUE(at == 0 || !std::isdigit(static_cast<unsigned char>(line[at - 1]))) << line;
    std::string shown = line.substr(labelAt, at - labelAt);
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, label.substr(0, std::min(label.size(), at - labelAt))) << line;
    EXPECT_EQ(line.compare(at + value.size(), std::string(r.unit).size() + 1,
                           std::string(" ") + r.unit),
              0)
        << line;
}

INSTANTIATE_TEST_SUITE_P(
    LargeValues, ReportValues,
    testing::Values(
        ValueRow{"TotalIncome", 0, 23, 0, "Gesamtbruttoeinkommen:", whole(kMax), "DM"},
        ValueRow{"SalaryOfThirteenMonths", 0, 25, 0, " ... nicht selbständig:",
                 whole(129999987), "DM"},
        ValueRow{"CapitalIncome", 0, 27, 0, " ... aus Kapitalvermögen:", whole(kMax), "DM"},
        ValueRow{"Insurances", 0, 43, 0, " ... Versicherungen:", whole(kMax), "DM"},
        ValueRow{"TotalEquity", 0, 49, 0, "Gesamteigenkapital:", whole(kMax), "DM"},
        ValueRow{"LifeInsuranceEquity", 0, 54, 0, " ... Lebensversicherung:", whole(kMax), "DM"},
        ValueRow{"PlotArea", 1, 25, 0, "Grundstücksfläche:", whole(kMax), "qm"},
        ValueRow{"StudyArea", 1, 31, 4, "Anteil Arbeitszimmer:", whole(kMax), "qm"},
        ValueRow{"Price", 1, 37, 0, "Kaufpreis:", whole(kMax), "DM"},
        ValueRow{"LandCost", 1, 38, 4, "davon Grundstückspreis:", whole(kMax), "DM"},
        ValueRow{"Modernisation", 1, 40, 0, "Instandsetzungs-/Modernisierungskosten:",
                 whole(1234567), "DM"},
        ValueRow{"NotaryFee", 1, 45, 4, "Notar- und Grundbuchkosten:", whole(kMax), "DM"},
        ValueRow{"TotalCosts", 1, 48, 0, "Gesamtkosten:", whole(kMax), "DM"},
        ValueRow{"FixedLoan", 2, 15, 0, "Kreditbetrag:", whole(kMax), "DM"},
        ValueRow{"FixedPaidByFixedEnd", 2, 39, 0, "bis zum Ablauf der Zinsbindung:",
                 [](const Workspace& ws) {
                     return fixed(scheduleOf(ws, 1).cumulativePayment[119]);
                 },
                 "DM"},
        ValueRow{"FixedResidualDebt", 2, 36, 0, "Zinsbindung:",
                 [](const Workspace& ws) { return fixed(scheduleOf(ws, 1).residualDebt[119]); },
                 "DM"},
        ValueRow{"FixedPaidInAll", 2, 52, 0, "Summe der geleisteten Zahlungen:",
                 [](const Workspace& ws) {
                     const CreditSchedule& c = scheduleOf(ws, 1);
                     return fixed(c.cumulativePayment[std::size_t(c.durationMonths)]);
                 },
                 "DM"},
        ValueRow{"VariableAveragePayment", 3, 26, 0, "durchschnittliche monatliche Zahlung:",
                 [](const Workspace& ws) { return fixed(scheduleOf(ws, 2).avgPayment); }, "DM"},
        ValueRow{"VariableInstalment", 3, 25, 0, "regelmäßige monatliche Zahlung:",
                 [](const Workspace& ws) { return fixed(scheduleOf(ws, 2).instalment); }, "DM"},
        ValueRow{"ContractSum", 4, 19, 0, "Bausparsumme:", whole(kMax), "DM"},
        ValueRow{"SavingsPaidInAll", 4, 39, 0, "Summe der geleisteten Zahlungen:",
                 [](const Workspace& ws) {
                     const CreditSchedule& c = scheduleOf(ws, 3);
                     return fixed(c.cumulativePayment[std::size_t(c.durationMonths)]);
                 },
                 "DM"},
        ValueRow{"InsuranceSum", 5, 15, 0, "Versicherungssumme:", whole(2000000), "DM"},
        ValueRow{"InsuranceContribution", 5, 16, 0, "monatlicher Versicherungsbeitrag:",
                 [](const Workspace& ws) { return fixed(scheduleOf(ws, 4).monthlyExtra); }, "DM"},
        ValueRow{"InsurancePaidByFixedEnd", 5, 37, 5, "bis zum Ablauf der Zinsbindung:",
                 [](const Workspace& ws) {
                     return fixed(scheduleOf(ws, 4).cumulativePayment[119]);
                 },
                 "DM"},
        ValueRow{"InsuranceResidualDebt", 5, 34, 5, "Zinsbindung:",
                 [](const Workspace& ws) { return fixed(scheduleOf(ws, 4).residualDebt[119]); },
                 "DM"}),
    [](const auto& info) { return std::string(info.param.name); });

// The widest of these figures fill their fields: the table above does meet labels that reach
// into a value's cells.
TEST(ReportValues, TheLargePlanReachesIntoTheLabels) {
    const std::unique_ptr<Workspace> ws = largePlan();
    print(*ws, ReportSections::all());
    EXPECT_EQ(fixed(scheduleOf(*ws, 4).cumulativePayment[119]).size(), 10u);
    EXPECT_GE(fixed(scheduleOf(*ws, 2).avgPayment).size(), 9u);
}

// A fixed-rate mortgage paid off long before its fixed period ends.
std::unique_ptr<Workspace> earlyPayoffPlan() {
    std::unique_ptr<Workspace> ws = largePlan();
    auto credits = std::make_unique<CreditList>();
    auto m = std::make_unique<MortgageCredit>();
    m->loanAmount = m->payoutAmount = 100000;
    m->nominalRate = 800;
    m->initialRepaymentRate = 2000; // 20 % a year: paid off in about four years
    m->fixedRateMonths = 240;
    m->valueDate = MonthDate::fromMonthYear(1, 1994);
    credits->put(1, std::move(m));
    ws->plan.lists[2].add(makeEntry("Schnell", std::move(credits)));
    ws->plan.selections[2].pick(ws->plan.lists[2].at(1));
    return ws;
}

TEST(ReportSchedule, EndsWithTheMonthTheDebtIsPaidOff) {
    const std::unique_ptr<Workspace> ws = earlyPayoffPlan();
    ReportSections sections;
    sections.on[std::size_t(ReportSection::Schedules)] = true;
    const Pages pages = print(*ws, sections);
    const CreditSchedule& c = scheduleOf(*ws, 1);
    ASSERT_GT(c.durationMonths, 40);
    ASSERT_LT(c.durationMonths, 120);
    std::vector<std::string> lines;
    for (const std::vector<std::string>& page : pages)
        for (const std::string& row : page)
            if (row.size() > 19 && row.compare(0, 12, std::string(12, ' ')) == 0 && row[14] == '/')
                lines.push_back(row);
    ASSERT_EQ(lines.size(), std::size_t(c.durationMonths));
    // 45 lines a page: two pages, not the six of the fixed period.
    EXPECT_EQ(pages.size(), 2u);
    // The last line pays off the rest (its payment is its residual debt); none is a line
    // of zeros.
    const std::string& last = lines.back();
    EXPECT_EQ(last.substr(12, 7), reportMonth(monthNumberOf(c.startMonth) + c.durationMonths - 1));
    EXPECT_EQ(last.substr(24, 10), last.substr(37, 10)) << last;
    EXPECT_EQ(reportFixed(c.residualDebt[std::size_t(c.durationMonths)], 13),
              reportFixed(Real6(0), 13));
    for (const std::string& line : lines)
        EXPECT_NE(line.substr(37, 10), reportFixed(Real6(0))) << line;
}

} // namespace
