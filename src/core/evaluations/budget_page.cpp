#include "core/evaluations/budget_page.h"

#include "core/base/notation.h"
#include "core/base/amount.h"
#include "core/credit/credit_variants.h"

namespace domora {

namespace {

std::string dm(std::int64_t value) {
    return formatNumber(saturatedInt32(value), 0);
}

const char* kindName(CreditKind kind) {
    switch (kind) {
    case CreditKind::Mortgage:
        return "Hypothekendarlehen";
    case CreditKind::BuildingSavings:
        return "Bauspardarlehen";
    case CreditKind::LifeInsurance:
        return "Lebensversicherungsdarlehen";
    default:
        return "";
    }
}

} // namespace

BudgetTexts budgetTextsOf(const BudgetAnswer& a, const CreditList& credits,
                          MonthDate financingStart) {
    BudgetTexts t;
    t.current = dm(creditsSize(credits));
    t.total = dm(a.total);
    const MonthDate last(financingStart.months() + a.months - 1);
    t.months = std::to_string(a.months) + " Monate (" +
               formatDate(MonthDate(financingStart.months()), DateForm::MonthYear4) + " bis " +
               formatDate(last, DateForm::MonthYear4) + ")";
    t.tightestMonth = formatDate(a.tightestDate, DateForm::MonthYear4);
    t.tightestReserve = dm(a.tightestReserve);
    if (!a.fits)
        t.note = "Schon ohne Kredit liegt die Reserve unter der gewünschten Mindestreserve.";
    else if (a.atLimit)
        t.note = "Die Kredite erreichen ihren Höchstbetrag von 9.999.999 DM.";
    for (int slot = 1; slot <= CreditList::kSlotCount; ++slot) {
        const CreditKind kind = a.credits.kind(slot);
        if (kind == CreditKind::Empty)
            continue;
        t.credits.push_back(std::to_string(slot) + ". Kredit (" + kindName(kind) +
                            "): " + dm(creditSize(a.credits, slot)) + " DM");
    }
    return t;
}

} // namespace domora
