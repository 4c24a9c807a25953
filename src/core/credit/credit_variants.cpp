#include "core/credit/credit_variants.h"

#include <algorithm>
#include <cmath>

#include "core/base/amount.h"

namespace domora {

namespace {

// A DM amount in proportion, whole DM (exact halves away from zero); "not given" and 0 stay.
std::int32_t scaled(std::int32_t value, std::int64_t newSize, std::int64_t oldSize) {
    if (value == kNotGiven || value == 0 || oldSize == 0)
        return value;
    const long double exact = static_cast<long double>(value) * newSize / oldSize;
    return saturatedInt32(std::llround(exact));
}

void scaleList(MonthList& list, std::int64_t newSize, std::int64_t oldSize) {
    for (std::int32_t& v : list)
        v = scaled(v, newSize, oldSize);
}

// Beeps of the schedule engine (a credit of an unknown kind) are counted, not sounded.
class CountingDialogue : public UserDialogue {
public:
    explicit CountingDialogue(int& beeps) : beeps_(beeps) {}
    void beep() override { ++beeps_; }
    Answer message(std::string_view, std::string_view, Buttons, Icon) override {
        return Answer::Ok;
    }
    void focus(int) override {}

private:
    int& beeps_;
};

} // namespace

std::int32_t creditSize(const CreditList& credits, int slot) {
    if (const auto* m = credits.creditAt<MortgageCredit>(slot))
        return saturatedInt32(counted(m->loanAmount));
    if (const auto* b = credits.creditAt<BuildingSavingsCredit>(slot))
        return buildingSavingsLoanPart(*b);
    if (const auto* v = credits.creditAt<LifeInsuranceCredit>(slot))
        return saturatedInt32(counted(v->loanAmount));
    return 0;
}

std::int64_t creditsSize(const CreditList& credits) {
    std::int64_t sum = 0;
    for (int slot = 1; slot <= CreditList::kSlotCount; ++slot)
        sum += std::max<std::int32_t>(0, creditSize(credits, slot));
    return sum;
}

MortgageCredit scaledCredit(const MortgageCredit& credit, std::int64_t newSize,
                            std::int64_t oldSize) {
    MortgageCredit c = credit;
    for (std::int32_t* v : {&c.financedAmount, &c.payoutAmount, &c.loanAmount, &c.disagio,
                            &c.otherCosts, &c.fixedMonthlyRate})
        *v = scaled(*v, newSize, oldSize);
    scaleList(c.specialRepayments, newSize, oldSize);
    return c;
}

BuildingSavingsCredit scaledCredit(const BuildingSavingsCredit& credit, std::int64_t newSize,
                                   std::int64_t oldSize) {
    BuildingSavingsCredit c = credit;
    for (std::int32_t* v :
         {&c.financedAmount, &c.contractSum, &c.savedBalance, &c.disagio, &c.otherCosts})
        *v = scaled(*v, newSize, oldSize);
    scaleList(c.specialRepayments, newSize, oldSize);
    return c;
}

LifeInsuranceCredit scaledCredit(const LifeInsuranceCredit& credit, std::int64_t newSize,
                                 std::int64_t oldSize) {
    LifeInsuranceCredit c = credit;
    for (std::int32_t* v : {&c.financedAmount, &c.payoutAmount, &c.loanAmount, &c.disagio,
                            &c.insuranceContribution})
        *v = scaled(*v, newSize, oldSize);
    return c;
}

CreditList scaledCredits(const CreditList& credits, std::int64_t totalSize) {
    CreditList out;
    const std::int64_t size = creditsSize(credits);
    if (size <= 0)
        return out;
    for (int slot = 1; slot <= CreditList::kSlotCount; ++slot) {
        const std::int64_t old = creditSize(credits, slot);
        // Each credit's share of the new total, whole DM.
        const std::int64_t wanted =
            old <= 0 ? old
                     : std::llround(static_cast<long double>(old) * totalSize / size);
        if (const auto* m = credits.creditAt<MortgageCredit>(slot))
            out.put(slot, std::make_unique<MortgageCredit>(scaledCredit(*m, wanted, old)));
        else if (const auto* b = credits.creditAt<BuildingSavingsCredit>(slot))
            out.put(slot, std::make_unique<BuildingSavingsCredit>(scaledCredit(*b, wanted, old)));
        else if (const auto* v = credits.creditAt<LifeInsuranceCredit>(slot))
            out.put(slot, std::make_unique<LifeInsuranceCredit>(scaledCredit(*v, wanted, old)));
    }
    out.recomputeTotal();
    return out;
}

std::unique_ptr<VariantSchedules> makeVariantSchedules() {
    return std::make_unique<VariantSchedules>();
}

void calculateVariant(const CreditList& credits, VariantSchedules& out) {
    CountingDialogue dialogue(out.beeps);
    CalculateSchedules(credits, out.set, dialogue);
}

const CreditSchedule* calculateAlone(const MortgageCredit& credit, VariantSchedules& out) {
    CreditList alone;
    alone.put(1, std::make_unique<MortgageCredit>(credit));
    calculateVariant(alone, out);
    return out.set.schedule(1);
}

int payoffMonths(const CreditSchedule& schedule, const ScheduleSet& set) {
    const std::int64_t s = std::int64_t(schedule.startMonth.raw) - set.FinancingStart().raw;
    // A duration cut to the longest one may hide a debt still open at the last month.
    const std::int64_t months =
        schedule.durationMonths >= kMaxDurationMonths ? kLastMonthIndex : schedule.durationMonths;
    const std::int64_t end = std::min<std::int64_t>(s + months, kLastMonthIndex);
    if (end < 0 || schedule.residualDebt[std::size_t(end)] > Real6(0.1))
        return -1;
    return schedule.durationMonths;
}

} // namespace domora
