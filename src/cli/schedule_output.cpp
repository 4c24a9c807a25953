#include "cli/schedule_output.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/base/month_date.h"

namespace domora::cli {
namespace {

// A double holds a Real6 exactly; JSON numbers are written so that they read back unchanged.
template <class Series> void writeSeries(JsonWriter& w, std::string_view name, const Series& series) {
    w.key(name);
    w.beginArray();
    for (const Real6& v : series)
        w.value(v.toDouble());
    w.endArray();
}

void writeNumber(JsonWriter& w, std::string_view name, Real6 value) {
    w.member(name, value.toDouble());
}

std::string amount(Real6 value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value.toDouble());
    return text;
}

} // namespace

void writeScheduleJson(JsonWriter& w, const CreditSchedule& c) {
    w.beginObject();
    w.member("title", c.title);
    writeNumber(w, "loanAmount", c.loanAmount);
    writeNumber(w, "oneTimeCosts", c.oneTimeCosts);
    writeNumber(w, "disagio", c.disagio);
    writeNumber(w, "instalment", c.instalment);
    writeNumber(w, "monthlyExtra", c.monthlyExtra);
    writeNumber(w, "repaymentRate", c.repaymentRate);
    writeNumber(w, "repaymentAfterFixed", c.repaymentAfterFixed);
    writeNumber(w, "nominalRate", c.nominalRate);
    writeNumber(w, "rateAfterFixed", c.rateAfterFixed);
    writeNumber(w, "currentRate", c.currentRate);
    w.member("fixedRateMonths", c.fixedRateMonths);
    w.member("durationMonths", c.durationMonths);
    w.member("startMonth", c.startMonth.raw);
    w.member("settlementCode", c.settlementCode);
    w.member("slotIndex", c.slotIndex);
    writeSeries(w, "payment", c.payment);
    writeSeries(w, "repayment", c.repayment);
    writeSeries(w, "interest", c.interest);
    writeSeries(w, "cumulativePayment", c.cumulativePayment);
    writeSeries(w, "residualDebt", c.residualDebt);
    writeSeries(w, "yearPayment", c.yearPayment);
    writeSeries(w, "yearRepayment", c.yearRepayment);
    writeSeries(w, "yearInterest", c.yearInterest);
    writeNumber(w, "maxYearPayment", c.maxYearPayment);
    writeNumber(w, "maxYearRepayment", c.maxYearRepayment);
    writeNumber(w, "maxYearInterest", c.maxYearInterest);
    writeNumber(w, "totalPayment", c.totalPayment);
    writeNumber(w, "avgPayment", c.avgPayment);
    writeNumber(w, "maxPayment", c.maxPayment);
    writeNumber(w, "totalRepayment", c.totalRepayment);
    writeNumber(w, "avgRepayment", c.avgRepayment);
    writeNumber(w, "maxRepayment", c.maxRepayment);
    writeNumber(w, "totalInterest", c.totalInterest);
    writeNumber(w, "avgInterest", c.avgInterest);
    writeNumber(w, "maxInterest", c.maxInterest);
    writeNumber(w, "maxRepaymentPlusInterest", c.maxRepaymentPlusInterest);
    writeNumber(w, "maxResidualDebt", c.maxResidualDebt);
    w.endObject();
}

void writeScheduleSetJson(JsonWriter& w, const ScheduleSet& set) {
    w.beginObject();
    w.member("financingStart", set.FinancingStart().raw);
    w.member("financingMonths", set.FinancingMonths());
    writeNumber(w, "totalLoanAmount", set.TotalLoanAmount());
    w.key("sum");
    writeScheduleJson(w, set.sum());
    w.key("credits");
    w.beginArray();
    for (const CreditSchedule& c : set.schedules())
        writeScheduleJson(w, c);
    w.endArray();
    w.endObject();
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
