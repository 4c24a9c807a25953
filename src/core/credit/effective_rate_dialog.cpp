#include "core/credit/effective_rate_dialog.h"

#include <array>

#include "core/base/amount.h"

namespace domora {

namespace {

using C = EffectiveRateControl;

constexpr int kAmountWidth = 11;
constexpr auto kLimit = NumberLimit::BelowTenMillion;

constexpr std::array<ControlSpec, 9> kControls{{
    {.number = C::LoanAmount,
     .kind = ControlKind::Total,
     .label = "Darlehensbetrag",
     .unit = "DM",
     .row = 0,
     .widthChars = kAmountWidth},
    {.number = C::PayoutAmount,
     .kind = ControlKind::Total,
     .label = "Auszahlungsbetrag",
     .unit = "DM",
     .row = 1,
     .widthChars = kAmountWidth},
    {.number = C::NominalRate,
     .kind = ControlKind::Number,
     .label = "Nominalzinssatz",
     .unit = "%",
     .row = 2,
     .widthChars = kAmountWidth,
     .decimals = 2},
    {.number = C::PayoutRate,
     .kind = ControlKind::Number,
     .label = "Auszahlungssatz",
     .unit = "%",
     .row = 3,
     .widthChars = kAmountWidth,
     .decimals = 2},
    {.number = C::Disagio,
     .kind = ControlKind::Number,
     .label = "Disagio",
     .unit = "DM",
     .row = 4,
     .widthChars = kAmountWidth},
    {.number = C::EffectiveRate,
     .kind = ControlKind::Total,
     .label = "Effektivzins",
     .unit = "%",
     .row = 5,
     .widthChars = kAmountWidth,
     .decimals = 2},
    {.number = C::SolveCaption,
     .kind = ControlKind::Caption,
     .label = "Zu berechnen:",
     .row = 6,
     .cells = 1},
    {.number = C::SolveForNominal,
     .kind = ControlKind::Radio,
     .label = "Nominalzins",
     .row = 6,
     .group = C::SolveForNominal},
    {.number = C::SolveForPayout,
     .kind = ControlKind::Radio,
     .label = "Auszahlungssatz",
     .row = 7,
     .group = C::SolveForNominal},
}};

} // namespace

EffectiveRateCopy EffectiveRateCopy::of(const MortgageCredit& credit) {
    return {credit.payoutAmount, credit.loanAmount,    credit.nominalRate,       credit.payoutRate,
            credit.disagio,      credit.effectiveRate, mortgageRateTerms(credit)};
}

void EffectiveRateCopy::storeInto(MortgageCredit& credit) const {
    credit.payoutAmount = payoutAmount;
    credit.loanAmount = loanAmount;
    credit.nominalRate = nominalRate;
    credit.payoutRate = payoutRate;
    credit.disagio = disagio;
    credit.effectiveRate = effectiveRate;
}

std::span<const ControlSpec> EffectiveRatePage::controls() const {
    return kControls;
}

void EffectiveRatePage::showFields() {
    Fields& f = fields();
    const EffectiveRateCopy& c = record();
    f.showNumber(C::LoanAmount, 0, c.loanAmount);
    f.showNumber(C::PayoutAmount, 0, c.payoutAmount);
    f.showNumber(C::NominalRate, 2, c.nominalRate);
    f.showNumber(C::PayoutRate, 2, c.payoutRate);
    f.showNumber(C::Disagio, 0, c.disagio);
    f.showNumber(C::EffectiveRate, 2, c.effectiveRate);
    form().checkRadio(C::SolveForNominal, C::SolveForNominal, C::SolveForPayout);
}

bool EffectiveRatePage::accept() {
    Fields& f = fields();
    EffectiveRateCopy& c = record();
    if (!f.readRequiredNumber(C::NominalRate, 2, c.nominalRate, kLimit) ||
        !f.readOptionalNumber(C::PayoutRate, 2, c.payoutRate, kNotGiven, kLimit) ||
        !f.readOptionalNumber(C::Disagio, 0, c.disagio, kNotGiven, kLimit))
        return false;
    if (!completeFromEntries() || !solve())
        return false;
    f.showNumber(C::NominalRate, 2, c.nominalRate);
    f.showNumber(C::PayoutRate, 2, c.payoutRate);
    showLoanAndDisagio();
    return true;
}

bool EffectiveRatePage::completeFromEntries() {
    EffectiveRateCopy& c = record();
    const std::int64_t payout = counted(c.payoutAmount);
    if (isGiven(c.payoutRate)) {
        // A payout rate of 0 would ask for an endless loan.
        if (c.payoutRate == 0)
            return refuse(C::PayoutRate);
        showLoanAndDisagio();
        return true;
    }
    if (!isGiven(c.disagio)) {
        env().port.beep();
        return false;
    }
    const std::int64_t loan = payout + c.disagio;
    // A payout rate that rounds to nothing would ask for an endless loan below.
    if (loan <= 0 || perTenThousandOf(payout, loan) <= 0)
        return refuse(C::Disagio);
    c.loanAmount = saturatedInt32(loan);
    c.payoutRate = perTenThousandOf(payout, loan);
    fields().showNumber(C::LoanAmount, 0, c.loanAmount);
    fields().showNumber(C::PayoutRate, 2, c.payoutRate);
    return true;
}

bool EffectiveRatePage::solve() {
    EffectiveRateCopy& c = record();
    switch (form().checkedRadio(C::SolveForNominal, C::SolveForPayout)) {
    case C::SolveForNominal: {
        const RateResult r = NominalRateFor(c.payoutRate, c.effectiveRate, c.terms);
        if (!r.ok())
            return refuseTerms(r.error);
        c.nominalRate = r.hundredths;
        return true;
    }
    case C::SolveForPayout: {
        const RateResult r = PayoutRateFor(c.nominalRate, c.effectiveRate, c.terms);
        if (!r.ok())
            return refuseTerms(r.error);
        c.payoutRate = r.hundredths;
        return true;
    }
    default:
        return true;
    }
}

void EffectiveRatePage::showLoanAndDisagio() {
    EffectiveRateCopy& c = record();
    const std::int64_t payout = counted(c.payoutAmount);
    c.loanAmount = perTenThousandOf(payout, c.payoutRate);
    c.disagio = saturatedInt32(std::int64_t{c.loanAmount} - payout);
    fields().showNumber(C::LoanAmount, 0, c.loanAmount);
    showOrClear(C::Disagio, 0, c.disagio);
}

} // namespace domora
