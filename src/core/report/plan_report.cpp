#include "core/report/plan_report.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/base/rounding.h"
#include "core/credit/schedule_set.h"
#include "core/evaluations/evaluation_numbers.h"
#include "core/evaluations/evaluation_start.h"
#include "core/evaluations/follow_up_financing.h"
#include "core/evaluations/tax_values.h"
#include "core/report/report_format.h"

namespace domora {

bool ReportSections::any() const {
    return std::find(on.begin(), on.end(), true) != on.end();
}

namespace {

constexpr std::string_view kReportHeading = "Velta Domora";
constexpr std::string_view kFinancingTitle = "Angaben zur Finanzierung: ";

// A field's value as it enters a computation ("not given" as 0).
std::int32_t given(std::int32_t stored) {
    return stored == kNotGiven ? 0 : stored;
}

// Month indexes beyond the series are read at their ends.
int clampIndex(std::int64_t m) {
    return static_cast<int>(std::clamp<std::int64_t>(m, 0, kLastMonthIndex));
}

class Report {
public:
    Report(PageGrid& grid, Workspace& workspace, UserDialogue& dialogue)
        : g_(grid), ws_(workspace), dialogue_(dialogue) {}

    bool run(const ReportSections& sections);

private:
    // Layout helpers.
    void pageHeader();
    void sectionTitle(std::string_view title, std::string_view name);
    // An amount right-justified in 10 cells at `col`; "not given" (negative) stays blank.
    void amount(int col, int row, std::int32_t value) {
        if (value >= 0)
            g_.printNumber(col, row, 10, value);
    }
    // A labelled value: the label first, then the value right-justified in its 10 cells
    // without printing its leading blanks, so a long label keeps its cells up to the value's
    // first digit and the value is never cut. A value wider than its field pushes the unit on.
    void labelled(int row, int labelCol, std::string_view label, int valueCol,
                  const std::string& value, std::string_view unit, int unitCol) {
        g_.printText(labelCol, row, label);
        const int start = valueCol + std::max(0, 10 - int(value.size()));
        g_.printText(start, row, value);
        if (!unit.empty())
            g_.printText(std::max(unitCol, start + int(value.size()) + 1), row, unit);
    }
    void line(int row, int labelCol, std::string_view label, int valueCol, std::int32_t value,
              std::string_view unit, int unitCol) {
        labelled(row, labelCol, label, valueCol, value >= 0 ? std::to_string(value) : "", unit,
                 unitCol);
    }
    void fixedLine(int row, int labelCol, std::string_view label, int valueCol, double value,
                   std::string_view unit, int unitCol) {
        labelled(row, labelCol, label, valueCol, reportFixed(value, 0), unit, unitCol);
    }
    // The common columns of the property and credit sections: value at L + 35, unit L + 46.
    void item(int row, std::string_view label, std::int32_t value, std::string_view unit) {
        line(row, L_, label, L_ + 35, value, unit, L_ + 46);
    }
    void itemAt(int row, int indent, std::string_view label, std::int32_t value,
                std::string_view unit) {
        line(row, L_ + indent, label, L_ + 35, value, unit, L_ + 46);
    }
    void real(int row, std::string_view label, double value, std::string_view unit) {
        fixedLine(row, L_, label, L_ + 35, value, unit, L_ + 46);
    }
    void realAt(int row, int indent, std::string_view label, double value,
                std::string_view unit) {
        fixedLine(row, L_ + indent, label, L_ + 35, value, unit, L_ + 46);
    }
    // A rate held in hundredths of a percent.
    void rate(int row, std::string_view label, std::int32_t stored) {
        real(row, label, double(given(stored)) / 100.0, "%");
    }
    void month(int row, std::string_view label, std::int64_t monthNumber) {
        g_.printText(L_, row, label);
        g_.printText(L_ + 38, row, reportMonth(monthNumber));
    }
    void text(int row, std::string_view label, std::string_view value) {
        g_.printText(L_, row, label);
        g_.printText(L_ + 35, row, value);
    }
    void rule(int row) { g_.printRule(-1, row, 0, 0); }
    void periodText(int row, int period);

    // Sections.
    void person();
    void personIncome(int row, std::string_view label, std::int32_t yearly,
                      std::int32_t monthly);
    void property();
    void financingForms();
    // Rows 13 to 19 of both mortgage forms.
    void mortgageHead(const CreditSchedule& c, const MortgageCredit& r, std::string_view kind);
    void fixedRateForm(const CreditSchedule& c, int s);
    void variableRateForm(const CreditSchedule& c, int s);
    void buildingSavingsForm(const CreditSchedule& c, int s);
    void lifeInsuranceForm(const CreditSchedule& c, int s);
    void schedules();
    int scheduleHeader(const CreditSchedule& c);
    void taxAdvantages();
    void taxHeader();
    void followUp();
    int followUpHeader();

    std::int64_t monthIndexOf(const CreditSchedule& c) const {
        return monthNumberOf(c.startMonth) - monthNumberOf(ws_.schedules.FinancingStart());
    }
    std::int64_t monthOfIndex(std::int64_t m) const {
        return monthNumberOf(ws_.schedules.FinancingStart()) + m;
    }
    std::string financingName() const {
        return ws_.plan.selection(DataArea::Financing).currentName;
    }

    PageGrid& g_;
    Workspace& ws_;
    UserDialogue& dialogue_;
    const PersonRecord* person_ = nullptr;
    const PropertyRecord* property_ = nullptr;
    const CreditList* credits_ = nullptr;
    bool firstPage_ = true;
    int L_ = 0;
};

void Report::pageHeader() {
    if (!firstPage_)
        g_.newPage();
    firstPage_ = false;
    g_.selectNormalFont();
    g_.printRule(-1, 0, 0, 3);
    g_.selectBoldFont();
    g_.printText((g_.charsPerLine() - int(kReportHeading.size())) / 2, 1, kReportHeading);
    g_.selectNormalFont();
    g_.printRule(-1, 3, 0, 3);
    g_.printText(3, 4, "Finanzplan:");
    g_.printText(15, 4, ws_.plan.name);
}

void Report::sectionTitle(std::string_view title, std::string_view name) {
    g_.printRule(-1, 6, 0, 3);
    std::string t(title);
    t += name;
    g_.printText(3, 7, t);
}

void Report::periodText(int row, int period) {
    switch (period) {
    case 1:
        g_.printText(L_ + 37, row, "monatlich");
        break;
    case 3:
        g_.printText(L_ + 31, row, "vierteljährlich");
        break;
    case 12:
        g_.printText(L_ + 38, row, "jährlich");
        break;
    default:
        break;
    }
}

// ---- the household

void Report::personIncome(int row, std::string_view label, std::int32_t yearly,
                          std::int32_t monthly) {
    line(row, L_, label, L_ + 25, yearly, "DM", L_ + 36);
    line(row, L_, label, L_ + 45, monthly, "DM", L_ + 56);
}

void Report::person() {
    const PersonRecord& p = *person_;
    pageHeader();
    sectionTitle("Angaben zur Person: ", p.entryName.text());
    const bool withCoBuyer = p.buyer.familyStatus != FamilyStatus::Single;
    const PersonData* people[2] = {&p.buyer, &p.coBuyer};
    g_.printText(L_, 11, "Name:");
    g_.printText(L_, 12, "Adresse:");
    g_.printText(L_, 15, "Telefon:");
    g_.printText(L_, 17, "§10e:");
    for (int k = 0; k < (withCoBuyer ? 2 : 1); ++k) {
        const PersonData& d = *people[k];
        const int col = L_ + (k == 0 ? 15 : 47);
        g_.printText(col, 11, d.firstName.text() + " " + d.surname.text());
        g_.printText(col, 12, d.street.text());
        g_.printText(col, 13, reportPostcode(d.postcode));
        g_.printText(col + 6, 13, d.city.text());
        g_.printText(col, 15, d.phone.text());
        g_.printText(col, 17, d.section10eApplicable ? "anwendbar" : "nicht anwendbar");
    }
    rule(19);
    g_.printText(L_ + 30, 21, "Jährlich");
    g_.printText(L_ + 49, 21, "Monatlich");
    const auto monthly = [](std::int32_t yearly) { return yearly < 0 ? yearly : yearly / 12; };
    personIncome(23, "Gesamtbruttoeinkommen:", p.totalIncome, monthly(p.totalIncome));
    std::int64_t salaryYear = 0, salaryMonth = 0;
    for (int k = 0; k < (withCoBuyer ? 2 : 1); ++k) {
        const PersonData& d = *people[k];
        salaryYear += divideHalfEven(counted(d.salaryMonths) * counted(d.monthlySalary), 100);
        salaryMonth += counted(d.monthlySalary);
    }
    personIncome(25, " ... nicht selbständig:", saturatedInt32(salaryYear),
                 saturatedInt32(salaryMonth));
    const std::pair<std::string_view, std::int32_t> incomes[] = {
        {" ... selbständig:", p.selfEmployedIncome},
        {" ... aus Kapitalvermögen:", p.capitalIncome},
        {" ... aus Vermietung:", p.rentalIncome},
        {" ... sonstiges Einkommen:", p.otherIncome},
    };
    int row = 26;
    for (const auto& [label, value] : incomes)
        personIncome(row++, label, value, monthly(value));
    rule(32);
    g_.printText(L_ + 30, 34, "Jährlich");
    g_.printText(L_ + 49, 34, "Monatlich");
    personIncome(36, "regelmäßige Ausgaben:", p.totalExpenses, monthly(p.totalExpenses));
    constexpr std::string_view kExpenses[kExpenseRows] = {
        " ... Warmmiete:", " ... Lebensmittel:", " ... Kleidung:",     " ... Auto:",
        " ... Urlaub:",    " ... Versicherungen:", " ... Sonstiges:"};
    for (std::size_t k = 0; k < kExpenseRows; ++k)
        personIncome(38 + int(k), kExpenses[k], p.expenses[k].total,
                     monthly(p.expenses[k].total));
    rule(47);
    line(49, L_, "Gesamteigenkapital:", 35, p.totalEquity, "DM", 46);
    const std::pair<std::string_view, std::int32_t> equity[] = {
        {" ... sofort verfügbar:", p.cashNow},
        {" ... später verfügbar:", p.cashLater},
        {" ... Bausparguthaben:", p.buildingSavingsBalance},
        {" ... Lebensversicherung:", p.lifeInsuranceValue},
        {" ... Grund & Boden:", p.landOwned},
        {" ... Eigenleistung:", p.ownWork},
    };
    row = 51;
    for (const auto& [label, value] : equity)
        line(row++, L_, label, 35, value, "DM", 46);
}

// ---- the property

void Report::property() {
    const PropertyRecord& o = *property_;
    pageHeader();
    sectionTitle("Angaben zum Objekt: ", o.entryName.text());
    constexpr std::string_view kTypes[] = {"Eigentumswohnung", "Einfamilienhaus",
                                           "Mehrfamilienhaus"};
    const auto type = static_cast<std::size_t>(o.propertyType);
    text(11, "Art des Objekts:", type < 3 ? kTypes[type] : std::string_view());
    text(13, "Lage des Objekts:", o.street.text());
    g_.printText(L_ + 35, 14, reportPostcode(o.postcode));
    g_.printText(L_ + 41, 14, o.city.text());
    text(16, "Fertigstellungsdatum:",
         o.completionDate.isGiven() ? reportMonth(o.completionDate.months(), true) : "");
    const bool movesIn = o.moveInDate.isGiven();
    text(18, "Bezugsdatum:", movesIn ? reportMonth(o.moveInDate.months(), true) : "");
    const bool buying = o.goal == Goal::Buy;
    text(20, "Art des Erwerbs:", buying ? "Kaufen" : "Bauen");
    rule(23);
    item(25, "Grundstücksfläche:", o.plotArea, "qm");
    item(28, "Wohnfläche gesamt:", o.livingArea, "qm");
    g_.printText(L_ + 4, 30, "eigengenutzter Anteil:");
    g_.printText(L_ + 44, 30, "0 qm");
    if (movesIn)
        amount(L_ + 35, 30,
               saturatedInt32(counted(o.livingArea) - counted(o.studyArea) - counted(o.rentedArea)));
    itemAt(31, 4, "Anteil Arbeitszimmer:", o.studyArea, "qm");
    itemAt(32, 4, "vermieteter Anteil:", o.rentedArea, "qm");
    rule(35);
    int b = 0;
    if (buying) {
        item(37, "Kaufpreis:", o.priceOrSiteCosts, "DM ");
        itemAt(38, 4, "davon Grundstückspreis:", o.landCost, "DM ");
        item(39, "Renovierungskosten:", o.renovationOrBuildCosts, "DM ");
        item(40, "Instandsetzungs-/Modernisierungskosten:", o.modernisationCosts, "DM ");
        b = 42;
    } else {
        item(37, "Bau-/Herstellungspreis:", o.renovationOrBuildCosts, "DM");
        item(38, "Erschließungskosten:", o.priceOrSiteCosts, "DM");
        item(39, "Grundstückspreis:", o.landCost, "DM");
        b = 41;
    }
    item(b, "Sonstige Kosten:", o.otherCosts, "DM");
    itemAt(b + 1, 4, "Grunderwerbssteuer:", o.transferTax, "DM");
    itemAt(b + 2, 4, "Maklergebühren:", o.brokerFee, "DM");
    itemAt(b + 3, 4, "Notar- und Grundbuchkosten:", o.notaryFee, "DM");
    item(b + 6, "Gesamtkosten:", o.totalCosts, "DM");
    item(b + 9, "Beleihbar zu", o.lendingValue, "DM");
    g_.printNumber(L_ + 13, b + 9, 3, given(o.lendingRate) / 100);
    g_.printText(L_ + 17, b + 9, "%   =");
}

// ---- the credits

void Report::financingForms() {
    for (const CreditSchedule& c : ws_.schedules.schedules()) {
        if (creditKindOf(*credits_, c) == CreditKind::Empty)
            continue;
        pageHeader();
        sectionTitle(kFinancingTitle, financingName());
        g_.printText(L_, 11, c.title + ". Kredit");
        const int s = clampIndex(monthIndexOf(c));
        switch (static_cast<ScheduleKind>(scheduleKindByte(c.settlementCode))) {
        case ScheduleKind::FixedRateMortgage:
            fixedRateForm(c, s);
            break;
        case ScheduleKind::VariableRateMortgage:
            variableRateForm(c, s);
            break;
        case ScheduleKind::BuildingSavings:
            buildingSavingsForm(c, s);
            break;
        case ScheduleKind::LifeInsurance:
            lifeInsuranceForm(c, s);
            break;
        }
    }
}

void Report::mortgageHead(const CreditSchedule& c, const MortgageCredit& r,
                          std::string_view kind) {
    g_.printText(L_, 13, "Darlehenstyp:");
    g_.printText(L_ + 25, 13, kind);
    item(15, "Kreditbetrag:", r.loanAmount, "DM");
    rate(16, "Auszahlungssatz:", r.payoutRate);
    item(17, "Auszahlungsbetrag:", r.payoutAmount, "DM");
    month(19, "Auszahlungsdatum:", monthNumberOf(c.startMonth));
}

void Report::fixedRateForm(const CreditSchedule& c, int s) {
    const MortgageCredit* r = creditOf<MortgageCredit>(*credits_, c);
    if (!r)
        return;
    mortgageHead(c, *r, "Festverzinsliches Hypothekendarlehen");
    item(20, "Dauer der Zinsbindung:", c.fixedRateMonths, "Monate");
    real(21, "Nominalzins:", c.nominalRate.toDouble(), "%");
    rate(22, "Anfängliche Jahrestilgung:", r->initialRepaymentRate);
    g_.printText(L_, 24, "Rückzahlung:");
    periodText(24, settlementCodeByte(c.settlementCode, 2));
    g_.printText(L_, 25, "Verrechnung der Tilgung:");
    periodText(25, settlementCodeByte(c.settlementCode, 0));
    g_.printText(L_, 26, "Verrechnung der Zinsen:");
    periodText(26, settlementCodeByte(c.settlementCode, 1));
    rate(28, "Effektivzins (nach PAngV):", r->effectiveRate);
    rate(29, "Wahrer Effektivzins:", r->trueEffectiveRate);
    const int fixedEnd = clampIndex(std::int64_t(s) + c.fixedRateMonths - 1);
    g_.printText(L_, 32, "monatliche Belastung");
    real(33, "während der Zinsbindung:", c.payment[clampIndex(s + 1)].toDouble(), "DM");
    g_.printText(L_, 35, "Restschuld nach Ablauf der");
    real(36, "Zinsbindung:", c.residualDebt[fixedEnd].toDouble(), "DM");
    g_.printText(L_, 38, "Summe der geleisteten Zahlungen");
    real(39, "bis zum Ablauf der Zinsbindung:", c.cumulativePayment[fixedEnd].toDouble(), "DM");
    rule(42);
    g_.printText(L_, 44, "geschätzter Nominalzins");
    rate(45, "nach Ablauf der Zinsbindung:", r->rateAfterFixed);
    item(47, "Gesamtlaufzeit des Kredits:", c.durationMonths, "Monate");
    g_.printText(L_, 49, "monatliche Belastung");
    real(50, "nach Ablauf der Zinsbindung:",
         c.payment[clampIndex(std::int64_t(s) + c.fixedRateMonths)].toDouble(), "DM");
    const Real6 paid = c.cumulativePayment[clampIndex(std::int64_t(s) + c.durationMonths)];
    real(52, "Summe der geleisteten Zahlungen:", paid.toDouble(), "DM");
    real(54, "gesamte Kosten des Kredites:", (paid - Real6(given(r->payoutAmount))).toDouble(),
         "DM");
}

void Report::variableRateForm(const CreditSchedule& c, int s) {
    const MortgageCredit* r = creditOf<MortgageCredit>(*credits_, c);
    if (!r)
        return;
    mortgageHead(c, *r, "Hypothekendarlehen mit variablem Zins");
    item(20, "Laufzeit des Kredits:", c.durationMonths, "Monate");
    rate(22, "anfänglicher Nominalzins:", r->nominalRate);
    rate(23, "Anfängliche Jahrestilgung:", r->initialRepaymentRate);
    real(25, "regelmäßige monatliche Zahlung:", c.instalment.toDouble(), "DM");
    real(26, "durchschnittliche monatliche Zahlung:", c.avgPayment.toDouble(), "DM");
    const Real6 paid = c.cumulativePayment[clampIndex(std::int64_t(s) + c.durationMonths)];
    real(28, "Summe der geleisteten Zahlungen:", paid.toDouble(), "DM");
    real(30, "gesamte Kosten des Kredites:", (paid - Real6(given(r->payoutAmount))).toDouble(),
         "DM");
}

bool hasInterim(const BuildingSavingsCredit& b) {
    return b.interimFinancing && given(b.interimMonths) > 0;
}

void Report::buildingSavingsForm(const CreditSchedule& c, int s) {
    const BuildingSavingsCredit* b = creditOf<BuildingSavingsCredit>(*credits_, c);
    if (!b)
        return;
    const bool interim = hasInterim(*b);
    const int interimMonths = interim ? int(given(b->interimMonths)) : 0;
    g_.printText(L_, 13, "Darlehenstyp:");
    g_.printText(L_ + 30, 13, "Bauspardarlehen");
    text(15, "Bausparkasse:", b->buildingSociety.text());
    text(16, "Tarif:", b->tariff.text());
    text(17, "Bausparnummer:", b->contractNumber.text());
    item(19, "Bausparsumme:", b->contractSum, "DM");
    item(20, "Bausparguthaben:", b->savedBalance, "DM");
    rate(22, "Guthabenzinssatz:", b->creditInterestRate);
    rate(23, "Darlehenszinssatz:", b->loanRate);
    real(24, "monatliche Rückzahlung:", double(given(b->repaymentRate)) / 100.0,
         "DM je 1000 DM der Bausparsumme");
    month(26, "voraussichtlicher Zuteilungstermin:",
          monthNumberOf(c.startMonth) + interimMonths);
    month(27, "Auszahlungsdatum:", monthNumberOf(c.startMonth));
    int row = 28;
    if (interim) {
        item(row++, "gesamte Laufzeit:", c.durationMonths, "Monate");
        item(row++, "davon Zwischenfinanzierung:", interimMonths, "Monate");
    } else {
        item(row++, "Laufzeit:", c.durationMonths, "Monate");
    }
    rate(row++, "Auszahlungssatz:", b->payoutRate);
    const Real6 loan = c.loanAmount * Real6(given(b->payoutRate)) / Real6(10000);
    if (interim) {
        rule(row + 1);
        row += 3;
        const bool rising = b->interimRates[1] > 50;
        g_.printText(L_, row++, rising ? "anfänglicher Nominalzins" : "Nominalzins");
        realAt(row++, 5, "der Zwischenfinanzierung:", double(given(b->interimRates[0])) / 100.0,
               "%");
        g_.printText(L_, row++,
                     rising ? "anfängliche monatliche Belastung:" : "monatliche Belastung:");
        realAt(row++, 5, "der Zwischenfinanzierung:", c.payment[clampIndex(s + 1)].toDouble(),
               "DM");
        real(row++, "Kosten der Zwischenfinanzierung:",
             c.cumulativePayment[clampIndex(std::int64_t(s) + interimMonths - 1)].toDouble(),
             "DM");
    }
    rule(row + 1);
    row += 3;
    real(row++, "Höhe des Bauspardarlehens:", loan.toDouble(), "DM");
    g_.printText(L_, row++, "monatliche Belastung:");
    realAt(row++, 5, "des Bauspardarlehens:",
           c.payment[clampIndex(std::int64_t(s) + interimMonths)].toDouble(), "DM");
    rule(row + 1);
    row += 3;
    const Real6 paid = c.cumulativePayment[clampIndex(std::int64_t(s) + c.durationMonths)];
    real(row++, "Summe der geleisteten Zahlungen:", paid.toDouble(), "DM");
    real(row + 1, "gesamte Kosten des Kredites:", (paid - loan).toDouble(), "DM");
}

void Report::lifeInsuranceForm(const CreditSchedule& c, int s) {
    const LifeInsuranceCredit* r = creditOf<LifeInsuranceCredit>(*credits_, c);
    if (!r)
        return;
    g_.printText(L_, 13, "Darlehenstyp:");
    g_.printText(L_ + 30, 13, "Lebensversicherungsdarlehen");
    line(15, L_, "Versicherungssumme:", L_ + 25, r->loanAmount, "DM", L_ + 36);
    real(16, "monatlicher Versicherungsbeitrag:", c.monthlyExtra.toDouble(), "DM");
    real(19, "Darlehensbetrag:", c.loanAmount.toDouble(), "DM");
    rate(20, "Auszahlungssatz:", r->payoutRate);
    item(21, "Auszahlungsbetrag:", r->payoutAmount, "DM");
    item(23, "Zinsbindungsdauer:", r->fixedRateMonths, "Monate");
    g_.printText(L_, 24, "Nominalzins:");
    realAt(25, 5, "während der Zinsbindung:", double(given(r->nominalRate)) / 100.0, "%");
    g_.printText(L_, 26, "Rückzahlung:");
    periodText(26, settlementCodeByte(c.settlementCode, 2));
    rate(27, "Effektivzins (nach PAngV):", r->effectiveRate);
    const int fixedEnd = clampIndex(std::int64_t(s) + given(r->fixedRateMonths) - 1);
    g_.printText(L_, 30, "monatliche Belastung");
    realAt(31, 5, "während der Zinsbindung:", c.payment[clampIndex(s + 1)].toDouble(), "DM");
    g_.printText(L_, 33, "Restschuld nach Ablauf der");
    realAt(34, 5, "Zinsbindung:", c.residualDebt[fixedEnd].toDouble(), "DM");
    g_.printText(L_, 36, "Summe der geleisteten Zahlungen");
    realAt(37, 5, "bis zum Ablauf der Zinsbindung:", c.cumulativePayment[fixedEnd].toDouble(),
           "DM");
    rule(39);
    g_.printText(L_, 41, "geschätzter Nominalzins");
    realAt(42, 5, "nach Ablauf der Zinsbindung:", double(given(r->rateAfterFixed)) / 100.0, "%");
}

// ---- the schedules

int Report::scheduleHeader(const CreditSchedule& c) {
    pageHeader();
    sectionTitle(kFinancingTitle, financingName());
    g_.printText(L_, 11, c.title + ". Kredit");
    g_.printText(L_, 13, "Darlehenstyp:");
    int row = 15;
    const auto kind = static_cast<ScheduleKind>(scheduleKindByte(c.settlementCode));
    if (kind == ScheduleKind::BuildingSavings) {
        g_.printText(L_ + 30, 13, "Bauspardarlehen");
        const BuildingSavingsCredit* b = creditOf<BuildingSavingsCredit>(*credits_, c);
        const bool interim = b && hasInterim(*b);
        const int interimMonths = interim ? int(given(b->interimMonths)) : 0;
        item(15, "Bausparsumme:", b ? b->contractSum : 0, "DM");
        item(17, "Bausparguthaben:", b ? b->savedBalance : 0, "DM");
        month(19, "Zuteilungstermin:", monthNumberOf(c.startMonth) + interimMonths);
        month(20, "Auszahlungsdatum:", monthNumberOf(c.startMonth));
        row = 21;
        if (interim) {
            item(row++, "gesamte Laufzeit:", c.durationMonths, "Monate");
            item(row, "davon Zwischenfinanzierung:", interimMonths, "Monate");
        } else {
            item(row, "Laufzeit:", c.durationMonths, "Monate");
        }
    } else {
        const bool fixed = kind == ScheduleKind::FixedRateMortgage;
        g_.printText(L_ + 25, 13,
                     fixed ? "Festverzinsliches Hypothekendarlehen"
                           : "Hypothekendarlehen mit variablem Zins");
        const MortgageCredit* r = creditOf<MortgageCredit>(*credits_, c);
        item(15, "Kreditbetrag:", r ? r->loanAmount : 0, "DM");
        month(17, "Auszahlungsdatum:", monthNumberOf(c.startMonth));
        row = 18;
        if (fixed)
            item(row, "Dauer der Zinsbindung:", c.fixedRateMonths, "Monate");
        else
            item(row, "Laufzeit:", c.durationMonths, "Monate");
    }
    rule(row + 3);
    const int heads = row + 5;
    g_.printText(L_, heads, "Fälligkeit");
    g_.printText(L_ + 12, heads, "Restschuld DM");
    g_.printText(L_ + 28, heads, "Zahlung DM");
    g_.printText(L_ + 41, heads, "Zinsen DM");
    g_.printText(L_ + 53, heads, "Tilgung DM");
    return heads + 2;
}

void Report::schedules() {
    for (const CreditSchedule& c : ws_.schedules.schedules()) {
        const auto kind = static_cast<ScheduleKind>(scheduleKindByte(c.settlementCode));
        if (kind != ScheduleKind::FixedRateMortgage && kind != ScheduleKind::VariableRateMortgage &&
            kind != ScheduleKind::BuildingSavings)
            continue;
        if (creditKindOf(*credits_, c) == CreditKind::Empty)
            continue;
        const std::int64_t s = monthIndexOf(c);
        // A fixed-rate schedule shows its fixed period, or less when the debt is paid off
        // before the period ends.
        const std::int64_t n = kind == ScheduleKind::FixedRateMortgage
                                   ? std::min(c.fixedRateMonths, c.durationMonths)
                                   : c.durationMonths;
        const std::int64_t first = std::max<std::int64_t>(s, 0);
        const std::int64_t end = std::min<std::int64_t>(s + n, kMonthIndexCount);
        int row = scheduleHeader(c);
        for (std::int64_t m = first; m < end; ++m) {
            const auto q = std::size_t(m);
            g_.printText(L_ + 3, row, reportMonth(monthOfIndex(m)));
            g_.printText(L_ + 12, row, reportFixed(c.residualDebt[q], 13));
            g_.printText(L_ + 28, row, reportFixed(c.payment[q]));
            g_.printText(L_ + 40, row, reportFixed(c.interest[q]));
            g_.printText(L_ + 53, row, reportFixed(c.repayment[q]));
            ++row;
            // A new page only when lines are left for it.
            if (row >= g_.linesPerPage() - 4 && m + 1 < end)
                row = scheduleHeader(c);
        }
    }
}

// ---- the tax advantages

void Report::taxHeader() {
    pageHeader();
    g_.printRule(-1, 6, 0, 5);
    const std::string_view labels[] = {"Angaben zur Person:", "Angaben zum Objekt:",
                                       "Angaben zur Finanzierung:"};
    for (int k = 0; k < 3; ++k) {
        g_.printText(3, 7 + k, labels[k]);
        g_.printText(30, 7 + k, ws_.plan.selections[std::size_t(k)].currentName);
    }
    g_.printText(L_, 13, "Übersicht über die Steuervorteile");
    g_.printText(L_, 15, "Aufbau der Tabelle:");
    g_.printText(L_ + 13, 17, "ohne Immobilie");
    g_.printText(L_ + 35, 17, "Steuervorteile durch Immobilie");
    struct Head {
        int col;
        std::string_view upper, lower;
    };
    constexpr Head kHeads[] = {
        {0, "Kalender-", "Jahr"},       {10, "zu verst.", "Einkommen"}, {20, "", "Steuern"},
        {30, "", "Abzüge"},             {40, "zu verst.", "Einkommen"}, {50, "", "Steuern"},
        {60, "Steuer-", "ersparnis"},
    };
    for (const Head& h : kHeads) {
        if (!h.upper.empty())
            g_.printText(L_ + h.col, 18, h.upper);
        g_.printText(L_ + h.col, 19, h.lower);
    }
    constexpr Head kDetails[] = {
        {10, "Vermiet.", "Eink."}, {20, "Vermiet.", "Abzüge"}, {30, "Grund-", "förderung"},
        {40, "Zins-", "Abzug"},    {50, "Abeits-", "zimmer"},  {60, "Bau-", "Kindergeld"},
    };
    for (const Head& h : kDetails) {
        g_.printText(L_ + h.col, 21, h.upper);
        g_.printText(L_ + h.col, 22, h.lower);
    }
    rule(25);
}

void Report::taxAdvantages() {
    taxHeader();
    ws_.taxBasis = PrepareTaxBasis(*person_, *property_, ws_.schedules, dialogue_);
    const TaxInputs in{*person_, *property_, ws_.schedules, ws_.taxBasis};
    int row = 27;
    // The table ends with its year count, at the latest after the forty years of a financing.
    for (int a = 0; a < kYearIndexCount; ++a) {
        const std::int32_t year = TaxTableValue(in, 0, a);
        if (year == -1)
            break;
        if (row >= g_.linesPerPage() - 5) {
            taxHeader();
            row = 27;
        }
        g_.printNumber(L_, row, 5, year);
        for (int kind = 1; kind <= kTaxValueKinds; ++kind) {
            g_.printNumber(L_ + 10 * kind, row, 8, TaxSummaryValue(in, kind, a));
            g_.printNumber(L_ + 10 * kind, row + 1, 8, TaxDetailValue(in, kind, a));
        }
        row += 3;
    }
}

// ---- the follow-up financing

int Report::followUpHeader() {
    pageHeader();
    sectionTitle("Anschlussfinanzierung: ", financingName());
    return 11;
}

void Report::followUp() {
    const std::vector<FollowUpCredit> credits = followUpFinancing(ws_.schedules, *credits_);
    int row = followUpHeader();
    if (credits.empty()) {
        g_.printText(L_, row, "Keine Zinsbindung endet mit einer Restschuld.");
        return;
    }
    for (const FollowUpCredit& f : credits) {
        // A credit's block stays on one page.
        const int lines = 8 + int(f.rows.size());
        if (row + lines >= g_.linesPerPage() - 4)
            row = followUpHeader();
        const bool mortgage = f.kind == CreditKind::Mortgage;
        g_.printText(L_, row, std::to_string(f.slot) + ". Kredit: " +
                                  (mortgage ? "Festverzinsliches Hypothekendarlehen"
                                            : "Lebensversicherungsdarlehen"));
        month(row + 2, "Ende der Zinsbindung:", monthNumberOf(f.fixedEnd) - 1);
        real(row + 3, "Restschuld:", f.residualDebt, "DM");
        if (mortgage)
            real(row + 4, "Tilgung danach:", f.repaymentRate, "%");
        row += 6;
        g_.printText(L_ + 2, row, "Zins %");
        g_.printText(L_ + 14, row, "Rate DM");
        g_.printText(L_ + 23, row, "Monate");
        g_.printText(L_ + 33, row, "Zinsen DM");
        g_.printText(L_ + 44, row, "Gesamtkosten DM");
        g_.printText(L_ + 61, row, "Restschuld DM");
        ++row;
        for (const FollowUpRow& r : f.rows) {
            g_.printText(L_, row, reportFixed(r.rate, 8));
            if (r.step == 0)
                g_.printText(L_ + 8, row, "*");
            g_.printText(L_ + 11, row, reportFixed(r.instalment));
            g_.printNumber(L_ + 23, row, 6, r.months);
            g_.printText(L_ + 29, row, reportFixed(r.totalInterest, 13));
            g_.printText(L_ + 46, row, reportFixed(r.totalCost, 13));
            g_.printText(L_ + 61, row, reportFixed(r.residualLeft, 13));
            ++row;
        }
        g_.printText(L_, row, "* geschätzter Zinssatz nach Ablauf der Zinsbindung");
        row += 3;
    }
}

bool Report::run(const ReportSections& sections) {
    person_ = recordAs<PersonRecord>(ws_.plan.selection(DataArea::Person).current);
    property_ = recordAs<PropertyRecord>(ws_.plan.selection(DataArea::Property).current);
    credits_ = pickedCredits(ws_);
    if (!person_ || !property_ || !credits_) {
        dialogue_.beep();
        return false;
    }
    CalculateSchedules(*credits_, ws_.schedules, dialogue_);
    L_ = g_.columnsOf(20);
    if (sections.has(ReportSection::Person))
        person();
    if (sections.has(ReportSection::Property))
        property();
    if (sections.has(ReportSection::Financing))
        financingForms();
    if (sections.has(ReportSection::Schedules))
        schedules();
    if (sections.has(ReportSection::Tax))
        taxAdvantages();
    if (sections.has(ReportSection::FollowUp))
        followUp();
    return true;
}

} // namespace

bool printPlanReport(PageGrid& grid, Workspace& workspace, const ReportSections& sections,
                     UserDialogue& dialogue) {
    return Report(grid, workspace, dialogue).run(sections);
}

bool runPlanReport(PrinterState& printer, PageDevice* device, Workspace& workspace,
                   const ReportSections& sections, UserDialogue& dialogue) {
    if (!printer.startPrintJob(device, true, dialogue))
        return false;
    printPlanReport(printer, workspace, sections, dialogue);
    const bool aborted = printer.aborted();
    return printer.endPrintJob() && !aborted;
}

} // namespace domora
