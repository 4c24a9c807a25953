#pragma once
// Dialog 305 "Effektivzins (PAngV)", opened from page 2 of the mortgage dialog: keeps the
// credit's effective rate and finds the nominal rate (radio 401) or the payout rate (radio
// 403) that gives it with the payout rate or disagio the user enters. The loan amount and
// the disagio follow from the payout rate.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/credit/rate_dialog.h"
#include "core/forms/control_declaration.h"

namespace domora {

inline constexpr int kEffectiveRateDialog = 305;
inline constexpr std::string_view kEffectiveRateTitle = "Effektivzins (PAngV)";

// The controls by number. Captions of our own are numbered after the dialog.
struct EffectiveRateControl {
    enum Id : int {
        LoanAmount = 301,   // shown
        PayoutAmount = 302, // shown
        NominalRate = 303,
        PayoutRate = 305,    // may be empty
        Disagio = 306,       // may be empty
        EffectiveRate = 307, // shown
        SolveForNominal = 401,
        SolveForPayout = 403,
        SolveCaption = 3050,
    };
};

// The six values of the mortgage that the dialog edits, and the scheme it reads.
struct EffectiveRateCopy {
    std::int32_t payoutAmount = 0;
    std::int32_t loanAmount = 0;
    std::int32_t nominalRate = 0;
    std::int32_t payoutRate = 0;
    std::int32_t disagio = 0;
    std::int32_t effectiveRate = 0;
    RateTerms terms;

    static EffectiveRateCopy of(const MortgageCredit& credit);
    void storeInto(MortgageCredit& credit) const;
};

class EffectiveRatePage : public RateDialogPage<EffectiveRateCopy> {
public:
    EffectiveRatePage(WizardEnv& env, EffectiveRateCopy& copy) : RateDialogPage(env, copy) {}

    std::span<const ControlSpec> controls() const override;
    int dialog() const override { return kEffectiveRateDialog; }
    std::string_view dialogTitle() const override { return kEffectiveRateTitle; }
    // Compute (and the check before OK).
    bool accept() override;

protected:
    void showFields() override;

private:
    // Loan and disagio, or loan and payout rate, from what the user entered.
    bool completeFromEntries();
    bool solve();
    void showLoanAndDisagio();
};

using EffectiveRateDialog = RateDialog<EffectiveRateCopy, EffectiveRatePage>;

} // namespace domora
