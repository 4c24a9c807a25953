#include "core/evaluations/financing_budget.h"

#include <algorithm>
#include <vector>

#include "core/base/amount.h"
#include "core/credit/credit_variants.h"
#include "core/evaluations/liquidity.h"

namespace domora {

namespace {

constexpr int kLongestHorizon = kMonthIndexCount;

int clampedMonths(std::int64_t months) {
    return static_cast<int>(std::clamp<std::int64_t>(months, 1, kLongestHorizon));
}

// The reserve of each checked month with the financing costs of one variant of the credits.
// The income and living side does not depend on the credits, only on the financing start, so
// it is computed once and each variant adds its costs as the liquidity does.
class ReserveProbe {
public:
    ReserveProbe(const PersonRecord& person, const PropertyRecord& property,
                 const CreditList& credits, TaxBasis& basis, int months)
        : person_(person), property_(property), basis_(basis), months_(months),
          variant_(makeVariantSchedules()) {
        calculateVariant(credits, *variant_);
        start_ = variant_->set.FinancingStart();
        const TaxInputs in{person_, property_, variant_->set, basis_};
        available_.reserve(std::size_t(months_));
        for (int k = 0; k < months_; ++k)
            available_.push_back(LiquidityOf(in, k).available);
    }

    // The lowest reserve with the credits (the first month of equal ones).
    TightestMonth tightest(const CreditList& credits) {
        calculateVariant(credits, *variant_);
        const ScheduleSet& set = variant_->set;
        TightestMonth t{0, 0};
        // A credit scaled down to nothing can move the financing start: then every month is
        // computed anew.
        const bool sameStart = set.FinancingStart().raw == start_.raw;
        const TaxInputs in{person_, property_, set, basis_};
        for (int k = 0; k < months_; ++k) {
            const std::int32_t reserve =
                sameStart ? reserveOf(available_[std::size_t(k)], financingCostsOf(set, k))
                          : LiquidityOf(in, k).reserve;
            if (k == 0 || reserve < t.reserve)
                t = {k, reserve};
        }
        return t;
    }

    // The lowest reserve without any credit.
    TightestMonth withoutCredits() const {
        TightestMonth t{0, available_.empty() ? 0 : available_[0]};
        for (int k = 1; k < months_; ++k)
            if (available_[std::size_t(k)] < t.reserve)
                t = {k, available_[std::size_t(k)]};
        return t;
    }

    MonthDate start() const { return start_; }

private:
    const PersonRecord& person_;
    const PropertyRecord& property_;
    TaxBasis& basis_;
    int months_;
    std::unique_ptr<VariantSchedules> variant_;
    MonthDate start_{0};
    std::vector<std::int32_t> available_;
};

// The largest total that keeps every credit within the amounts its fields hold.
std::int64_t largestTotal(const CreditList& credits, std::int64_t size) {
    std::int64_t largest = std::int64_t(kMaxCreditSchedules) * 9999999;
    for (int slot = 1; slot <= CreditList::kSlotCount; ++slot) {
        const std::int64_t share = creditSize(credits, slot);
        if (share > 0)
            largest = std::min(largest, 9999999 * size / share);
    }
    return largest;
}

} // namespace

int defaultBudgetMonths(const CreditList& credits) {
    std::int32_t longest = 0;
    for (int slot = 1; slot <= CreditList::kSlotCount; ++slot) {
        if (const auto* m = credits.creditAt<MortgageCredit>(slot)) {
            if (!m->variableRate && counted(m->loanAmount) > 0)
                longest = std::max(longest, m->fixedRateMonths);
        } else if (const auto* v = credits.creditAt<LifeInsuranceCredit>(slot)) {
            if (counted(v->loanAmount) > 0)
                longest = std::max(longest, v->fixedRateMonths);
        }
    }
    if (longest > 0)
        return clampedMonths(longest);
    auto variant = makeVariantSchedules();
    calculateVariant(credits, *variant);
    return clampedMonths(variant->set.FinancingMonths());
}

TightestMonth tightestReserve(const PersonRecord& person, const PropertyRecord& property,
                              const CreditList& credits, TaxBasis& basis, int months) {
    auto variant = makeVariantSchedules();
    calculateVariant(credits, *variant);
    const TaxInputs in{person, property, variant->set, basis};
    TightestMonth t{0, 0};
    for (int k = 0; k < clampedMonths(months); ++k) {
        const std::int32_t reserve = LiquidityOf(in, k).reserve;
        if (k == 0 || reserve < t.reserve)
            t = {k, reserve};
    }
    return t;
}

BudgetAnswer FinancingBudget(const PersonRecord& person, const PropertyRecord& property,
                             const CreditList& credits, TaxBasis& basis, const BudgetQuery& query) {
    BudgetAnswer a;
    const std::int64_t size = creditsSize(credits);
    if (size <= 0) {
        a.error = BudgetError::NoCredits;
        return a;
    }
    a.months = query.years > 0 ? clampedMonths(std::int64_t(query.years) * 12)
                               : defaultBudgetMonths(credits);
    ReserveProbe probe(person, property, credits, basis, a.months);
    const auto fits = [&](std::int64_t total) {
        return probe.tightest(scaledCredits(credits, total)).reserve >= query.reserveFloor;
    };

    std::int64_t best = 0;
    TightestMonth tightest = probe.withoutCredits();
    if (tightest.reserve < query.reserveFloor) {
        a.fits = false;
    } else {
        a.fits = true;
        const std::int64_t largest = largestTotal(credits, size);
        if (fits(largest)) {
            best = largest;
            a.atLimit = true;
        } else {
            // 0 fits, `largest` does not; the costs grow with the total.
            std::int64_t lo = 0;
            std::int64_t hi = largest;
            while (hi - lo > 1) {
                const std::int64_t mid = lo + (hi - lo) / 2;
                (fits(mid) ? lo : hi) = mid;
            }
            best = lo;
        }
    }
    a.credits = scaledCredits(credits, best);
    a.total = creditsSize(a.credits);
    if (a.total > 0)
        tightest = tightestReserve(person, property, a.credits, basis, a.months);
    a.tightestMonth = tightest.index;
    a.tightestReserve = tightest.reserve;
    a.tightestDate = MonthDate(probe.start().months() + tightest.index);
    return a;
}

} // namespace domora
