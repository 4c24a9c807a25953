/*
 * Runs the dialog pages on which a property is described, from its address to its yearly upkeep.
 * The pages work on one shared PropertyRecord: showFields puts it on the screen, accept checks the
 * input and writes it back, and makeNext picks the following page from what the record now says.
 * The path goes from the general page to the size page, then to the rental page if renting is
 * planned, then to the buying or the building page, and ends at the upkeep page. Two pending flags
 * in the record decide whether a later page starts from defaults or from earlier input. The
 * functions at the end start the wizard, tell which depreciation methods the dates allow, and hand
 * out the control tables.
 */
#include "core/plan/property_wizard.h"

#include <array>
#include <utility>

#include "core/base/amount.h"
#include "core/plan/property_rules.h"
#include "core/plan/record_page.h"
#include "core/plan/wizard_layout.h"

namespace domora {

namespace {

using C = PropertyControl;
using namespace layout;
constexpr NumberLimit kLimit = NumberLimit::BelowTenMillion;
constexpr DateForm kMonthYear = DateForm::MonthYear4;

int pageCountOf(const PropertyRecord& r) {
    // General, size, cost and upkeep page make four; buying and building count once because only
    // one of them is visited. A rental plan adds the fifth.
    return 4 + (r.rentalPlanned != 0 ? 1 : 0);
}

// Where a computation needs the year of a date that is not given, it is 1900.
int yearOf(MonthDate date) {
    return date.isGiven() ? date.year() : 1900;
}

// Common base of the six pages. The page count is worked out when a page is constructed, so a page
// that changes rentalPlanned has to set the count again itself.
class PropertyPage : public RecordPage<PropertyRecord> {
public:
    PropertyPage(WizardEnv& env, PropertyRecord& r, int dialog, int pageNumber, int helpContext)
        : RecordPage(env, r, dialog, pageNumber, pageCountOf(r), helpContext) {}

    PageButtons buttons() const override { return {.back = true, .next = true, .calc = true}; }

protected:
    // Read from the record on each call, so it follows a goal changed on the general page.
    bool buying() const { return record().goal == Goal::Buy; }
};

// Declared ahead because each page creates its successor, whose class is defined further down.
std::unique_ptr<WizardPageBase> makeSizePage(WizardEnv& env, PropertyRecord& r, int pageNumber);
std::unique_ptr<WizardPageBase> makeRentalPage(WizardEnv& env, PropertyRecord& r, int pageNumber);
std::unique_ptr<WizardPageBase> makeCostPage(WizardEnv& env, PropertyRecord& r, int pageNumber);
std::unique_ptr<WizardPageBase> makeUpkeepPage(WizardEnv& env, PropertyRecord& r, int pageNumber);

// 400: location, type and goal.
class GeneralPage : public PropertyPage {
public:
    // propertyPageLayouts reads the private kControls. The name is qualified because this class
    // sits in an unnamed namespace, where a plain friend declaration would introduce a different
    // function.
    friend std::vector<std::span<const ControlSpec>> domora::propertyPageLayouts();
    GeneralPage(WizardEnv& env, PropertyRecord& r)
        : PropertyPage(env, r, PropertyDialog::General, 1, PropertyHelp::General) {}

    std::span<const ControlSpec> controls() const override { return kControls; }
    // The first page has nothing to go back to, so it offers only the next button.
    PageButtons buttons() const override { return {.next = true}; }

    // Reads go straight into the record, and the first failing step ends the method with false.
    // The goal comes late, so its question is put only after street and postcode have been
    // accepted.
    bool accept() override {
        Fields& f = fields();
        PropertyRecord& r = record();
        if (!f.readRequiredText(C::Street, r.street) ||
            !f.readPostcode(C::Postcode, r.postcode, kNotGiven))
            return false;
        f.readOptionalText(C::City, r.city, "");
        // The radio ids must run in the order of PropertyType, since the distance from C::Flat is
        // taken as the enum value. A result of 0 leaves the stored type as it was.
        if (const int type = form().checkedRadio(C::Flat, C::TwoFamilyHouse); type != 0)
            r.propertyType = static_cast<PropertyType>(type - C::Flat);
        if (!changeGoal())
            return false;
        r.developmentAreaAct = f.isChecked(C::DevelopmentAreaAct) ? 1 : 0;
        return true;
    }

    std::unique_ptr<WizardPageBase> makeNext() override {
        return makeSizePage(env(), record(), pageNumber() + 1);
    }

protected:
    void showFields() override {
        Fields& f = fields();
        const PropertyRecord& r = record();
        f.showText(C::Street, r.street.text());
        f.showPostcode(C::Postcode, r.postcode);
        f.showText(C::City, r.city.text());
        // The inverse of the mapping in accept: the enum value is added to the first id of the
        // group. The last two arguments give the range of ids that belong together.
        form().checkRadio(C::Flat + static_cast<int>(r.propertyType), C::Flat, C::TwoFamilyHouse);
        form().checkRadio(C::Build + static_cast<int>(r.goal), C::Build, C::Buy);
        form().setChecked(C::DevelopmentAreaAct, r.developmentAreaAct != 0);
    }

private:
    // Once a cost page was filled, a new goal gives up its data: the other cost page then
    // starts from its defaults.
    bool changeGoal() {
        PropertyRecord& r = record();
        // Only the Build button is tested; anything else counts as Buy.
        const Goal wanted = fields().isChecked(C::Build) ? Goal::Build : Goal::Buy;
        // costsPending is 0 once cost defaults have been filled in, which for a purchase happens
        // as soon as the size page is shown. Before that there is nothing to lose, and the goal
        // changes without a question.
        if (wanted != r.goal && r.costsPending == 0) {
            if (!confirm(r.goal == Goal::Buy ? kGoalToBuildText : kGoalToBuyText,
                         kWarningCaption)) {
                // The stored goal is still the old one here, as r.goal is assigned only after the
                // confirmation.
                stayOn(C::Build + static_cast<int>(wanted));
                return false;
            }
            // Both goals share record fields: priceOrSiteCosts is the price when buying but the
            // site costs when building. Without setting the flag, a price of 300000 would turn up
            // as site costs on the building page.
            r.costsPending = 1;
        }
        r.goal = wanted;
        return true;
    }

    // The last argument of each radio is the first id of its group, which keeps the choice of type
    // apart from the choice of goal.
    static constexpr auto kControls = std::to_array<ControlSpec>({
        heading(C::GeneralHeading, "Allgemeine Angaben zum Objekt", 0, 3),
        textField(C::Street, "Straße, Nr:", 1, 30),
        postcodeField(C::Postcode, "PLZ , Wohnort:", 2),
        textField(C::City, "", 2, 22),
        caption(C::TypeCaption, "Objektart:", 3),
        radio(C::Flat, "Eigentumswohnung", 3, C::Flat),
        radio(C::House, "Einfamilienhaus", 4, C::Flat),
        radio(C::TwoFamilyHouse, "Zweifamilienhaus", 5, C::Flat),
        caption(C::GoalCaption, "Finanzierungsziel:", 6),
        radio(C::Build, "Bauen", 6, C::Build),
        radio(C::Buy, "Kaufen", 7, C::Build),
        checkBox(C::DevelopmentAreaAct, "Fördergebietsgesetz anwenden", 8),
    });
};

// 410: areas, dates, the rental plan and the comparison rent.
class SizePage : public PropertyPage {
public:
    friend std::vector<std::span<const ControlSpec>> domora::propertyPageLayouts();
    SizePage(WizardEnv& env, PropertyRecord& r, int pageNumber)
        : PropertyPage(env, r, PropertyDialog::SizeAndUse, pageNumber, PropertyHelp::SizeAndUse) {}

    std::span<const ControlSpec> controls() const override { return kControls; }

    // The dates must follow one another: completion, then purchase when buying, then moving in.
    // Equal dates pass, so a flat completed and bought in 6/1990 is accepted, while a purchase in
    // 5/1990 is refused. Each comparison uses values just read into the record, so the reads have
    // to stay in front of it.
    bool accept() override {
        Fields& f = fields();
        PropertyRecord& r = record();
        if (!f.readRequiredNumber(C::PlotArea, 0, r.plotArea, kLimit) ||
            !f.readRequiredNumber(C::LivingArea, 0, r.livingArea, kLimit) ||
            !f.readDate(C::CompletionDate, kMonthYear, r.completionDate))
            return false;
        // When building, the field is disabled and the purchase date in the record is left
        // untouched.
        if (buying()) {
            if (!f.readDate(C::PurchaseDate, kMonthYear, r.purchaseDate))
                return false;
            if (r.purchaseDate < r.completionDate) {
                refuse(C::PurchaseDate, kPurchaseBeforeCompletionText);
                return false;
            }
        }
        if (!f.readOptionalDate(C::MoveInDate, kMonthYear, r.moveInDate, MonthDate(kNotGiven)))
            return false;
        // The move-in date may stay empty here; the rental page asks for it when part of the
        // living area is not rented out.
        if (r.moveInDate.isGiven()) {
            if (buying() && r.moveInDate < r.purchaseDate) {
                refuse(C::MoveInDate, kMoveInBeforePurchaseText);
                return false;
            }
            if (!buying() && r.moveInDate < r.completionDate) {
                refuse(C::MoveInDate, kMoveInBeforeCompletionText);
                return false;
            }
        }
        if (!f.readRequiredNumber(C::StudyArea, 0, r.studyArea, kLimit))
            return false;
        // The rental page relies on this limit when it adds the rented area to the study.
        if (r.studyArea > r.livingArea) {
            refuse(C::StudyArea, kStudyTooLargeText);
            return false;
        }
        // Placed behind the area and date checks, so the user is not asked about giving up rental
        // data while those still refuse the input.
        if (!changeRental())
            return false;
        std::int32_t increase = 0; // tenths of a percent, as shown
        // The rent per square metre is read first because the monthly rent is computed from it.
        // Both carry two decimals: 12,50 DM is 1250, and for 80 m² the product 100000 stands for
        // 1000,00 DM.
        if (!f.readOptionalNumber(C::ComparisonRentPerSqm, 2, r.comparisonRentPerSqm, kNotGiven,
                                  kLimit) ||
            !f.readComputedNumber(C::ComparisonRent, 2, r.comparisonRentPerSqm, r.livingArea,
                                  Computation::product(), r.comparisonRent, kLimit) ||
            !f.readRequiredNumber(C::ComparisonRentIncrease, 1, increase, kLimit))
            return false;
        // The record keeps hundredths of a percent: 2,5 % is read as 25 and stored as 250. A local
        // variable takes the input so that the record never holds the tenths.
        r.comparisonRentIncrease = increase * 10;
        return true;
    }

    std::unique_ptr<WizardPageBase> makeNext() override {
        // The rental page leads on to the cost page itself, so both branches meet there.
        if (record().rentalPlanned != 0)
            return makeRentalPage(env(), record(), pageNumber() + 1);
        // A rented area entered before the plan was switched off would otherwise stay in the
        // record.
        clearRentedAreaWithoutRental(record());
        return makeCostPage(env(), record(), pageNumber() + 1);
    }

protected:
    void showFields() override {
        Fields& f = fields();
        PropertyRecord& r = record();
        f.showNumber(C::PlotArea, 0, r.plotArea);
        f.showNumber(C::LivingArea, 0, r.livingArea);
        f.showDate(C::CompletionDate, kMonthYear, r.completionDate);
        if (buying()) {
            // The buying defaults are filled in here and not on the buying page because they
            // include the purchase date, which this page shows. The call must come before
            // showDate, or the field would show a date that has just been reset.
            fillPendingBuyingCosts(r);
            f.showDate(C::PurchaseDate, kMonthYear, r.purchaseDate);
        } else {
            form().setEnabled(C::PurchaseDateCaption, false);
            form().setEnabled(C::PurchaseDate, false);
        }
        f.showDate(C::MoveInDate, kMonthYear, r.moveInDate);
        f.showNumber(C::StudyArea, 0, r.studyArea);
        form().setChecked(C::RentalPlanned, r.rentalPlanned != 0);
        f.showNumber(C::ComparisonRentPerSqm, 2, r.comparisonRentPerSqm);
        f.showNumber(C::ComparisonRent, 2, r.comparisonRent);
        // Undoes the factor applied in accept: 250 is divided by 10 and shown with one decimal as
        // 2,5.
        showScaled(C::ComparisonRentIncrease, 1, r.comparisonRentIncrease, 10);
    }

private:
    // Switching a filled-in rental plan off gives up its data; the count of pages follows.
    bool changeRental() {
        PropertyRecord& r = record();
        const bool wanted = fields().isChecked(C::RentalPlanned);
        // rentalPending is 0 once the rental page has been shown and its defaults filled in. While
        // it is still set, the plan can be switched without a question.
        if (wanted != (r.rentalPlanned != 0) && r.rentalPending == 0) {
            if (!confirm(kRentalOffText, kWarningCaption)) {
                stayOn(C::RentalPlanned);
                return false;
            }
            // If the plan is switched on again later, fillPendingRental starts afresh from the
            // comparison rent instead of bringing back the data given up here.
            r.rentalPending = 1;
        }
        r.rentalPlanned = wanted ? 1 : 0;
        // The count given to the constructor no longer fits once rentalPlanned has changed, for
        // example 5 instead of 4. It is renewed before the title is set.
        setPageCount(pageCountOf(r));
        setTitle();
        return true;
    }

    // The label of the purchase date is a control with its own id, so that showFields can disable
    // it together with the field.
    static constexpr auto kControls = std::to_array<ControlSpec>({
        heading(C::SizeHeading, "Angaben zu Größe und Nutzung", 0, 6),
        numberField(C::PlotArea, "Grundstücksfläche:", "m²", 1, 0, 8),
        numberField(C::LivingArea, "Gesamtwohnfläche:", "m²", 2, 0, 8),
        dateField(C::CompletionDate, "Fertigstellungsdatum:", 3, 8),
        caption(C::PurchaseDateCaption, "Kaufdatum:", 4),
        dateField(C::PurchaseDate, "", 4, 8),
        dateField(C::MoveInDate, "Einzugsdatum:", 5, 8),
        numberField(C::StudyArea, "Nutzung als Arbeitszimmer:", "m²", 6, 0, 8),
        checkBox(C::RentalPlanned, "Vermietung geplant", 7, 6),
        numberField(C::ComparisonRentPerSqm, "Monatliche Vergleichsmiete:", "DM/m²", 8, 0, 8, 2),
        numberField(C::ComparisonRent, "=", "DM", 8, 1, 10, 2),
        numberField(C::ComparisonRentIncrease, "Jährliche Mietpreissteigerung:", "%", 9, 0, 8, 1),
    });
};

// Stands behind the class because make_unique needs the complete type; the same holds for the
// other factories below.
std::unique_ptr<WizardPageBase> makeSizePage(WizardEnv& env, PropertyRecord& r, int pageNumber) {
    return std::make_unique<SizePage>(env, r, pageNumber);
}

// 460: the rented part, its rent and the depreciation.
class RentalPage : public PropertyPage {
public:
    friend std::vector<std::span<const ControlSpec>> domora::propertyPageLayouts();
    RentalPage(WizardEnv& env, PropertyRecord& r, int pageNumber)
        : PropertyPage(env, r, PropertyDialog::Rental, pageNumber, PropertyHelp::Rental) {}

    std::span<const ControlSpec> controls() const override { return kControls; }

    bool accept() override {
        Fields& f = fields();
        PropertyRecord& r = record();
        if (!f.readRequiredNumber(C::RentedArea, 0, r.rentedArea, kLimit))
            return false;
        // Rented area and study must fit into the living area together: with 120 m² in all and a
        // study of 20 m², at most 100 m² can be let.
        if (counted(r.rentedArea) + counted(r.studyArea) > counted(r.livingArea)) {
            refuse(C::RentedArea, kRentedAreaTooLargeText);
            return false;
        }
        // The owner lives in what is not rented out.
        if (r.rentedArea < r.livingArea && !r.moveInDate.isGiven()) {
            // The complaint is attached to the rented area because the move-in date belongs to the
            // size page. Letting the whole living area needs no date.
            refuse(C::RentedArea, kMoveInDateNeededText);
            return false;
        }
        std::int32_t increase = 0; // tenths of a percent, as shown
        // As on the size page, the rent per square metre must be read before the monthly rent that
        // is computed from it and the rented area.
        if (!f.readOptionalNumber(C::RentPerSqm, 2, r.rentPerSqm, kNotGiven, kLimit) ||
            !f.readComputedNumber(C::MonthlyRent, 2, r.rentPerSqm, r.rentedArea,
                                  Computation::product(), r.monthlyRent, kLimit) ||
            !f.readRequiredNumber(C::RentIncrease, 1, increase, kLimit))
            return false;
        r.rentIncrease = increase * 10;
        // The four radio ids must follow the order of DepreciationMethod. If none is reported as
        // checked, the method settled in showFields stays.
        if (const int method = form().checkedRadio(C::Linear25, C::DecliningNew); method != 0)
            r.depreciationMethod = static_cast<DepreciationMethod>(method - C::Linear25);
        r.specialDepreciation = f.isChecked(C::SpecialDepreciation) ? 1 : 0;
        return true;
    }

    std::unique_ptr<WizardPageBase> makeNext() override {
        return makeCostPage(env(), record(), pageNumber() + 1);
    }

protected:
    void showFields() override {
        Fields& f = fields();
        PropertyRecord& r = record();
        // Must run before anything is shown and before the methods are checked, since it may
        // replace the area, the rent and the depreciation method.
        fillPendingRental(r);
        f.showNumber(C::RentedArea, 0, r.rentedArea);
        f.showNumber(C::RentPerSqm, 2, r.rentPerSqm);
        f.showNumber(C::MonthlyRent, 2, r.monthlyRent);
        showScaled(C::RentIncrease, 1, r.rentIncrease, 10);
        // Only the methods the dates allow are offered; the current one falls back to the
        // lowest of them.
        int lowest = static_cast<int>(DepreciationMethod::Linear20);
        // Counting down leaves the lowest permitted method in the variable, because each hit
        // overwrites the one before. The loop assumes that DecliningNew has the highest enum
        // value.
        for (int m = static_cast<int>(DepreciationMethod::DecliningNew); m >= 0; --m) {
            if (depreciationAllowed(r, static_cast<DepreciationMethod>(m)))
                lowest = m;
            else
                form().setEnabled(C::Linear25 + m, false);
        }
        // The dates may have changed since the method was chosen. For a house completed in 1985
        // and bought in 1990, a stored DecliningOld is no longer permitted and becomes Linear20.
        if (!depreciationAllowed(r, r.depreciationMethod))
            r.depreciationMethod = static_cast<DepreciationMethod>(lowest);
        form().checkRadio(C::Linear25 + static_cast<int>(r.depreciationMethod), C::Linear25,
                          C::DecliningNew);
        form().setChecked(C::SpecialDepreciation, r.specialDepreciation != 0);
    }

private:
    // Radios may be worded freely, but their ids have to stay consecutive from C::Linear25,
    // because accept and showFields both calculate with them.
    static constexpr auto kControls = std::to_array<ControlSpec>({
        heading(C::RentalHeading, "Vermietungsbezogene Angaben", 0, 6),
        numberField(C::RentedArea, "zu vermietende Fläche:", "m²", 1, 0, 8),
        numberField(C::RentPerSqm, "Monatsmiete (warm):", "DM/m²", 2, 0, 8, 2),
        numberField(C::MonthlyRent, "=", "DM", 2, 1, 10, 2),
        numberField(C::RentIncrease, "jährliche Steigerung der Mieteinnahmen:", "%", 3, 0, 8, 1),
        caption(C::DepreciationCaption, "Abschreibung:", 4),
        radio(C::Linear25, "lineare Abschreibung mit 2,5 %", 4, C::Linear25, 6),
        radio(C::Linear20, "lineare Abschreibung mit 2,0 %", 5, C::Linear25, 6),
        radio(C::DecliningOld, "degressive Abschreibung (alt) mit 5--2,5--1,25 %", 6, C::Linear25,
              6),
        radio(C::DecliningNew, "degressive Abschreibung (neu) mit 7--5--2,5--1,25 %", 7,
              C::Linear25, 6),
        checkBox(C::SpecialDepreciation, "50 %  Sonder-AfA im ersten Jahr", 8, 6),
    });
};

std::unique_ptr<WizardPageBase> makeRentalPage(WizardEnv& env, PropertyRecord& r, int pageNumber) {
    return std::make_unique<RentalPage>(env, r, pageNumber);
}

// The controls of one cost page: the first of the three (rate, fee) pairs, the lending rate
// and the three results.
struct CostControls {
    // First of six consecutive ids: transfer tax rate and fee, broker rate and fee, notary rate
    // and fee. The shared code reaches the other five by adding 1 to 5.
    int transferTaxRate;
    int lendingRate;
    int lendingValue;
    int materialValue;
    int totalCosts;
};

// What 420 and 440 share: the fees from their rates, the lending rate, the three results.
class CostPage : public PropertyPage {
public:
    CostPage(WizardEnv& env, PropertyRecord& r, int dialog, int pageNumber, int helpContext,
             CostControls c)
        : PropertyPage(env, r, dialog, pageNumber, helpContext), c_(c) {}

    // Buying and building come together again here; upkeep follows in both cases.
    std::unique_ptr<WizardPageBase> makeNext() override {
        return makeUpkeepPage(env(), record(), pageNumber() + 1);
    }

protected:
    // Rate and fee of the three pairs; each fee is rate x base / 10000 while its rate is given.
    bool readFees(std::int32_t base) {
        // The base is the purchase price when buying and the land price when building, so the
        // caller must have read that amount already.
        Fields& f = fields();
        PropertyRecord& r = record();
        // The pairs point into the record, so the loop writes rates and fees directly to their
        // fields. Their order has to match the order of the control ids.
        const std::array<std::pair<PackedInt32*, PackedInt32*>, 3> pairs = {{
            {&r.transferTaxRate, &r.transferTax},
            {&r.brokerRate, &r.brokerFee},
            {&r.notaryRate, &r.notaryFee},
        }};
        int control = c_.transferTaxRate;
        for (auto [rate, fee] : pairs) {
            // The rate is read before its fee, which is computed from it. At 3,45 % and a base of
            // 300000 the fee is 345 x 300000 / 10000 = 10350.
            if (!f.readOptionalNumber(control, 2, *rate, kNotGiven, kLimit) ||
                !f.readComputedNumber(control + 1, 0, *rate, base, Computation::perTenThousand(),
                                      *fee, kLimit))
                return false;
            control += 2;
        }
        return true;
    }
    // The lending rate in whole percent, then the three results.
    bool readLendingAndResults() {
        std::int32_t percent = 0;
        if (!fields().readPercent(c_.lendingRate, 0, percent))
            return false;
        PropertyRecord& r = record();
        // The field takes whole percent, the record hundredths of a percent: 80 becomes 8000.
        r.lendingRate = percent * 100;
        // The material value comes first because the other two results are derived from it. With
        // 330000, fees of 6000, 10350 and 4500 and no other costs, the total is 350850 and the
        // lending value at 80 % is 264000.
        updateMaterialValue(r);
        updateTotalCosts(r);
        updateLendingValue(r);
        showResults();
        return true;
    }
    void showFees() {
        const PropertyRecord& r = record();
        Fields& f = fields();
        // The offsets are the ones readFees steps through; both places must change together if the
        // ids do.
        const int c = c_.transferTaxRate;
        f.showNumber(c, 2, r.transferTaxRate);
        f.showNumber(c + 1, 0, r.transferTax);
        f.showNumber(c + 2, 2, r.brokerRate);
        f.showNumber(c + 3, 0, r.brokerFee);
        f.showNumber(c + 4, 2, r.notaryRate);
        f.showNumber(c + 5, 0, r.notaryFee);
        showScaled(c_.lendingRate, 0, r.lendingRate, 100);
    }
    // Used when the page is first shown and again after each successful recalculation, so the
    // totals on screen match the record.
    void showResults() {
        const PropertyRecord& r = record();
        showComputed(c_.materialValue, 0, r.materialValue);
        showComputed(c_.totalCosts, 0, r.totalCosts);
        showComputed(c_.lendingValue, 0, r.lendingValue);
    }

private:
    CostControls c_;
};

// 420: the costs of buying.
class BuyingPage : public CostPage {
public:
    friend std::vector<std::span<const ControlSpec>> domora::propertyPageLayouts();
    // The ids are matched to CostControls by position. All of them are plain ints, so a swapped
    // pair would still compile and would put a result into the wrong field.
    BuyingPage(WizardEnv& env, PropertyRecord& r, int pageNumber)
        : CostPage(env, r, PropertyDialog::Buying, pageNumber, PropertyHelp::Buying,
                   {C::TransferTaxRate, C::LendingRate, C::LendingValue, C::MaterialValue,
                    C::TotalCosts}) {}

    std::span<const ControlSpec> controls() const override { return kControls; }

    bool accept() override {
        Fields& f = fields();
        PropertyRecord& r = record();
        if (!f.readRequiredNumber(C::PurchasePrice, 0, r.priceOrSiteCosts, kLimit) ||
            !f.readOptionalNumber(C::LandShare, 0, r.landCost, kNotGiven, kLimit))
            return false;
        // A land share that was not given is stored as -1 and therefore passes this test.
        if (r.landCost > r.priceOrSiteCosts) {
            refuse(C::LandShare, kLandAbovePriceText);
            return false;
        }
        // The order matters: the fees need the price read above, and the results need every
        // amount, so they come last. Renovation, modernisation and other costs left empty are
        // stored as 0.
        return f.readOptionalNumber(C::RenovationCosts, 0, r.renovationOrBuildCosts, 0, kLimit) &&
               f.readOptionalNumber(C::ModernisationCosts, 0, r.modernisationCosts, 0, kLimit) &&
               readFees(r.priceOrSiteCosts) &&
               f.readOptionalNumber(C::OtherCosts, 0, r.otherCosts, 0, kLimit) &&
               readLendingAndResults();
    }

protected:
    // No fill-in is needed here, as the size page has already supplied the buying defaults on the
    // way to this page.
    void showFields() override {
        Fields& f = fields();
        const PropertyRecord& r = record();
        f.showNumber(C::PurchasePrice, 0, r.priceOrSiteCosts);
        f.showNumber(C::LandShare, 0, r.landCost);
        f.showNumber(C::RenovationCosts, 0, r.renovationOrBuildCosts);
        f.showNumber(C::ModernisationCosts, 0, r.modernisationCosts);
        f.showNumber(C::OtherCosts, 0, r.otherCosts);
        showFees();
        showResults();
    }

private:
    static constexpr auto kControls = std::to_array<ControlSpec>({
        heading(C::BuyingHeading, "Kaufbezogene Angaben", 0, 6),
        numberField(C::PurchasePrice, "Kaufpreis", "DM", 1, 1, 10, 0, 0),
        numberField(C::LandShare, "davon Grundstückskosten", "DM", 2, 1, 10, 0, 0),
        numberField(C::RenovationCosts, "Renovierungskosten", "DM", 3, 1, 10, 0, 0),
        numberField(C::ModernisationCosts, "Instandsetzungs-/Modernisierungskosten", "DM", 4, 1, 10,
                    0, 0),
        numberField(C::TransferTaxRate, "Grunderwerbsteuer", "%", 5, 0, 6, 2),
        numberField(C::TransferTax, "", "DM", 5, 1, 10),
        numberField(C::BrokerRate, "Maklergebühren", "%", 6, 0, 6, 2),
        numberField(C::BrokerFee, "", "DM", 6, 1, 10),
        numberField(C::NotaryRate, "Notar-/Grundbuchkosten", "%", 7, 0, 6, 2),
        numberField(C::NotaryFee, "", "DM", 7, 1, 10),
        numberField(C::OtherCosts, "Sonstige Kosten", "DM", 8, 1, 10, 0, 0),
        totalField(C::TotalCosts, "Gesamtkosten", "DM", 9, 1, 10, 0),
        totalField(C::MaterialValue, "Sachwert", "DM", 10, 1, 10, 0),
        numberField(C::LendingRate, "Beleihungswert", "%", 11, 0, 6),
        totalField(C::LendingValue, "", "DM", 11, 1, 10),
    });
};

// 440: the costs of building.
class BuildingPage : public CostPage {
public:
    friend std::vector<std::span<const ControlSpec>> domora::propertyPageLayouts();
    BuildingPage(WizardEnv& env, PropertyRecord& r, int pageNumber)
        : CostPage(env, r, PropertyDialog::Building, pageNumber, PropertyHelp::Building,
                   {C::BuildTransferTaxRate, C::BuildLendingRate, C::BuildLendingValue,
                    C::BuildMaterialValue, C::BuildTotalCosts}) {}

    std::span<const ControlSpec> controls() const override { return kControls; }

    bool accept() override {
        Fields& f = fields();
        PropertyRecord& r = record();
        // Only the land price is the base of the fees; building and site costs do not raise them.
        // With land 100000, building 300000, site 20000 and the standard rates, the fees are 2000,
        // 3450 and 1500, the material value is 400000 and the total 426950.
        return f.readRequiredNumber(C::LandPrice, 0, r.landCost, kLimit) &&
               f.readRequiredNumber(C::BuildingCosts, 0, r.renovationOrBuildCosts, kLimit) &&
               readFees(r.landCost) &&
               f.readOptionalNumber(C::SiteCosts, 0, r.priceOrSiteCosts, 0, kLimit) &&
               f.readOptionalNumber(C::BuildOtherCosts, 0, r.otherCosts, 0, kLimit) &&
               readLendingAndResults();
    }

protected:
    void showFields() override {
        PropertyRecord& r = record();
        // The building defaults are filled in only here, after the goal has been settled, and
        // before the fields are shown.
        fillPendingBuildingCosts(r);
        Fields& f = fields();
        f.showNumber(C::LandPrice, 0, r.landCost);
        f.showNumber(C::BuildingCosts, 0, r.renovationOrBuildCosts);
        f.showNumber(C::SiteCosts, 0, r.priceOrSiteCosts);
        f.showNumber(C::BuildOtherCosts, 0, r.otherCosts);
        showFees();
        showResults();
    }

private:
    // This page has its own run of rate and fee ids, starting at C::BuildTransferTaxRate, which
    // the constructor passes to CostPage.
    static constexpr auto kControls = std::to_array<ControlSpec>({
        heading(C::BuildingHeading, "Baubezogene Angaben", 0, 6),
        numberField(C::LandPrice, "Grundstückspreis", "DM", 1, 1, 10, 0, 0),
        numberField(C::BuildingCosts, "Bau-/Herstellungskosten", "DM", 2, 1, 10, 0, 0),
        numberField(C::BuildTransferTaxRate, "Grunderwerbsteuer", "%", 3, 0, 6, 2),
        numberField(C::BuildTransferTax, "", "DM", 3, 1, 10),
        numberField(C::BuildBrokerRate, "Maklergebühren", "%", 4, 0, 6, 2),
        numberField(C::BuildBrokerFee, "", "DM", 4, 1, 10),
        numberField(C::BuildNotaryRate, "Notar-/Grundbuchkosten", "%", 5, 0, 6, 2),
        numberField(C::BuildNotaryFee, "", "DM", 5, 1, 10),
        numberField(C::SiteCosts, "Erschließungs-/Vermessungskosten", "DM", 6, 1, 10, 0, 0),
        numberField(C::BuildOtherCosts, "Sonstige Kosten", "DM", 7, 1, 10, 0, 0),
        totalField(C::BuildTotalCosts, "Gesamtkosten", "DM", 8, 1, 10, 0),
        totalField(C::BuildMaterialValue, "Sachwert", "DM", 9, 1, 10, 0),
        numberField(C::BuildLendingRate, "Beleihungswert", "%", 10, 0, 6),
        totalField(C::BuildLendingValue, "", "DM", 10, 1, 10),
    });
};

std::unique_ptr<WizardPageBase> makeCostPage(WizardEnv& env, PropertyRecord& r, int pageNumber) {
    // The same test as in PropertyPage::buying, so the size page and the cost page agree on the
    // goal.
    if (r.goal == Goal::Buy)
        return std::make_unique<BuyingPage>(env, r, pageNumber);
    return std::make_unique<BuildingPage>(env, r, pageNumber);
}

// Row k of the upkeep: count 771 + 3k "mal" amount "DM" = total "DM".
constexpr std::array<ControlSpec, 27> upkeepControls() {
    constexpr std::array<std::string_view, kUpkeepRows> rows = {
        "Heizung (Brennstoff)", "Heizung (Wartung)", "Strom",          "Wasser",
        "Kanalisation",         "Müllabfuhr",        "Versicherungen", "Sonstiges"};
    // One heading, eight rows of three controls, the total and the yearly increase make 27.
    std::array<ControlSpec, 27> a{};
    std::size_t i = 0;
    a[i++] = heading(C::UpkeepHeading, "Voraussichtliche Unterhaltskosten des Objekts", 0, 9);
    for (std::size_t k = 0; k < kUpkeepRows; ++k) {
        // Each row takes three ids in a row for count, amount and total. Row k = 2 starts at 771 +
        // 6 = 777 and also uses 778 and 779.
        const int count = C::FirstUpkeepRow + 3 * static_cast<int>(k);
        const int row = static_cast<int>(k) + 1;
        a[i++] = numberField(count, rows[k], "mal", row, 0, 4);
        a[i++] = numberField(count + 1, "", "DM", row, 1, 10);
        a[i++] = totalField(count + 2, "=", "DM", row, 2, 10);
    }
    a[i++] = totalField(C::TotalUpkeep, "Gesamt", "DM", 9, 2, 10, 0);
    a[i++] = numberField(C::UpkeepIncrease, "Jährliche Steigerung der Nebenkosten:", "%", 10, 2, 10,
                         1, 0);
    // Compares the number of entries written with the size of the array, so that a change to the
    // rows cannot leave blank entries at the end unnoticed.
    checkCount(i, a.size());
    return a;
}

// 470: the yearly upkeep; the last page.
class UpkeepPage : public PropertyPage {
public:
    friend std::vector<std::span<const ControlSpec>> domora::propertyPageLayouts();
    UpkeepPage(WizardEnv& env, PropertyRecord& r, int pageNumber)
        : PropertyPage(env, r, PropertyDialog::Upkeep, pageNumber, PropertyHelp::Upkeep) {}

    std::span<const ControlSpec> controls() const override { return kControls; }
    // The last page offers OK in place of the next button.
    PageButtons buttons() const override { return {.ok = true, .back = true, .calc = true}; }

    bool accept() override {
        Fields& f = fields();
        PropertyRecord& r = record();
        if (!readCostRows(std::span<UpkeepRow>(r.upkeep), C::FirstUpkeepRow, kLimit))
            return false;
        std::int32_t increase = 0;
        if (!f.readRequiredNumber(C::UpkeepIncrease, 1, increase, kLimit))
            return false;
        // Tenths of a percent become hundredths, as with the rent increases.
        r.upkeepIncrease = increase * 10;
        // Needs the rows read above. A count of 2 and an amount of 150 give a row total of 300,
        // which then enters the overall total.
        updateUpkeepTotals(r);
        showComputed(C::TotalUpkeep, 0, r.totalUpkeep);
        return true;
    }

protected:
    void showFields() override {
        const PropertyRecord& r = record();
        showCostRows(std::span<const UpkeepRow>(r.upkeep), C::FirstUpkeepRow);
        showComputed(C::TotalUpkeep, 0, r.totalUpkeep);
        showScaled(C::UpkeepIncrease, 1, r.upkeepIncrease, 10);
    }

private:
    // The initialiser runs at compile time, so writing beyond the 27 entries in upkeepControls
    // would not compile.
    static constexpr std::array<ControlSpec, 27> kControls = upkeepControls();
};

std::unique_ptr<WizardPageBase> makeUpkeepPage(WizardEnv& env, PropertyRecord& r, int pageNumber) {
    return std::make_unique<UpkeepPage>(env, r, pageNumber);
}

} // namespace

// The texts repeat the radio labels of the general page and have to be kept in step with them. A
// value outside the enum gives an empty view.
std::string_view propertyTypeText(PropertyType type) {
    switch (type) {
    case PropertyType::Flat:
        return "Eigentumswohnung";
    case PropertyType::House:
        return "Einfamilienhaus";
    case PropertyType::TwoFamilyHouse:
        return "Zweifamilienhaus";
    }
    return {};
}

bool depreciationAllowed(const PropertyRecord& record, DepreciationMethod method) {
    // Only the years of completion and purchase are compared: completed in 1/1990 and bought in
    // 12/1990 counts as new, completed in 12/1990 and bought in 1/1991 does not. Two missing dates
    // both count as 1900 and therefore match.
    const MonthDate completion = record.completionDate;
    // When buying, the declining methods need a purchase in the year of completion.
    const bool newlyBuilt =
        record.goal != Goal::Buy || yearOf(completion) == yearOf(record.purchaseDate);
    // The two linear methods split the time line at the turn of 1924 to 1925, the same boundary
    // fillPendingRental uses. The declining ones come on top of Linear20: a building completed in
    // 6/1990 and bought that year may use all three, one completed in 1985 and bought that year
    // has no DecliningNew.
    switch (method) {
    case DepreciationMethod::Linear25:
        return completion <= MonthDate::fromMonthYear(12, 1924);
    case DepreciationMethod::Linear20:
        return completion >= MonthDate::fromMonthYear(1, 1925);
    case DepreciationMethod::DecliningOld:
        return completion >= MonthDate::fromMonthYear(8, 1981) && newlyBuilt;
    case DepreciationMethod::DecliningNew:
        return completion >= MonthDate::fromMonthYear(3, 1989) && newlyBuilt;
    }
    return false;
}

std::unique_ptr<PropertyWizard> startPropertyWizard(const AreaSelection& selection,
                                                    std::string_view entryName, UserDialogue& port,
                                                    HelpContext& help,
                                                    std::function<void()> markModified) {
    // The first page is created through a callback because it needs the environment and the record
    // that the wizard hands to it.
    return std::make_unique<PropertyWizard>(
        newPropertyRecord(selection, entryName), entryName, port, help,
        [](WizardEnv& env, PropertyRecord& r) -> std::unique_ptr<WizardPageBase> {
            return std::make_unique<GeneralPage>(env, r);
        },
        std::move(markModified));
}

std::unique_ptr<PropertyWizard> startPropertyWizard(FinancingPlan& plan, std::string_view entryName,
                                                    UserDialogue& port, HelpContext& help) {
    // The callback keeps a reference to the plan, so the plan must outlive the wizard.
    return startPropertyWizard(plan.selection(DataArea::Property), entryName, port, help,
                               [&plan] { plan.modified = true; });
}

std::vector<std::span<const ControlSpec>> propertyPageLayouts() {
    // Listed in the order the pages are visited, with both cost pages side by side. The spans
    // refer to static tables and stay valid without any page object.
    return {GeneralPage::kControls, SizePage::kControls,     RentalPage::kControls,
            BuyingPage::kControls,  BuildingPage::kControls, UpkeepPage::kControls};
}

} // namespace domora
