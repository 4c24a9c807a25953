#include "core/credit/credit_dialogs.h"

#include <array>

#include "core/base/amount.h"
#include "core/base/rounding.h"
#include "core/credit/effective_rate_dialog.h"
#include "core/credit/goal_seek_dialog.h"
#include "core/credit/rate_dialog.h"
#include "core/credit/true_rate_dialog.h"
#include "core/forms/field_messages.h"

namespace domora {

namespace {

constexpr auto kAmount = NumberLimit::BelowTenMillion;
constexpr auto kNonZero = NumberLimit::NonZeroBelowTenMillion;
constexpr auto kPercent = NumberLimit::UpTo10000;
constexpr auto kMonths = NumberLimit::CreditMonths;
constexpr auto kMonthYear = DateForm::MonthYear4;
constexpr int kFieldWidth = 11;
constexpr int kListRows = 8;

constexpr ControlSpec field(int number, ControlKind kind, std::string_view label,
                            std::string_view unit, int row, int decimals = 0, int column = 0) {
    return {.number = number,
            .kind = kind,
            .label = label,
            .unit = unit,
            .row = row,
            .column = column,
            .widthChars = kind == ControlKind::Text ? 28 : kFieldWidth,
            .decimals = decimals};
}
constexpr ControlSpec number(int n, std::string_view label, std::string_view unit, int row,
                             int decimals = 0, int column = 0) {
    return field(n, ControlKind::Number, label, unit, row, decimals, column);
}
constexpr ControlSpec caption(int n, std::string_view label, int row, int column = 0,
                              int cells = 0) {
    return {.number = n,
            .kind = ControlKind::Caption,
            .label = label,
            .row = row,
            .column = column,
            .cells = cells};
}
constexpr ControlSpec button(int n, std::string_view label, int row, int column,
                             std::string_view icon = {}) {
    return {.number = n,
            .kind = ControlKind::Button,
            .label = label,
            .row = row,
            .column = column,
            .icon = icon};
}
// Radios of one group stand side by side in the field cell of the first column.
constexpr ControlSpec radio(int n, std::string_view label, int row, int group) {
    return {.number = n,
            .kind = ControlKind::Radio,
            .label = label,
            .row = row,
            .column = 0,
            .group = group};
}
// The lists of months and values, and the headings over their two columns.
constexpr ControlSpec list(int n, int row, int column) {
    return {.number = n,
            .kind = ControlKind::List,
            .row = row,
            .column = column,
            .rows = kListRows,
            .twoColumns = true};
}
constexpr ControlSpec columnsCaption(int n, std::string_view label, int row, int column) {
    return {.number = n,
            .kind = ControlKind::Caption,
            .label = label,
            .row = row,
            .column = column,
            .twoColumns = true};
}
constexpr ControlSpec check(int n, std::string_view label, int row) {
    return {.number = n, .kind = ControlKind::CheckBox, .label = label, .row = row};
}

// ---- mortgage ----------------------------------------------------------------------------

using MC = MortgageControl;

constexpr std::array<ControlSpec, 12> kMortgagePage1{{
    number(MC::PayoutAmount, "Auszahlungsbetrag", "DM", 0),
    number(MC::LoanAmount, "Darlehensbetrag", "DM", 1),
    number(MC::NominalRate, "Nominalzinssatz", "%", 2, 2),
    number(MC::InitialRepayment, "Anfängliche Jahrestilgung", "%", 3, 2),
    number(MC::PayoutRate, "Auszahlungssatz", "%", 4, 2),
    number(MC::Disagio, "Disagio", "DM", 5),
    number(MC::FeesRate, "Gebühren", "%", 6, 2),
    number(MC::OtherCosts, "sonst. Kosten und Gebühren", "DM", 7),
    button(CreditButton::TrueRate, "berechnen", 7, 1, "calculator"),
    number(MC::InsurancePremium, "Risiko - o.  Restschuldversicherung mtl. Prämie", "DM", 8),
    check(MC::VariableRate, "Variabler Zinssatz", 9),
    button(CreditButton::LenderDatabase, "Kreditgeber...", 10, 0, "folder"),
}};

constexpr std::array<ControlSpec, 20> kMortgageFixedPage2{{
    field(MC::FixedRateMonths, ControlKind::Number, "Dauer der Zinsbindung  (in Monaten)", {}, 0),
    number(MC::RateAfterFixed, "Zinssatz nach Zinsbindung", "%", 1, 2),
    number(MC::RepaymentAfterFixed, "Tilgung nach Zinsbindung", "%", 2, 2),
    field(MC::ValueDate, ControlKind::Date, "Wertstellung (Valuta)", {}, 3),
    caption(3010, "Anz. Zinsverrechnungen pro Jahr", 4, 0, 1),
    radio(MC::Interest12, "12", 4, MC::Interest12),
    radio(308, "4", 4, MC::Interest12),
    radio(MC::Interest1, "1", 4, MC::Interest12),
    caption(3011, "Anz. Tilgungsverrechnungen pro Jahr", 5, 0, 1),
    radio(MC::Repayment12, "12", 5, MC::Repayment12),
    radio(311, "4", 5, MC::Repayment12),
    radio(MC::Repayment1, "1", 5, MC::Repayment12),
    caption(3012, "Anz. Raten pro Jahr", 6, 0, 1),
    radio(MC::Instalment12, "12", 6, MC::Instalment12),
    radio(314, "4", 6, MC::Instalment12),
    radio(MC::Instalment1, "1", 6, MC::Instalment12),
    field(MC::EffectiveRate, ControlKind::Total, "Effektivzins :  (nach PAngV) :", "%", 7, 2),
    button(CreditButton::ChangeValue, "Wert ändern", 7, 1),
    field(MC::TrueEffectiveRate, ControlKind::Total, "wahrer Effektivzins", "%", 8, 2),
    caption(3013, {}, 9),
}};

constexpr std::array<ControlSpec, 8> kMortgageVariablePage2{{
    caption(3020, "Geschätzter Zinssatz", 0, 0),
    caption(3021, "Sondertilgungen", 0, 1),
    columnsCaption(3022, "Monat:                   Zinssatz:", 1, 0),
    columnsCaption(3023, "Monat:              Betrag:", 1, 1),
    list(MC::RateList, 2, 0),
    list(MC::RepaymentList, 2, 1),
    number(MC::FixedMonthlyRate, "Monatlich feste Rate", "DM", 2 + kListRows),
    field(MC::ValueDate, ControlKind::Date, "Wertstellung (Valuta)", {}, 3 + kListRows),
}};

// Reads the radio groups of the three periods.
std::int32_t checkedPeriod(const Form& form, int first) {
    const int checked = form.checkedRadio(first, first + 2);
    return periodOfRadio(checked == 0 ? 0 : checked - first);
}

class MortgagePage1 : public CreditPage<MortgageCredit> {
public:
    MortgagePage1(WizardEnv& env, MortgageCredit& c, CreditDialogServices& s)
        : CreditPage(env, c, s, 300, "Hypothekendarlehen          1 von 2", CreditHelp::MortgagePage1,
                     1) {}
    std::span<const ControlSpec> controls() const override { return kMortgagePage1; }
    PageButtons buttons() const override {
        PageButtons b = CreditPage::buttons();
        b.command = kGoalSeekButton;
        b.commandLabel = kGoalSeekButtonLabel;
        return b;
    }
    bool accept() override;
    std::unique_ptr<WizardPageBase> makeNext() override;
    void command(int control) override;

protected:
    void showFields() override;
    void lenderValuesTaken(const MortgageCredit& before) override;
};

class MortgageFixedPage2 : public CreditPage<MortgageCredit> {
public:
    MortgageFixedPage2(WizardEnv& env, MortgageCredit& c, CreditDialogServices& s,
                       MortgagePage1& page1)
        : CreditPage(env, c, s, 301, "Hypothekendarlehen  mit festem Zinssatz          2 von 2",
                     CreditHelp::MortgageFixedPage2, 2),
          page1_(page1) {}
    std::span<const ControlSpec> controls() const override { return kMortgageFixedPage2; }
    bool accept() override;
    void command(int control) override;

protected:
    void showFields() override;

private:
    MortgagePage1& page1_;
};

class MortgageVariablePage2 : public CreditPage<MortgageCredit> {
public:
    MortgageVariablePage2(WizardEnv& env, MortgageCredit& c, CreditDialogServices& s)
        : CreditPage(env, c, s, 302, "Hypothekendarlehen  mit variablem Zinssatz       2 von 2",
                     CreditHelp::MortgageVariablePage2, 2) {}
    std::span<const ControlSpec> controls() const override { return kMortgageVariablePage2; }
    bool accept() override;
    void command(int control) override;

protected:
    void showFields() override;

private:
    std::int32_t defaultMonthlyRate() const;
};

void MortgagePage1::showFields() {
    const MortgageCredit& c = record();
    for (const auto& [control, decimals, value] :
         {std::tuple{MC::PayoutAmount, 0, c.payoutAmount}, {MC::LoanAmount, 0, c.loanAmount},
          {MC::NominalRate, 2, c.nominalRate}, {MC::InitialRepayment, 2, c.initialRepaymentRate},
          {MC::PayoutRate, 2, c.payoutRate}, {MC::Disagio, 0, c.disagio},
          {MC::FeesRate, 2, c.feesRate}, {MC::OtherCosts, 0, c.otherCosts},
          {MC::InsurancePremium, 0, c.insurancePremium}})
        showOrClear(control, decimals, value);
    form().setChecked(MC::VariableRate, c.variableRate != 0);
}

bool MortgagePage1::accept() {
    Fields& f = fields();
    MortgageCredit& c = record();
    if (!f.readOptionalNumber(MC::PayoutAmount, 0, c.payoutAmount, kNotGiven, kNonZero) ||
        !f.readOptionalNumber(MC::LoanAmount, 0, c.loanAmount, kNotGiven, kAmount) ||
        !f.readRequiredNumber(MC::NominalRate, 2, c.nominalRate, kPercent) ||
        !f.readRequiredNumber(MC::InitialRepayment, 2, c.initialRepaymentRate, kNonZero) ||
        !f.readOptionalNumber(MC::PayoutRate, 2, c.payoutRate, kNotGiven, kPercent) ||
        !f.readOptionalNumber(MC::Disagio, 0, c.disagio, kNotGiven, kAmount) ||
        !f.readOptionalNumber(MC::FeesRate, 2, c.feesRate, kNotGiven, kAmount) ||
        !f.readOptionalNumber(MC::OtherCosts, 0, c.otherCosts, kNotGiven, kAmount) ||
        !f.readOptionalNumber(MC::InsurancePremium, 0, c.insurancePremium, kNotGiven, kAmount))
        return false;
    c.variableRate = f.isChecked(MC::VariableRate) ? 1 : 0;
    if (!completePayout(c.payoutAmount, c.loanAmount, c.payoutRate, c.disagio,
                        {MC::PayoutAmount, MC::LoanAmount, MC::PayoutRate, MC::Disagio}))
        return false;
    c.monthlyRates[0] = c.nominalRate;
    return true;
}

void MortgagePage1::lenderValuesTaken(const MortgageCredit& before) {
    // The months that followed the credit's first rate take the lender's rate; a month the
    // user gave a rate of its own keeps it.
    MortgageCredit& c = record();
    if (c.variableRate == 0)
        return;
    const std::int32_t followed = before.monthlyRates[0];
    for (std::size_t m = 1; m < c.monthlyRates.size(); ++m)
        if (c.monthlyRates[m] == followed)
            c.monthlyRates[m] = c.nominalRate;
}

std::unique_ptr<WizardPageBase> MortgagePage1::makeNext() {
    if (record().variableRate != 0)
        return std::make_unique<MortgageVariablePage2>(env(), record(), services());
    return std::make_unique<MortgageFixedPage2>(env(), record(), services(), *this);
}

void MortgagePage1::command(int control) {
    if (control == CreditButton::LenderDatabase) {
        fetchLenderValues(CreditKind::Mortgage);
    } else if (control == CreditButton::TrueRate && accept()) {
        TrueRateDialog dialog(record(), env().port, env().help);
        runNested(dialog.run());
        if (dialog.outcome() == WizardOutcome::Ok)
            showFields();
    } else if (control == kGoalSeekButton && accept()) {
        if (record().variableRate != 0) {
            fail(messageOf(GoalSeekError::NotFixedRate));
            return;
        }
        GoalSeekDialog dialog(record(), env().port, env().help);
        runNested(dialog.run());
        if (dialog.outcome() == WizardOutcome::Ok) {
            // The answer into the fields, then the page's own figures from them.
            showFields();
            accept();
        }
    }
}

void MortgageFixedPage2::showFields() {
    MortgageCredit& c = record();
    const RateTerms terms = mortgageRateTerms(c);
    if (const RateResult r = EffectiveRateOf(c.payoutRate, c.nominalRate, terms); r.ok())
        c.effectiveRate = r.hundredths;
    if (const RateResult r = mortgageTrueEffectiveRate(c); r.ok())
        c.trueEffectiveRate = r.hundredths;
    Fields& f = fields();
    f.showNumber(MC::FixedRateMonths, 0, c.fixedRateMonths);
    f.showNumber(MC::RateAfterFixed, 2, c.rateAfterFixed);
    f.showNumber(MC::RepaymentAfterFixed, 2, c.repaymentAfterFixed);
    f.showDate(MC::ValueDate, kMonthYear, c.valueDate);
    showOrClear(MC::EffectiveRate, 2, c.effectiveRate);
    showOrClear(MC::TrueEffectiveRate, 2, c.trueEffectiveRate);
    form().checkRadio(MC::Interest12 + radioOfPeriod(c.interestPeriod), MC::Interest12,
                      MC::Interest1);
    form().checkRadio(MC::Repayment12 + radioOfPeriod(c.repaymentPeriod), MC::Repayment12,
                      MC::Repayment1);
    form().checkRadio(MC::Instalment12 + radioOfPeriod(c.instalmentPeriod), MC::Instalment12,
                      MC::Instalment1);
}

bool MortgageFixedPage2::accept() {
    Fields& f = fields();
    MortgageCredit& c = record();
    if (!f.readRequiredNumber(MC::FixedRateMonths, 0, c.fixedRateMonths, kMonths) ||
        !f.readRequiredNumber(MC::RateAfterFixed, 2, c.rateAfterFixed, kNonZero) ||
        !f.readRequiredNumber(MC::RepaymentAfterFixed, 2, c.repaymentAfterFixed, kNonZero) ||
        !f.readOptionalDate(MC::ValueDate, kMonthYear, c.valueDate, kDefaultCreditDate))
        return fail(kCheckInputText);
    c.interestPeriod = checkedPeriod(form(), MC::Interest12);
    c.repaymentPeriod = checkedPeriod(form(), MC::Repayment12);
    c.instalmentPeriod = checkedPeriod(form(), MC::Instalment12);
    if (c.repaymentPeriod < c.instalmentPeriod)
        return fail(kTooManyRepaymentsText, MC::Repayment12 + radioOfPeriod(c.repaymentPeriod));
    if (c.interestPeriod < c.repaymentPeriod)
        return fail(kTooManyInterestSettlementsText,
                    MC::Interest12 + radioOfPeriod(c.interestPeriod));
    const RateResult r = EffectiveRateOf(c.payoutRate, c.nominalRate, mortgageRateTerms(c));
    if (!r.ok())
        return fail(kCheckInputText, MC::FixedRateMonths);
    c.effectiveRate = r.hundredths;
    showOrClear(MC::EffectiveRate, 2, c.effectiveRate);
    // The true rate follows the same periods and fixed term.
    if (const RateResult t = mortgageTrueEffectiveRate(c); t.ok())
        c.trueEffectiveRate = t.hundredths;
    showOrClear(MC::TrueEffectiveRate, 2, c.trueEffectiveRate);
    return true;
}

void MortgageFixedPage2::command(int control) {
    if (control != CreditButton::ChangeValue || !accept())
        return;
    EffectiveRateDialog dialog(record(), env().port, env().help);
    runNested(dialog.run());
    if (dialog.outcome() == WizardOutcome::Ok)
        page1_.reload();
}

std::int32_t MortgageVariablePage2::defaultMonthlyRate() const {
    const MortgageCredit& c = record();
    // L / 12 x n / 10000 + L / 12 x t / 10000, exactly.
    return saturatedInt32(divideHalfEven(
        counted(c.loanAmount) * (counted(c.nominalRate) + counted(c.initialRepaymentRate)),
        120000));
}

void MortgageVariablePage2::showFields() {
    MortgageCredit& c = record();
    form().setLines(MC::RateList, monthListLines(MonthListStyle::Rates, c.monthlyRates,
                                                 kCreditMonths));
    form().setLines(MC::RepaymentList, monthListLines(MonthListStyle::MortgageRepayments,
                                                      c.specialRepayments, kCreditMonths));
    if (c.fixedMonthlyRate == 0)
        c.fixedMonthlyRate = defaultMonthlyRate();
    showOrClear(MC::FixedMonthlyRate, 0, c.fixedMonthlyRate);
    fields().showDate(MC::ValueDate, kMonthYear, c.valueDate);
}

bool MortgageVariablePage2::accept() {
    MortgageCredit& c = record();
    if (!fields().readOptionalNumber(MC::FixedMonthlyRate, 0, c.fixedMonthlyRate,
                                     defaultMonthlyRate(), kAmount) ||
        !fields().readOptionalDate(MC::ValueDate, kMonthYear, c.valueDate, kDefaultCreditDate))
        return false;
    return true;
}

void MortgageVariablePage2::command(int control) {
    MortgageCredit& c = record();
    const bool rates = control == MC::RateList;
    if (!rates && control != MC::RepaymentList)
        return;
    const int line = form().selected(control);
    MonthList& values = rates ? c.monthlyRates : c.specialRepayments;
    if (!editMonthValue(values, line, kCreditMonths, rates, false, env().port, env().help,
                        services().runNested))
        return;
    form().setLines(control, monthListLines(rates ? MonthListStyle::Rates
                                                  : MonthListStyle::MortgageRepayments,
                                            values, kCreditMonths));
    form().setSelected(control, line);
}

// ---- building-society loan -------------------------------------------------------------

using BC = BuildingSavingsControl;

constexpr std::array<ControlSpec, 13> kBuildingSavingsPage1{{
    field(BC::Society, ControlKind::Text, "Bausparkasse", {}, 0),
    field(BC::Tariff, ControlKind::Text, "Tarif", {}, 1),
    field(BC::ContractNumber, ControlKind::Text, "Bausparnr", {}, 2),
    number(BC::ContractSum, "Bausparsumme", "DM", 3),
    number(BC::SavedBalance, "Bausparguthaben", "DM", 4),
    number(BC::PayoutRate, "Auszahlungssatz", "%", 5, 2),
    number(BC::Disagio, "Disagio", "DM", 6),
    number(BC::FeesRate, "Gebühren", "%", 7, 2),
    number(BC::OtherCosts, "sonst. Kosten und Gebühren", "DM", 8),
    number(BC::MinimumSavings, "Mindestsparguthaben", "%", 9, 2),
    check(BC::InterimFinancing, "Zwischenfinanzierung nötig :", 10),
    number(BC::InterimMonths, "Anz. Monate", {}, 11),
    button(CreditButton::LenderDatabase, "Kreditgeber...", 12, 0, "folder"),
}};

constexpr std::array<ControlSpec, 14> kBuildingSavingsPage2{{
    caption(3110, "Sondertilgung :", 0, 0),
    caption(BC::InterimHeading, "Zinssatz für den Zwischenkredit:", 0, 1),
    columnsCaption(3111, "Monat:             Betrag:", 1, 0),
    columnsCaption(BC::InterimMonthCaption, "Monat:", 1, 1),
    columnsCaption(BC::InterimRateCaption, "                  Zinssatz:", 1, 1),
    list(BC::RepaymentList, 2, 0),
    list(BC::InterimRateList, 2, 1),
    number(BC::LoanRate, "Darlehenszinssatz", "%", 2 + kListRows, 2),
    number(BC::CreditInterestRate, "Guthabenszins", "%", 3 + kListRows, 2),
    number(BC::RepaymentRate, "Rückzahlungssatz (monatlich)", "‰", 4 + kListRows, 2),
    caption(3112, "DM je 1000 DM der Bausparsumme", 4 + kListRows, 1),
    number(BC::InsurancePremium, "Risiko - o.  Restschuldversicherung mtl. Prämie", "DM",
           5 + kListRows),
    field(BC::AllotmentDate, ControlKind::Date, "Voraussichtliche Zuteilung", {}, 6 + kListRows),
    caption(3113, {}, 7 + kListRows),
}};

class BuildingSavingsPage1 : public CreditPage<BuildingSavingsCredit> {
public:
    BuildingSavingsPage1(WizardEnv& env, BuildingSavingsCredit& c, CreditDialogServices& s)
        : CreditPage(env, c, s, 310, "Bauspardarlehen          1 von  2",
                     CreditHelp::BuildingSavingsPage1, 1) {}
    std::span<const ControlSpec> controls() const override { return kBuildingSavingsPage1; }
    bool accept() override;
    std::unique_ptr<WizardPageBase> makeNext() override;
    void command(int control) override {
        if (control == CreditButton::LenderDatabase)
            fetchLenderValues(CreditKind::BuildingSavings);
    }

protected:
    void showFields() override;

private:
    bool readEntries();
};

class BuildingSavingsPage2 : public CreditPage<BuildingSavingsCredit> {
public:
    BuildingSavingsPage2(WizardEnv& env, BuildingSavingsCredit& c, CreditDialogServices& s)
        : CreditPage(env, c, s, 311, "Bauspardarlehen          2 von 2",
                     CreditHelp::BuildingSavingsPage2, 2) {}
    std::span<const ControlSpec> controls() const override { return kBuildingSavingsPage2; }
    bool accept() override;
    void command(int control) override;

protected:
    void showFields() override;

private:
    std::size_t interimCount() const {
        return record().interimFinancing != 0 && record().interimMonths > 0
                   ? static_cast<std::size_t>(record().interimMonths)
                   : 0;
    }
};

void BuildingSavingsPage1::showFields() {
    Fields& f = fields();
    const BuildingSavingsCredit& c = record();
    f.showText(BC::Society, c.buildingSociety.text());
    f.showText(BC::Tariff, c.tariff.text());
    f.showText(BC::ContractNumber, c.contractNumber.text());
    for (const auto& [control, decimals, value] :
         {std::tuple{BC::ContractSum, 0, c.contractSum}, {BC::SavedBalance, 0, c.savedBalance},
          {BC::PayoutRate, 2, c.payoutRate}, {BC::Disagio, 0, c.disagio},
          {BC::FeesRate, 2, c.feesRate}, {BC::OtherCosts, 0, c.otherCosts},
          {BC::MinimumSavings, 2, c.minimumSavingsRate}})
        showOrClear(control, decimals, value);
    form().setChecked(BC::InterimFinancing, c.interimFinancing != 0);
    if (c.interimFinancing != 0 && c.interimMonths > 0)
        f.showNumber(BC::InterimMonths, 0, c.interimMonths);
    else
        form().setText(BC::InterimMonths, {});
}

bool BuildingSavingsPage1::readEntries() {
    Fields& f = fields();
    BuildingSavingsCredit& c = record();
    f.readOptionalText(BC::Society, c.buildingSociety, " ");
    f.readOptionalText(BC::ContractNumber, c.contractNumber, " ");
    return f.readRequiredNumber(BC::ContractSum, 0, c.contractSum, kAmount) &&
           f.readRequiredNumber(BC::SavedBalance, 0, c.savedBalance, kAmount) &&
           f.readOptionalNumber(BC::PayoutRate, 2, c.payoutRate, kNotGiven, kPercent) &&
           f.readOptionalNumber(BC::Disagio, 0, c.disagio, kNotGiven, kAmount) &&
           f.readOptionalNumber(BC::FeesRate, 2, c.feesRate, kNotGiven, kAmount) &&
           f.readOptionalNumber(BC::OtherCosts, 0, c.otherCosts, kNotGiven, kAmount) &&
           f.readRequiredNumber(BC::MinimumSavings, 2, c.minimumSavingsRate, kAmount);
}

bool BuildingSavingsPage1::accept() {
    Fields& f = fields();
    BuildingSavingsCredit& c = record();
    if (!readEntries())
        return fail(kCheckInputsText);
    f.readOptionalText(BC::Tariff, c.tariff, " ");
    c.interimFinancing = f.isChecked(BC::InterimFinancing) ? 1 : 0;
    if (c.interimFinancing == 0) {
        if (std::int64_t{c.savedBalance} * 10000 <
            std::int64_t{c.contractSum} * c.minimumSavingsRate)
            return fail(kBalanceTooLowText, BC::SavedBalance);
        form().setText(BC::InterimMonths, {});
        c.interimMonths = 0;
    } else {
        std::int32_t months = kNotGiven;
        if (!f.readOptionalNumber(BC::InterimMonths, 0, months, kNotGiven, NumberLimit::None))
            return false;
        if (months <= 0)
            return fail(kInterimMonthsMissingText, BC::InterimMonths);
        c.interimMonths = months;
    }
    const std::int32_t loanPart = buildingSavingsLoanPart(c);
    c.financedAmount = loanPart;
    if (isGiven(c.payoutRate)) {
        c.disagio = saturatedInt32(
            divideHalfEven((10000 - std::int64_t{c.payoutRate}) * loanPart, 10000));
        showOrClear(BC::Disagio, 0, c.disagio);
    } else if (isGiven(c.disagio)) {
        if (loanPart == 0)
            return refuse(BC::ContractSum);
        c.payoutRate = saturatedInt32(10000 - divideHalfEven(std::int64_t{c.disagio} * 10000,
                                                             loanPart));
        showOrClear(BC::PayoutRate, 2, c.payoutRate);
    } else {
        return fail(kPayoutRateOrDisagioText, BC::PayoutRate);
    }
    c.financedAmount = saturatedInt32(std::int64_t{c.financedAmount} - c.disagio);
    return true;
}

std::unique_ptr<WizardPageBase> BuildingSavingsPage1::makeNext() {
    return std::make_unique<BuildingSavingsPage2>(env(), record(), services());
}

void BuildingSavingsPage2::showFields() {
    BuildingSavingsCredit& c = record();
    if (c.interimMonths > static_cast<std::int32_t>(kCreditMonths))
        c.interimMonths = static_cast<std::int32_t>(kCreditMonths);
    const bool interim = c.interimFinancing != 0;
    form().setLines(BC::RepaymentList, monthListLines(MonthListStyle::BuildingSavingsRepayments,
                                                      c.specialRepayments, kCreditMonths));
    form().setLines(BC::InterimRateList,
                    monthListLines(MonthListStyle::Rates, c.interimRates, interimCount()));
    form().setVisible(BC::InterimRateList, interim);
    for (int label : {BC::InterimHeading, BC::InterimMonthCaption, BC::InterimRateCaption})
        form().setEnabled(label, interim);
    Fields& f = fields();
    f.showNumber(BC::LoanRate, 2, c.loanRate);
    f.showNumber(BC::CreditInterestRate, 2, c.creditInterestRate);
    f.showNumber(BC::RepaymentRate, 2, c.repaymentRate);
    f.showNumber(BC::InsurancePremium, 0, c.insurancePremium);
    f.showDate(BC::AllotmentDate, kMonthYear, c.allotmentDate);
}

bool BuildingSavingsPage2::accept() {
    Fields& f = fields();
    BuildingSavingsCredit& c = record();
    return f.readRequiredNumber(BC::LoanRate, 2, c.loanRate, kNonZero) &&
           f.readRequiredNumber(BC::CreditInterestRate, 2, c.creditInterestRate, kNonZero) &&
           f.readRequiredNumber(BC::RepaymentRate, 2, c.repaymentRate, kNonZero) &&
           f.readRequiredNumber(BC::InsurancePremium, 0, c.insurancePremium, kAmount) &&
           f.readOptionalDate(BC::AllotmentDate, kMonthYear, c.allotmentDate,
                              kDefaultCreditDate);
}

void BuildingSavingsPage2::command(int control) {
    BuildingSavingsCredit& c = record();
    const bool rates = control == BC::InterimRateList;
    if (!rates && control != BC::RepaymentList)
        return;
    if (rates && interimCount() == 0)
        return;
    const int line = form().selected(control);
    MonthList& values = rates ? c.interimRates : c.specialRepayments;
    const std::size_t count = rates ? interimCount() : kCreditMonths;
    if (!editMonthValue(values, line, count, rates, true, env().port, env().help,
                        services().runNested))
        return;
    form().setLines(control, monthListLines(rates ? MonthListStyle::Rates
                                                  : MonthListStyle::BuildingSavingsRepayments,
                                            values, count));
    form().setSelected(control, line);
}

// ---- life-insurance loan -----------------------------------------------------------------

using LC = LifeInsuranceControl;

constexpr std::array<ControlSpec, 7> kLifeInsurancePage1{{
    number(LC::PayoutAmount, "Auszahlungsbetrag", "DM", 0),
    number(LC::LoanAmount, "Darlehensbetrag", "DM", 1),
    number(LC::NominalRate, "Nominalzinssatz", "%", 2, 2),
    number(LC::PayoutRate, "Auszahlungssatz", "%", 3, 2),
    number(LC::Disagio, "Disagio", "DM", 4),
    number(LC::FeesRate, "Gebühren", "%", 5, 2),
    button(CreditButton::LenderDatabase, "Kreditgeber...", 6, 0, "folder"),
}};

constexpr std::array<ControlSpec, 10> kLifeInsurancePage2{{
    field(LC::FixedRateMonths, ControlKind::Number, "Dauer der Zinsbindung  (in Monaten)", {}, 0),
    number(LC::RateAfterFixed, "Zinssatz nach Zinsbindung", "%", 1, 2),
    caption(3210, "Anz. Raten pro Jahr", 2, 0, 1),
    radio(LC::Instalment12, "12", 2, LC::Instalment12),
    radio(304, "4", 2, LC::Instalment12),
    radio(LC::Instalment1, "1", 2, LC::Instalment12),
    number(LC::TermYears, "Laufzeit   (in Jahren)", {}, 3),
    number(LC::InsuranceContribution, "Lebensversicherungsbeitrag", "DM", 4),
    field(LC::ValueDate, ControlKind::Date, "Wertstellung (Valuta)", {}, 5),
    field(LC::EffectiveRate, ControlKind::Total, "Effektivzins (PAngV)", "%", 6, 2),
}};

class LifeInsurancePage1 : public CreditPage<LifeInsuranceCredit> {
public:
    LifeInsurancePage1(WizardEnv& env, LifeInsuranceCredit& c, CreditDialogServices& s)
        : CreditPage(env, c, s, 320, "Lebensversicherung          1 von 2",
                     CreditHelp::LifeInsurancePage1, 1) {}
    std::span<const ControlSpec> controls() const override { return kLifeInsurancePage1; }
    bool accept() override;
    std::unique_ptr<WizardPageBase> makeNext() override;
    void command(int control) override {
        if (control == CreditButton::LenderDatabase)
            fetchLenderValues(CreditKind::LifeInsurance);
    }

protected:
    void showFields() override;
};

class LifeInsurancePage2 : public CreditPage<LifeInsuranceCredit> {
public:
    LifeInsurancePage2(WizardEnv& env, LifeInsuranceCredit& c, CreditDialogServices& s)
        : CreditPage(env, c, s, 321, "Lebensversicherung          2 von 2",
                     CreditHelp::LifeInsurancePage2, 2) {}
    std::span<const ControlSpec> controls() const override { return kLifeInsurancePage2; }
    bool accept() override;

protected:
    void showFields() override;

private:
    RateResult effectiveRate() const {
        const LifeInsuranceCredit& c = record();
        return EffectiveRateOf(c.payoutRate, c.nominalRate,
                               RateTerms{0, c.fixedRateMonths, c.instalmentPeriod,
                                         c.instalmentPeriod, c.instalmentPeriod});
    }
};

void LifeInsurancePage1::showFields() {
    const LifeInsuranceCredit& c = record();
    for (const auto& [control, decimals, value] :
         {std::tuple{LC::PayoutAmount, 0, c.payoutAmount}, {LC::LoanAmount, 0, c.loanAmount},
          {LC::NominalRate, 2, c.nominalRate}, {LC::PayoutRate, 2, c.payoutRate},
          {LC::Disagio, 0, c.disagio}, {LC::FeesRate, 2, c.feesRate}})
        showOrClear(control, decimals, value);
}

bool LifeInsurancePage1::accept() {
    Fields& f = fields();
    LifeInsuranceCredit& c = record();
    if (!f.readOptionalNumber(LC::PayoutAmount, 0, c.payoutAmount, kNotGiven, kAmount) ||
        !f.readOptionalNumber(LC::LoanAmount, 0, c.loanAmount, kNotGiven, kAmount) ||
        !f.readRequiredNumber(LC::NominalRate, 2, c.nominalRate, kNonZero) ||
        !f.readOptionalNumber(LC::PayoutRate, 2, c.payoutRate, kNotGiven, kNonZero) ||
        !f.readOptionalNumber(LC::Disagio, 0, c.disagio, kNotGiven, kAmount) ||
        !f.readOptionalNumber(LC::FeesRate, 2, c.feesRate, kNotGiven, kAmount))
        return false;
    return completePayout(c.payoutAmount, c.loanAmount, c.payoutRate, c.disagio,
                          {LC::PayoutAmount, LC::LoanAmount, LC::PayoutRate, LC::Disagio});
}

std::unique_ptr<WizardPageBase> LifeInsurancePage1::makeNext() {
    return std::make_unique<LifeInsurancePage2>(env(), record(), services());
}

void LifeInsurancePage2::showFields() {
    LifeInsuranceCredit& c = record();
    if (const RateResult r = effectiveRate(); r.ok())
        c.effectiveRate = r.hundredths;
    Fields& f = fields();
    f.showNumber(LC::FixedRateMonths, 0, c.fixedRateMonths);
    f.showNumber(LC::RateAfterFixed, 2, c.rateAfterFixed);
    f.showNumber(LC::TermYears, 0, c.termYears);
    f.showNumber(LC::InsuranceContribution, 0, c.insuranceContribution);
    f.showDate(LC::ValueDate, kMonthYear, c.valueDate);
    showOrClear(LC::EffectiveRate, 2, c.effectiveRate);
    form().checkRadio(LC::Instalment12 + radioOfPeriod(c.instalmentPeriod), LC::Instalment12,
                      LC::Instalment1);
}

bool LifeInsurancePage2::accept() {
    Fields& f = fields();
    LifeInsuranceCredit& c = record();
    if (!f.readRequiredNumber(LC::FixedRateMonths, 0, c.fixedRateMonths, kNonZero) ||
        !f.readRequiredNumber(LC::RateAfterFixed, 2, c.rateAfterFixed, kNonZero) ||
        !f.readRequiredNumber(LC::TermYears, 0, c.termYears, kNonZero) ||
        !f.readRequiredNumber(LC::InsuranceContribution, 0, c.insuranceContribution, kNonZero) ||
        !f.readOptionalDate(LC::ValueDate, kMonthYear, c.valueDate, kDefaultCreditDate))
        return false;
    c.instalmentPeriod = checkedPeriod(form(), LC::Instalment12);
    const RateResult r = effectiveRate();
    // A fixed-rate period beyond the 480 months of the longest credit cannot be rated.
    if (!r.ok())
        return fail(kCheckInputText, LC::FixedRateMonths);
    c.effectiveRate = r.hundredths;
    showOrClear(LC::EffectiveRate, 2, c.effectiveRate);
    return true;
}

} // namespace

std::int32_t periodOfRadio(int offset) {
    switch (offset) {
    case 1:
        return 3;
    case 2:
        return 12;
    default:
        return 1;
    }
}

int radioOfPeriod(std::int32_t period) {
    return period == 3 ? 1 : period == 12 ? 2 : 0;
}

template <Credit T> bool CreditPage<T>::prompt(int control) {
    reportMissingInput(this->env().port, control);
    return false;
}

template <Credit T>
bool CreditPage<T>::completePayout(std::int32_t& payout, std::int32_t& loan,
                                   std::int32_t& payoutRate, std::int32_t& disagio,
                                   PayoutControls ctl) {
    Fields& f = this->fields();
    if (isGiven(payout) && isGiven(payoutRate)) {
        // A payout rate of 0 would ask for an endless loan.
        if (payoutRate <= 0)
            return refuse(ctl.payoutRate);
        loan = perTenThousandOf(payout, payoutRate);
        disagio = saturatedInt32(std::int64_t{loan} - payout);
        f.showNumber(ctl.loan, 0, loan);
        showOrClear(ctl.disagio, 0, disagio);
        return true;
    }
    if (!isGiven(payout) || !isGiven(disagio)) {
        if (isGiven(loan) && isGiven(payoutRate)) {
            payout = saturatedInt32(divideHalfEven(std::int64_t{loan} * payoutRate, 10000));
            disagio = saturatedInt32(std::int64_t{loan} - payout);
            showOrClear(ctl.payout, 0, payout);
            showOrClear(ctl.disagio, 0, disagio);
            return true;
        }
        // Without a loan the payout rate is what is missing, unless it is there: then the
        // payout amount is.
        if (!isGiven(loan))
            return prompt(isGiven(payoutRate) ? ctl.payout : ctl.payoutRate);
        if (!isGiven(disagio))
            return prompt(ctl.payoutRate);
        if (loan == 0)
            return refuse(ctl.loan);
        payout = saturatedInt32(std::int64_t{loan} - disagio);
        payoutRate = saturatedInt32(10000 - divideHalfEven(std::int64_t{disagio} * 10000, loan));
        showOrClear(ctl.payout, 0, payout);
        showOrClear(ctl.payoutRate, 2, payoutRate);
        return true;
    }
    const std::int64_t sum = std::int64_t{payout} + disagio;
    if (sum <= 0)
        return refuse(ctl.disagio);
    loan = saturatedInt32(sum);
    payoutRate = perTenThousandOf(payout, sum);
    f.showNumber(ctl.loan, 0, loan);
    showOrClear(ctl.payoutRate, 2, payoutRate);
    return true;
}

std::unique_ptr<WizardPageBase> makeCreditFirstPage(WizardEnv& env, MortgageCredit& credit,
                                                    CreditDialogServices& services) {
    return std::make_unique<MortgagePage1>(env, credit, services);
}
std::unique_ptr<WizardPageBase> makeCreditFirstPage(WizardEnv& env, BuildingSavingsCredit& credit,
                                                    CreditDialogServices& services) {
    return std::make_unique<BuildingSavingsPage1>(env, credit, services);
}
std::unique_ptr<WizardPageBase> makeCreditFirstPage(WizardEnv& env, LifeInsuranceCredit& credit,
                                                    CreditDialogServices& services) {
    return std::make_unique<LifeInsurancePage1>(env, credit, services);
}

} // namespace domora
