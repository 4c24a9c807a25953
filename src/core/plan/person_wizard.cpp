#include "core/plan/person_wizard.h"

#include <array>
#include <utility>

#include "core/base/amount.h"
#include "core/plan/person_rules.h"
#include "core/plan/record_page.h"
#include "core/plan/wizard_layout.h"

namespace domora {

namespace {

using C = PersonControl;
using namespace layout;
constexpr NumberLimit kLimit = NumberLimit::BelowTenMillion;

constexpr int kBuyer = 1;
constexpr int kCoBuyer = 2;

FamilyStatus statusOf(const PersonRecord& r, int personIndex) {
    return personIndex == kCoBuyer ? r.coBuyer.familyStatus : r.buyer.familyStatus;
}

class PersonPage : public RecordPage<PersonRecord> {
public:
    // `personIndex` 1 buyer, 2 co-buyer, 0 the household; the page count follows the
    // family status of the person the page edits (the buyer's for the household pages).
    PersonPage(WizardEnv& env, PersonRecord& r, int dialog, int pageNumber, int helpContext,
               int personIndex)
        : RecordPage(env, r, dialog, pageNumber, personPageCount(statusOf(r, personIndex)),
                     helpContext, personIndex) {}

protected:
    PersonData& person() { return personIndex() == kCoBuyer ? record().coBuyer : record().buyer; }
    FamilyStatus buyerStatus() const { return record().buyer.familyStatus; }
    bool onCoBuyer() const { return personIndex() == kCoBuyer; }
};

std::unique_ptr<WizardPageBase> makeCoBuyerPersonalPage(WizardEnv& env, PersonRecord& r,
                                                        int pageNumber);
std::unique_ptr<WizardPageBase> makeIncomePage(WizardEnv& env, PersonRecord& r, int pageNumber);
std::unique_ptr<WizardPageBase> makeInsurancePage(WizardEnv& env, PersonRecord& r, int pageNumber,
                                                  int personIndex);
std::unique_ptr<WizardPageBase> makeExpensesPage(WizardEnv& env, PersonRecord& r, int pageNumber);
std::unique_ptr<WizardPageBase> makeEquityPage(WizardEnv& env, PersonRecord& r, int pageNumber);

// 690: personal data of the buyer or the co-buyer.
class PersonalPage : public PersonPage {
public:
    friend std::vector<std::span<const ControlSpec>> domora::personPageLayouts();
    PersonalPage(WizardEnv& env, PersonRecord& r, int pageNumber, int personIndex)
        : PersonPage(env, r, PersonDialog::Personal, pageNumber, PersonHelp::Personal,
                     personIndex) {}

    std::span<const ControlSpec> controls() const override { return kControls; }
    PageButtons buttons() const override { return {.back = onCoBuyer(), .next = true}; }

    bool accept() override {
        Fields& f = fields();
        PersonData& p = person();
        std::int32_t allowances = 0; // in tenths, as shown
        if (!f.readRequiredText(C::Surname, p.surname) ||
            !f.readRequiredText(C::FirstName, p.firstName))
            return false;
        f.readOptionalText(C::Street, p.street, "");
        if (!f.readPostcode(C::Postcode, p.postcode, kNotGiven))
            return false;
        f.readOptionalText(C::City, p.city, "");
        if (!f.readOptionalDate(C::BirthDate, DateForm::DayMonthYear2, p.birthDate,
                                MonthDate(kNotGiven)))
            return false;
        f.readOptionalText(C::Phone, p.phone, "");
        if (!f.readOptionalNumber(C::ChildAllowances, 1, allowances, 0, kLimit) ||
            !checkSocialInsurance() || (!onCoBuyer() && !changeFamilyStatus()))
            return false;
        p.childAllowances = allowances * 10;
        p.section10eApplicable = f.isChecked(C::Section10e) ? 1 : 0;
        return true;
    }

    std::unique_ptr<WizardPageBase> makeNext() override {
        if (onCoBuyer() || buyerStatus() == FamilyStatus::Single)
            return makeIncomePage(env(), record(), pageNumber() + 1);
        return makeCoBuyerPersonalPage(env(), record(), pageNumber() + 1);
    }

protected:
    void showFields() override {
        Fields& f = fields();
        const PersonData& p = person();
        f.showText(C::PersonHeading, onCoBuyer() ? "Miterwerber" : "Erwerber");
        f.showText(C::Surname, p.surname.text());
        f.showText(C::FirstName, p.firstName.text());
        f.showText(C::Street, p.street.text());
        f.showPostcode(C::Postcode, p.postcode);
        f.showText(C::City, p.city.text());
        f.showDate(C::BirthDate, DateForm::DayMonthYear2, p.birthDate);
        f.showText(C::Phone, p.phone.text());
        showScaled(C::ChildAllowances, 1, p.childAllowances, 10);
        form().setChecked(C::Section10e, p.section10eApplicable != 0);
        form().setChecked(C::SociallyInsured, p.sociallyInsured != 0);
        form().checkRadio(C::Single + static_cast<int>(p.familyStatus), C::Single, C::TwoEarners);
        if (onCoBuyer()) {
            for (int c = C::Single; c <= C::MarriedCaption; ++c)
                form().setVisible(c, false);
            if (buyerStatus() == FamilyStatus::MarriedOneEarner)
                form().setVisible(C::SociallyInsured, false);
        }
    }

private:
    // A changed "sozialversichert" gives up the insurance data once they were filled in.
    bool checkSocialInsurance() {
        PersonData& p = person();
        const bool insured = fields().isChecked(C::SociallyInsured);
        if (insured == (p.sociallyInsured != 0) || p.socialInsurancePending != 0) {
            p.sociallyInsured = insured ? 1 : 0;
            return true;
        }
        if (p.pensionAmount < 0 || !confirm(kSocialInsuranceChangeText, kWarningCaption)) {
            stayOn(C::SociallyInsured);
            return false;
        }
        p.socialInsurancePending = 1;
        p.sociallyInsured = insured ? 1 : 0;
        return true;
    }

    // The buyer's family status: the co-buyer's pages and the lump sums follow it.
    bool changeFamilyStatus() {
        PersonRecord& r = record();
        const int checked = form().checkedRadio(C::Single, C::TwoEarners);
        const FamilyStatus wanted = checked == C::Single      ? FamilyStatus::Single
                                    : checked == C::OneEarner ? FamilyStatus::MarriedOneEarner
                                                              : FamilyStatus::MarriedTwoEarners;
        const FamilyStatus old = r.buyer.familyStatus;
        if (wanted == old)
            return true;
        const bool coBuyerUntouched = r.coBuyerPersonalPending != 0 && r.coBuyerIncomePending != 0;
        if (!coBuyerUntouched && !confirm(kFamilyStatusChangeText, kWarningCaption)) {
            const int oldRadio = C::Single + static_cast<int>(old);
            form().setChecked(C::Single + static_cast<int>(wanted), false);
            if (oldRadio <= C::TwoEarners)
                form().setChecked(oldRadio, true);
            fields().focusField(C::Single + static_cast<int>(wanted));
            return false;
        }
        applyFamilyStatusChange(r, wanted);
        setPageCount(personPageCount(wanted));
        setTitle();
        return true;
    }

    static constexpr auto kControls = std::to_array<ControlSpec>({
        heading(C::PersonHeading, "Erwerber", 0, 3),
        textField(C::Surname, "Name:", 1, 30),
        textField(C::FirstName, "Vorname:", 2, 30),
        textField(C::Street, "Straße, Nr:", 3, 30),
        postcodeField(C::Postcode, "PLZ , Wohnort:", 4),
        textField(C::City, "", 4, 22),
        dateField(C::BirthDate, "Geburtsdatum:", 5, 9),
        textField(C::Phone, "Telefon:", 6, 18),
        numberField(C::ChildAllowances, "Anzahl Kinderfreibeträge:", "", 7, 0, 5, 1),
        checkBox(C::Section10e, "§10e anwendbar", 8),
        checkBox(C::SociallyInsured, "sozialversichert", 9),
        caption(C::FamilyStatusCaption, "Familienstand:", 10),
        radio(C::Single, "nicht verheiratet", 10, C::Single),
        caption(C::MarriedCaption, "verheiratet:", 11),
        radio(C::OneEarner, "Alleinverdiener", 11, C::Single),
        radio(C::TwoEarners, "Doppelverdiener", 12, C::Single),
    });
};

std::unique_ptr<WizardPageBase> makeCoBuyerPersonalPage(WizardEnv& env, PersonRecord& r,
                                                        int pageNumber) {
    // The first visit starts from the buyer's address; the count needs the copied status.
    fillPendingCoBuyerPersonal(r);
    return std::make_unique<PersonalPage>(env, r, pageNumber, kCoBuyer);
}

// The income page's rows: one salary row (710) or two (711), then the other incomes.
template <std::size_t N> constexpr std::array<ControlSpec, N> incomeControls() {
    std::array<ControlSpec, N> a{};
    std::size_t i = 0;
    int row = 0;
    a[i++] = heading(C::IncomeHeading, "Einkünfte im Jahr", row++, 9);
    const auto salary = [&](int months, std::string_view label) {
        a[i++] = numberField(months, label, "Gehälter à", row, 0, 6, 2);
        a[i++] = numberField(months + 1, "", "DM", row, 1, 10);
        a[i++] = totalField(months + 2, "=", "DM", row, 2, 10);
        ++row;
    };
    if constexpr (N == 11) {
        salary(C::SalaryMonths, "Gehalt");
    } else {
        salary(C::SalaryMonths, "Gehalt Erwerber");
        salary(C::CoSalaryMonths, "Gehalt Miterwerber");
    }
    const auto income = [&](int control, std::string_view label) {
        a[i++] = numberField(control, label, "DM", row++, 2, 10, 0, 0);
    };
    income(C::SelfEmployedIncome, "aus selbständiger Arbeit *");
    income(C::CapitalIncome, "aus Kapitalvermögen");
    income(C::RentalIncome, "aus Vermietung und Verpachtung *");
    income(C::OtherIncome, "sonstige Einkünfte");
    a[i++] = totalField(C::TotalIncome, "Einkommen gesamt", "DM", row++, 2, 10, 0);
    a[i++] =
        caption(C::IncomeNote1, "* diese Einkommensarten werden bei der Liquiditäts-", row++, 9);
    a[i++] = caption(C::IncomeNote2, "auswertung berücksichtigt.", row++, 9);
    checkCount(i, a.size());
    return a;
}

// 710 (one earner) and 711 (two earners): the yearly income.
class IncomePage : public PersonPage {
public:
    friend std::vector<std::span<const ControlSpec>> domora::personPageLayouts();
    IncomePage(WizardEnv& env, PersonRecord& r, int pageNumber, bool twoEarners)
        : PersonPage(env, r,
                     twoEarners ? PersonDialog::IncomeTwoEarners : PersonDialog::IncomeOneEarner,
                     pageNumber, PersonHelp::Income, twoEarners ? kCoBuyer : kBuyer),
          twoEarners_(twoEarners) {}

    std::span<const ControlSpec> controls() const override {
        if (twoEarners_)
            return kTwoEarnerControls;
        return kOneEarnerControls;
    }
    PageButtons buttons() const override { return {.back = true, .next = true, .calc = true}; }

    bool accept() override {
        Fields& f = fields();
        PersonRecord& r = record();
        if (!readSalary(r.buyer, C::SalaryMonths) ||
            !f.readOptionalNumber(C::SelfEmployedIncome, 0, r.selfEmployedIncome, 0, kLimit) ||
            !f.readOptionalNumber(C::CapitalIncome, 0, r.capitalIncome, 0, kLimit) ||
            !f.readOptionalNumber(C::RentalIncome, 0, r.rentalIncome, 0, kLimit) ||
            !f.readOptionalNumber(C::OtherIncome, 0, r.otherIncome, 0, kLimit))
            return false;
        if (twoEarners_ && !readSalary(r.coBuyer, C::CoSalaryMonths))
            return false;
        updateTotalIncome(r);
        showComputed(C::TotalIncome, 0, r.totalIncome);
        return true;
    }

    std::unique_ptr<WizardPageBase> makeNext() override {
        return makeInsurancePage(env(), record(), pageNumber() + 1, kBuyer);
    }

protected:
    void showFields() override {
        const PersonRecord& r = record();
        showSalary(r.buyer, C::SalaryMonths);
        if (twoEarners_)
            showSalary(r.coBuyer, C::CoSalaryMonths);
        Fields& f = fields();
        f.showNumber(C::SelfEmployedIncome, 0, r.selfEmployedIncome);
        f.showNumber(C::CapitalIncome, 0, r.capitalIncome);
        f.showNumber(C::RentalIncome, 0, r.rentalIncome);
        f.showNumber(C::OtherIncome, 0, r.otherIncome);
        showComputed(C::TotalIncome, 0, r.totalIncome);
    }

private:
    // Months, monthly and yearly salary in the three controls from `months` on.
    bool readSalary(PersonData& p, int months) {
        Fields& f = fields();
        return f.readOptionalNumber(months, 2, p.salaryMonths, 100, kLimit) &&
               f.readOptionalNumber(months + 1, 0, p.monthlySalary, 0, kLimit) &&
               f.readComputedNumber(months + 2, 0, p.salaryMonths, p.monthlySalary,
                                    Computation::perHundred(), p.yearlySalary, kLimit);
    }
    void showSalary(const PersonData& p, int months) {
        Fields& f = fields();
        f.showNumber(months, 2, p.salaryMonths);
        f.showNumber(months + 1, 0, p.monthlySalary);
        f.showNumber(months + 2, 0, p.yearlySalary);
    }

    static constexpr std::array<ControlSpec, 11> kOneEarnerControls = incomeControls<11>();
    static constexpr std::array<ControlSpec, 14> kTwoEarnerControls = incomeControls<14>();

    bool twoEarners_;
};

std::unique_ptr<WizardPageBase> makeIncomePage(WizardEnv& env, PersonRecord& r, int pageNumber) {
    const bool twoEarners = hasCoBuyerIncome(r.buyer.familyStatus);
    if (twoEarners)
        fillPendingCoBuyerIncome(r);
    return std::make_unique<IncomePage>(env, r, pageNumber, twoEarners);
}

// 780: social insurance and tax of the buyer, then of the co-buyer.
class InsurancePage : public PersonPage {
public:
    friend std::vector<std::span<const ControlSpec>> domora::personPageLayouts();
    InsurancePage(WizardEnv& env, PersonRecord& r, int pageNumber, int personIndex)
        : PersonPage(env, r, PersonDialog::Insurance, pageNumber, PersonHelp::Insurance,
                     personIndex) {}

    std::span<const ControlSpec> controls() const override { return kControls; }
    PageButtons buttons() const override { return {.back = true, .next = true, .calc = true}; }

    bool accept() override {
        Fields& f = fields();
        PersonData& p = person();
        std::int32_t churchTax = 0; // tenths of a percent, as shown
        std::int32_t increase = 0;
        const auto capped = [](std::int32_t ceiling) {
            return Computation::perTenThousandCapped(ceiling);
        };
        // A contribution rate is a share of the salary: above 100 % it is refused.
        if (!f.readOptionalPercent(C::PensionRate, 2, p.pensionRate, kNotGiven) ||
            !f.readOptionalPercent(C::UnemploymentRate, 2, p.unemploymentRate, kNotGiven) ||
            !f.readOptionalPercent(C::HealthRate, 2, p.healthRate, kNotGiven) ||
            !f.readComputedNumber(C::PensionAmount, 0, p.pensionRate, p.monthlySalary,
                                  capped(kPensionCeiling), p.pensionAmount, kLimit) ||
            !f.readComputedNumber(C::UnemploymentAmount, 0, p.unemploymentRate, p.monthlySalary,
                                  capped(kPensionCeiling), p.unemploymentAmount, kLimit) ||
            !f.readComputedNumber(C::HealthAmount, 0, p.healthRate, p.monthlySalary,
                                  capped(kHealthCeiling), p.healthAmount, kLimit) ||
            !f.readRequiredNumber(C::IncomeExpenses, 0, p.incomeExpenses, kLimit) ||
            !f.readRequiredNumber(C::SpecialExpenses, 0, p.specialExpenses, kLimit) ||
            !f.readRequiredNumber(C::LimitedSpecialExpenses, 0, p.limitedSpecialExpenses, kLimit) ||
            !f.readRequiredNumber(C::ChurchTaxRate, 1, churchTax, kLimit) ||
            !f.readRequiredNumber(C::IncomeIncrease, 1, increase, kLimit))
            return false;
        UserDialogue& port = env().port;
        if (p.incomeExpenses < kIncomeExpensesLumpSum) {
            port.message(kIncomeExpensesLumpSumText, kNoticeCaption, Buttons::Ok,
                         Icon::Information);
            p.incomeExpenses = kIncomeExpensesLumpSum;
            f.showNumber(C::IncomeExpenses, 0, p.incomeExpenses);
        }
        const std::int32_t lumpSum = specialExpensesLumpSum(p.familyStatus);
        if (p.limitedSpecialExpenses < lumpSum) {
            port.message(kSpecialExpensesLumpSumText, kNoticeCaption, Buttons::Ok,
                         Icon::Information);
            p.limitedSpecialExpenses = lumpSum;
            f.showNumber(C::LimitedSpecialExpenses, 0, p.limitedSpecialExpenses);
        }
        p.churchTaxRate = churchTax * 10;
        p.incomeIncrease = increase * 10;
        return true;
    }

    std::unique_ptr<WizardPageBase> makeNext() override {
        if (!onCoBuyer() && buyerStatus() == FamilyStatus::MarriedTwoEarners)
            return makeInsurancePage(env(), record(), pageNumber() + 1, kCoBuyer);
        return makeExpensesPage(env(), record(), pageNumber() + 1);
    }

protected:
    void showFields() override {
        PersonData& p = person();
        fillPendingSocialInsurance(p);
        updateInsuranceAmounts(p);
        Fields& f = fields();
        f.showText(C::InsuranceHeading,
                   std::string("Weitere Angaben:  ") + p.firstName.text() + " " + p.surname.text());
        f.showNumber(C::PensionRate, 2, p.pensionRate);
        f.showNumber(C::PensionAmount, 0, p.pensionAmount);
        f.showNumber(C::UnemploymentRate, 2, p.unemploymentRate);
        f.showNumber(C::UnemploymentAmount, 0, p.unemploymentAmount);
        f.showNumber(C::HealthRate, 2, p.healthRate);
        f.showNumber(C::HealthAmount, 0, p.healthAmount);
        f.showNumber(C::IncomeExpenses, 0, p.incomeExpenses);
        f.showNumber(C::SpecialExpenses, 0, p.specialExpenses);
        f.showNumber(C::LimitedSpecialExpenses, 0, p.limitedSpecialExpenses);
        showScaled(C::ChurchTaxRate, 1, p.churchTaxRate, 10);
        showScaled(C::IncomeIncrease, 1, p.incomeIncrease, 10);
    }

private:
    static constexpr auto kControls = std::to_array<ControlSpec>({
        heading(C::InsuranceHeading, "Weitere Angaben:  ", 0, 6),
        numberField(C::PensionRate, "Rentenversicherung:", "%", 1, 0, 6, 2),
        numberField(C::PensionAmount, "", "DM/Monat", 1, 1, 10),
        numberField(C::UnemploymentRate, "Arbeitslosenversicherung:", "%", 2, 0, 6, 2),
        numberField(C::UnemploymentAmount, "", "DM/Monat", 2, 1, 10),
        numberField(C::HealthRate, "Krankenversicherung:", "%", 3, 0, 6, 2),
        numberField(C::HealthAmount, "", "DM/Monat", 3, 1, 10),
        numberField(C::IncomeExpenses, "Werbungskosten:", "DM/Jahr", 4, 1, 10, 0, 0),
        numberField(C::SpecialExpenses, "Sonderausgaben:", "DM/Jahr", 5, 1, 10, 0, 0),
        numberField(C::LimitedSpecialExpenses,
                    "beschränkt abzugsfähige\nSonderausgaben:", "DM/Jahr", 6, 1, 10, 0, 0),
        numberField(C::ChurchTaxRate, "Kirchensteuer:", "%", 7, 0, 6, 1),
        numberField(C::IncomeIncrease, "Jährliche Einkommensteigerung (geschätzt):", "%", 8, 0, 6,
                    1),
    });
};

std::unique_ptr<WizardPageBase> makeInsurancePage(WizardEnv& env, PersonRecord& r, int pageNumber,
                                                  int personIndex) {
    return std::make_unique<InsurancePage>(env, r, pageNumber, personIndex);
}

// Row k of the expenses: count 731 + 3k "mal" amount "DM" = total "DM".
constexpr std::array<ControlSpec, 24> expenseControls() {
    constexpr std::array<std::string_view, kExpenseRows> rows = {
        "Miete (warm)",        "Ernährung",      "Kleidung", "Auto",
        "Freizeit und Urlaub", "Versicherungen", "Sonstiges"};
    std::array<ControlSpec, 24> a{};
    std::size_t i = 0;
    a[i++] = heading(C::ExpensesHeading, "Momentane Ausgaben", 0, 9);
    for (std::size_t k = 0; k < kExpenseRows; ++k) {
        const int count = C::FirstExpenseRow + 3 * static_cast<int>(k);
        const int row = static_cast<int>(k) + 1;
        a[i++] = numberField(count, rows[k], "mal", row, 0, 4);
        a[i++] = numberField(count + 1, "", "DM", row, 1, 10);
        a[i++] = totalField(count + 2, "=", "DM", row, 2, 10);
    }
    a[i++] = totalField(C::TotalExpenses, "Gesamt", "DM", 8, 2, 10, 0);
    a[i++] = numberField(C::LivingCostIncrease,
                         "Jährliche Steigerung der Lebenshaltungskosten:", "%", 9, 2, 10, 1, 0);
    checkCount(i, a.size());
    return a;
}

// 730: the household's regular expenses.
class ExpensesPage : public PersonPage {
public:
    friend std::vector<std::span<const ControlSpec>> domora::personPageLayouts();
    ExpensesPage(WizardEnv& env, PersonRecord& r, int pageNumber)
        : PersonPage(env, r, PersonDialog::Expenses, pageNumber, PersonHelp::Expenses, 0) {}

    std::span<const ControlSpec> controls() const override { return kControls; }
    PageButtons buttons() const override { return {.back = true, .next = true, .calc = true}; }

    bool accept() override {
        Fields& f = fields();
        PersonRecord& r = record();
        if (!readCostRows(std::span<ExpenseRow>(r.expenses), C::FirstExpenseRow, kLimit))
            return false;
        std::int32_t increase = 0;
        if (!f.readRequiredNumber(C::LivingCostIncrease, 1, increase, kLimit))
            return false;
        updateExpenseTotals(r);
        showComputed(C::TotalExpenses, 0, r.totalExpenses);
        r.livingCostIncrease = increase * 10;
        return true;
    }

    std::unique_ptr<WizardPageBase> makeNext() override {
        return makeEquityPage(env(), record(), pageNumber() + 1);
    }

protected:
    void showFields() override {
        const PersonRecord& r = record();
        showCostRows(std::span<const ExpenseRow>(r.expenses), C::FirstExpenseRow);
        showComputed(C::TotalExpenses, 0, r.totalExpenses);
        showScaled(C::LivingCostIncrease, 1, r.livingCostIncrease, 10);
    }

private:
    static constexpr std::array<ControlSpec, 24> kControls = expenseControls();
};

std::unique_ptr<WizardPageBase> makeExpensesPage(WizardEnv& env, PersonRecord& r, int pageNumber) {
    return std::make_unique<ExpensesPage>(env, r, pageNumber);
}

// 760: the equity; the last page.
class EquityPage : public PersonPage {
public:
    friend std::vector<std::span<const ControlSpec>> domora::personPageLayouts();
    EquityPage(WizardEnv& env, PersonRecord& r, int pageNumber)
        : PersonPage(env, r, PersonDialog::Equity, pageNumber, PersonHelp::Equity, 0) {}

    std::span<const ControlSpec> controls() const override { return kControls; }
    PageButtons buttons() const override { return {.ok = true, .back = true, .calc = true}; }

    bool accept() override {
        Fields& f = fields();
        PersonRecord& r = record();
        for (auto [control, field] : equityFields(r))
            if (!f.readOptionalNumber(control, 0, *field, 0, kLimit))
                return false;
        updateTotalEquity(r);
        showComputed(C::TotalEquity, 0, r.totalEquity);
        return true;
    }

protected:
    void showFields() override {
        PersonRecord& r = record();
        for (auto [control, field] : equityFields(r))
            fields().showNumber(control, 0, *field);
        showComputed(C::TotalEquity, 0, r.totalEquity);
    }

private:
    static std::array<std::pair<int, PackedInt32*>, 6> equityFields(PersonRecord& r) {
        return {{{C::CashNow, &r.cashNow},
                 {C::CashLater, &r.cashLater},
                 {C::BuildingSavings, &r.buildingSavingsBalance},
                 {C::LifeInsurance, &r.lifeInsuranceValue},
                 {C::LandOwned, &r.landOwned},
                 {C::OwnWork, &r.ownWork}}};
    }

    static constexpr auto kControls = std::to_array<ControlSpec>({
        heading(C::EquityHeading, "Eigenkapital", 0, 3),
        numberField(C::CashNow, "Sofort verfügbares Geld", "DM", 1, 0, 10),
        numberField(C::CashLater, "Später verfügbares Geld", "DM", 2, 0, 10),
        numberField(C::BuildingSavings, "Bausparguthaben (zuteilungsreif)", "DM", 3, 0, 10),
        numberField(C::LifeInsurance, "Lebensversicherungen (Rückkaufwert)", "DM", 4, 0, 10),
        numberField(C::LandOwned, "Grund und Boden (bereits vorhanden)", "DM", 5, 0, 10),
        numberField(C::OwnWork, "Eigenleistungen (Muskel-Hypothek)", "DM", 6, 0, 10),
        totalField(C::TotalEquity, "Verfügbares Eigenkapital", "DM", 7, 0, 10),
    });
};

std::unique_ptr<WizardPageBase> makeEquityPage(WizardEnv& env, PersonRecord& r, int pageNumber) {
    return std::make_unique<EquityPage>(env, r, pageNumber);
}

} // namespace

int personPageCount(FamilyStatus status) {
    switch (status) {
    case FamilyStatus::Single:
        return 5;
    case FamilyStatus::MarriedOneEarner:
        return 6;
    case FamilyStatus::MarriedTwoEarners:
        break;
    }
    return 7;
}

std::unique_ptr<PersonWizard> startPersonWizard(const AreaSelection& selection,
                                                std::string_view entryName, UserDialogue& port,
                                                HelpContext& help,
                                                std::function<void()> markModified) {
    return std::make_unique<PersonWizard>(
        newPersonRecord(selection, entryName), entryName, port, help,
        [](WizardEnv& env, PersonRecord& r) -> std::unique_ptr<WizardPageBase> {
            return std::make_unique<PersonalPage>(env, r, 1, kBuyer);
        },
        std::move(markModified));
}

std::unique_ptr<PersonWizard> startPersonWizard(FinancingPlan& plan, std::string_view entryName,
                                                UserDialogue& port, HelpContext& help) {
    return startPersonWizard(plan.selection(DataArea::Person), entryName, port, help,
                             [&plan] { plan.modified = true; });
}

std::vector<std::span<const ControlSpec>> personPageLayouts() {
    return {PersonalPage::kControls,        IncomePage::kOneEarnerControls,
            IncomePage::kTwoEarnerControls, InsurancePage::kControls,
            ExpensesPage::kControls,        EquityPage::kControls};
}

} // namespace domora
