#include "cli/schedule_output.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/base/month_date.h"

namespace domora::cli {
namespace {

using nlohmann::ordered_json;

// A double holds a Real6 exactly; JSON numbers are written so that they read back unchanged.
ordered_json number(Real6 value) {
    return value.toDouble();
}

template <class Series> ordered_json seriesJson(const Series& series) {
    ordered_json list = ordered_json::array();
    for (const Real6& v : series)
        list.push_back(number(v));
    return list;
}

std::string amount(Real6 value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value.toDouble());
    return text;
}

} // namespace

ordered_json scheduleJson(const CreditSchedule& c) {
    ordered_json j;
    j["title"] = c.title;
    j["loanAmount"] = number(c.loanAmount);
    j["oneTimeCosts"] = number(c.oneTimeCosts);
    j["disagio"] = number(c.disagio);
    j["instalment"] = number(c.instalment);
    j["monthlyExtra"] = number(c.monthlyExtra);
    j["repaymentRate"] = number(c.repaymentRate);
    j["repaymentAfterFixed"] = number(c.repaymentAfterFixed);
    j["nominalRate"] = number(c.nominalRate);
    j["rateAfterFixed"] = number(c.rateAfterFixed);
    j["currentRate"] = number(c.currentRate);
    j["fixedRateMonths"] = c.fixedRateMonths;
    j["durationMonths"] = c.durationMonths;
    j["startMonth"] = c.startMonth.raw;
    j["settlementCode"] = c.settlementCode;
    j["slotIndex"] = c.slotIndex;
    j["payment"] = seriesJson(c.payment);
    j["repayment"] = seriesJson(c.repayment);
    j["interest"] = seriesJson(c.interest);
    j["cumulativePayment"] = seriesJson(c.cumulativePayment);
    j["residualDebt"] = seriesJson(c.residualDebt);
    j["yearPayment"] = seriesJson(c.yearPayment);
    j["yearRepayment"] = seriesJson(c.yearRepayment);
    j["yearInterest"] = seriesJson(c.yearInterest);
    j["maxYearPayment"] = number(c.maxYearPayment);
    j["maxYearRepayment"] = number(c.maxYearRepayment);
    j["maxYearInterest"] = number(c.maxYearInterest);
    j["totalPayment"] = number(c.totalPayment);
    j["avgPayment"] = number(c.avgPayment);
    j["maxPayment"] = number(c.maxPayment);
    j["totalRepayment"] = number(c.totalRepayment);
    j["avgRepayment"] = number(c.avgRepayment);
    j["maxRepayment"] = number(c.maxRepayment);
    j["totalInterest"] = number(c.totalInterest);
    j["avgInterest"] = number(c.avgInterest);
    j["maxInterest"] = number(c.maxInterest);
    j["maxRepaymentPlusInterest"] = number(c.maxRepaymentPlusInterest);
    j["maxResidualDebt"] = number(c.maxResidualDebt);
    return j;
}

ordered_json scheduleSetJson(const ScheduleSet& set) {
    ordered_json j;
    j["financingStart"] = set.FinancingStart().raw;
    j["financingMonths"] = set.FinancingMonths();
    j["totalLoanAmount"] = number(set.TotalLoanAmount());
    j["sum"] = scheduleJson(set.sum());
    ordered_json credits = ordered_json::array();
    for (const CreditSchedule& c : set.schedules())
        credits.push_back(scheduleJson(c));
    j["credits"] = std::move(credits);
    return j;
}

void writeScheduleCsv(std::ostream& out, const CreditSchedule& c, MonthDate financingStart) {
    out << "month,payment,repayment,interest,cumulativePayment,residualDebt\n";
    const std::int64_t s = std::int64_t(c.startMonth.raw) - financingStart.raw;
    if (s < 0 || s > kLastMonthIndex)
        return;
    const int last = std::min(int(s) + c.durationMonths, kLastMonthIndex);
    for (int q = int(s); q <= last; ++q) {
        const MonthDate month(financingStart.raw + q);
        out << formatDate(month, DateForm::MonthYear4) << ',' << amount(c.payment[q]) << ','
            << amount(c.repayment[q]) << ',' << amount(c.interest[q]) << ','
            << amount(c.cumulativePayment[q]) << ',' << amount(c.residualDebt[q]) << '\n';
    }
}

} // namespace domora::cli
