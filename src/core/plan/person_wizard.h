#pragma once
// The person wizard: the household's pages from the personal data of the buyer (and the
// co-buyer of a married buyer) through income, social insurance and tax, expenses and
// equity. The chain's length follows the family status:
//   single               690 buyer, 710, 780 buyer, 730, 760
//   married, one earner  690 buyer, 690 co-buyer, 710, 780 buyer, 730, 760
//   married, two earners 690 buyer, 690 co-buyer, 711, 780 buyer, 780 co-buyer, 730, 760

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/base/dialogue.h"
#include "core/forms/control_declaration.h"
#include "core/forms/help_context.h"
#include "core/plan/area_selection.h"
#include "core/plan/financing_plan.h"
#include "core/plan/person_record.h"
#include "core/plan/record_wizard.h"

namespace domora {

// The dialogs of the pages.
struct PersonDialog {
    enum Id : int {
        Personal = 690,
        IncomeOneEarner = 710,
        IncomeTwoEarners = 711,
        Insurance = 780,
        Expenses = 730,
        Equity = 760,
    };
};

// The help topics of the pages (2001 and 2004 are topics of the index only).
struct PersonHelp {
    enum Id : int {
        Personal = 2000,
        CoBuyerPersonal = 2001,
        Income = 2002,
        Insurance = 2003,
        CoBuyerInsurance = 2004,
        Expenses = 2005,
        Equity = 2006,
    };
};

// The controls of the pages, by number. Headings and captions of our own are numbered
// after their dialog (7100 and on for page 710 and 711, and so on).
struct PersonControl {
    enum Id : int {
        // 690
        Surname = 691,
        FirstName = 692,
        Street = 693,
        Postcode = 694,
        City = 695,
        BirthDate = 696,
        Phone = 697,
        ChildAllowances = 698,
        Section10e = 699,
        SociallyInsured = 700,
        Single = 701,
        OneEarner = 702,
        TwoEarners = 703,
        FamilyStatusCaption = 704,
        MarriedCaption = 705,
        PersonHeading = 706, // "Erwerber" or "Miterwerber"
        // 710, 711
        SalaryMonths = 711,
        MonthlySalary = 712,
        YearlySalary = 713,
        CoSalaryMonths = 714,
        CoMonthlySalary = 715,
        CoYearlySalary = 716,
        SelfEmployedIncome = 717,
        CapitalIncome = 718,
        RentalIncome = 719,
        OtherIncome = 720,
        TotalIncome = 721,
        IncomeHeading = 7100,
        IncomeNote1 = 7101,
        IncomeNote2 = 7102,
        // 780
        PensionRate = 781,
        PensionAmount = 782,
        UnemploymentRate = 783,
        UnemploymentAmount = 784,
        HealthRate = 785,
        HealthAmount = 786,
        IncomeExpenses = 787,
        SpecialExpenses = 788,
        LimitedSpecialExpenses = 789,
        ChurchTaxRate = 790,
        IncomeIncrease = 791,
        InsuranceHeading = 792, // "Weitere Angaben:  " and the person's name
        // 730: row k holds count 731 + 3k, amount 732 + 3k, total 733 + 3k
        FirstExpenseRow = 731,
        TotalExpenses = 752,
        LivingCostIncrease = 753,
        ExpensesHeading = 7300,
        // 760
        CashNow = 761,
        CashLater = 762,
        BuildingSavings = 763,
        LifeInsurance = 764,
        LandOwned = 765,
        OwnWork = 766,
        TotalEquity = 767,
        EquityHeading = 7600,
    };
};

// The questions and notices of the pages.
inline constexpr std::string_view kSocialInsuranceChangeText =
    "Durch Wechsel der Sozialversicherung können bereits erfaßte Sozialversicherungsdaten "
    "verloren gehen.";
inline constexpr std::string_view kFamilyStatusChangeText =
    "Durch Wechsel des Familienstands können sich Pauschalen ändern oder Miterwerberdaten "
    "verloren gehen.";
inline constexpr std::string_view kIncomeExpensesLumpSumText =
    "Werbungskostenpauschale ist höher als die eingegeben Werbungskosten. Pauschale wird "
    "übernommen.";
inline constexpr std::string_view kSpecialExpensesLumpSumText =
    "Sonderausgabenpauschale ist höher als die eingegeben Sonderausgaben. Pauschale wird "
    "übernommen.";

// The "Werbungskostenpauschale" (DM per year).
inline constexpr std::int32_t kIncomeExpensesLumpSum = 2000;

// The controls of every page the wizard can show, so that its window can take the size
// of the largest once.
std::vector<std::span<const ControlSpec>> personPageLayouts();

// The number of pages the chain has for a family status: 5, 6 or 7.
int personPageCount(FamilyStatus status);

using PersonWizard = RecordWizard<PersonRecord>;

// Starts the wizard for the entry `entryName` of the person area on a copy of the area's
// current record (else of its template, else a new record). `markModified` runs on OK.
std::unique_ptr<PersonWizard> startPersonWizard(const AreaSelection& selection,
                                                std::string_view entryName, UserDialogue& port,
                                                HelpContext& help,
                                                std::function<void()> markModified);
// The same for the plan's person area; OK sets the plan's modified flag.
std::unique_ptr<PersonWizard> startPersonWizard(FinancingPlan& plan, std::string_view entryName,
                                                UserDialogue& port, HelpContext& help);

} // namespace domora
