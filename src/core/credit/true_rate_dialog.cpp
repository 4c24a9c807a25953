#include "core/credit/true_rate_dialog.h"

#include "core/base/amount.h"

namespace domora {

namespace {

using C = TrueRateControl;

constexpr int kAmountWidth = 11;

constexpr ControlSpec amount(int number, std::string_view label, int row) {
    return {.number = number,
            .kind = ControlKind::Number,
            .label = label,
            .unit = "DM",
            .row = row,
            .widthChars = kAmountWidth};
}

constexpr ControlSpec shown(int number, std::string_view label, std::string_view unit, int row,
                            int decimals) {
    return {.number = number,
            .kind = ControlKind::Total,
            .label = label,
            .unit = unit,
            .row = row,
            .widthChars = kAmountWidth,
            .decimals = decimals};
}

constexpr std::array<ControlSpec, 12> kControls{{
    shown(C::LoanAmount, "Darlehensbetrag", "DM", 0, 0),
    shown(C::PayoutAmount, "Auszahlungsbetrag", "DM", 1, 0),
    amount(C::CommitmentInterest, "Bereitstellungszinsen :", 2),
    amount(C::PartialPayoutSurcharges, "Zuschläge für Teilauszahlung :", 3),
    amount(C::ValuationCosts, "Schätzkosten :", 4),
    {.number = C::FeesHeading, .kind = ControlKind::Heading, .label = "Gebühren ", .row = 5},
    amount(C::AccountFees, "- für Kontoführung :", 6),
    amount(C::GuaranteeFees, "- für Bürgschaften :", 7),
    amount(C::NotaryFees, "- für Notar u. Grundbucheintragung :", 8),
    shown(C::PayoutRate, "Auszahlungssatz", "%", 9, 2),
    shown(C::Disagio, "Disagio", "DM", 10, 0),
    shown(C::EffectiveRate, "Effektivzins", "%", 11, 2),
}};

} // namespace

TrueRateCopy TrueRateCopy::of(const MortgageCredit& credit) {
    TrueRateCopy c;
    c.payoutAmount = credit.payoutAmount;
    c.loanAmount = credit.loanAmount;
    c.costItems = {credit.commitmentInterest, credit.partialPayoutSurcharges, credit.valuationCosts,
                   credit.accountFees,        credit.guaranteeFees,           credit.notaryFees};
    c.payoutRate = credit.payoutRate;
    c.disagio = credit.disagio;
    // The credit's true rate as it stands now: a new credit still holds the record's
    // default there, and an older figure may predate its last changes.
    const RateResult current = mortgageTrueEffectiveRate(credit);
    c.trueEffectiveRate = current.ok() ? current.hundredths : credit.trueEffectiveRate;
    c.nominalRate = credit.nominalRate;
    c.terms = mortgageRateTerms(credit);
    return c;
}

std::int64_t TrueRateCopy::otherCosts() const {
    std::int64_t sum = 0;
    for (const std::int32_t item : costItems)
        sum += counted(item);
    return sum;
}

void TrueRateCopy::storeInto(MortgageCredit& credit) const {
    credit.commitmentInterest = costItems[0];
    credit.partialPayoutSurcharges = costItems[1];
    credit.valuationCosts = costItems[2];
    credit.accountFees = costItems[3];
    credit.guaranteeFees = costItems[4];
    credit.notaryFees = costItems[5];
    credit.otherCosts = saturatedInt32(otherCosts());
    credit.trueEffectiveRate = trueEffectiveRate;
}

std::span<const ControlSpec> TrueRatePage::controls() const {
    return kControls;
}

void TrueRatePage::showFields() {
    Fields& f = fields();
    const TrueRateCopy& c = record();
    f.showNumber(C::LoanAmount, 0, c.loanAmount);
    f.showNumber(C::PayoutAmount, 0, c.payoutAmount);
    for (std::size_t i = 0; i < kCostItemCount; ++i)
        f.showNumber(C::CommitmentInterest + static_cast<int>(i), 0, c.costItems[i]);
    f.showNumber(C::PayoutRate, 2, c.payoutRate);
    f.showNumber(C::Disagio, 0, c.disagio);
    f.showNumber(C::EffectiveRate, 2, c.trueEffectiveRate);
}

bool TrueRatePage::accept() {
    Fields& f = fields();
    TrueRateCopy& c = record();
    for (std::size_t i = 0; i < kCostItemCount; ++i)
        if (!f.readOptionalNumber(C::CommitmentInterest + static_cast<int>(i), 0, c.costItems[i], 0,
                                  NumberLimit::BelowTenMillion))
            return false;
    // The costs count as further disagio; the copy's own disagio stays as it is, so that
    // computing again gives the same figures.
    const std::int64_t payout = counted(c.payoutAmount);
    const std::int64_t costs = counted(c.disagio) + c.otherCosts();
    const std::int64_t loan = payout + costs;
    if (loan <= 0 || perTenThousandOf(payout, loan) <= 0)
        return refuse(C::CommitmentInterest);
    const std::int32_t truePayoutRate = perTenThousandOf(payout, loan);
    const RateResult rate = EffectiveRateOf(truePayoutRate, c.nominalRate, c.terms);
    if (!rate.ok())
        return refuseTerms(rate.error);
    c.trueEffectiveRate = rate.hundredths;
    f.showNumber(C::LoanAmount, 0, saturatedInt32(loan));
    f.showNumber(C::PayoutRate, 2, truePayoutRate);
    showOrClear(C::Disagio, 0, saturatedInt32(costs));
    f.showNumber(C::EffectiveRate, 2, c.trueEffectiveRate);
    return true;
}

} // namespace domora
