#pragma once
// Dialog 306 "Effektivzins (wahr)", opened from page 1 of the mortgage dialog: the true
// effective rate counts the credit's side costs as if they were disagio. It shows the loan
// that such a disagio would make (301), the payout rate of that loan (309) and the whole
// disagio (310); OK stores the six cost items, their sum as `otherCosts` and the true rate,
// and leaves the loan amount, payout rate and disagio of the credit alone.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/credit/rate_dialog.h"
#include "core/forms/control_declaration.h"

namespace domora {

inline constexpr int kTrueRateDialog = 306;
inline constexpr std::string_view kTrueRateTitle = "Effektivzins (wahr)";

// The controls by number. Captions of our own are numbered after the dialog.
struct TrueRateControl {
    enum Id : int {
        LoanAmount = 301,   // shown: the loan with the costs as disagio
        PayoutAmount = 302, // shown
        CommitmentInterest = 303,
        PartialPayoutSurcharges = 304,
        ValuationCosts = 305,
        AccountFees = 306,
        GuaranteeFees = 307,
        NotaryFees = 308,
        PayoutRate = 309,    // shown: the true payout rate
        Disagio = 310,       // shown: disagio and costs
        EffectiveRate = 311, // shown: the true effective rate
        FeesHeading = 3060,
    };
};

inline constexpr std::size_t kCostItemCount = 6;

// What the dialog works on, and what it reads of the rest of the credit.
struct TrueRateCopy {
    std::int32_t payoutAmount = 0;
    std::int32_t loanAmount = 0;
    // In the order of the inputs 303 to 308: commitment interest, partial-payout surcharges,
    // valuation costs, account, guarantee and notary fees.
    std::array<std::int32_t, kCostItemCount> costItems{};
    std::int32_t payoutRate = 0;
    std::int32_t disagio = 0;
    std::int32_t trueEffectiveRate = 0;
    std::int32_t nominalRate = 0;
    RateTerms terms;

    static TrueRateCopy of(const MortgageCredit& credit);
    // The six items, `otherCosts` (their sum) and the true rate.
    void storeInto(MortgageCredit& credit) const;
    // The sum of the items, each not given counting 0.
    std::int64_t otherCosts() const;
};

class TrueRatePage : public RateDialogPage<TrueRateCopy> {
public:
    TrueRatePage(WizardEnv& env, TrueRateCopy& copy) : RateDialogPage(env, copy) {}

    std::span<const ControlSpec> controls() const override;
    int dialog() const override { return kTrueRateDialog; }
    std::string_view dialogTitle() const override { return kTrueRateTitle; }
    // Compute (and the check before OK).
    bool accept() override;

protected:
    void showFields() override;
};

using TrueRateDialog = RateDialog<TrueRateCopy, TrueRatePage>;

} // namespace domora
