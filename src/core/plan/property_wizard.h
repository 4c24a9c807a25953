#pragma once
// The property wizard: location and type, size and dates, the rental plan with its
// depreciation, the costs of buying or of building, and the yearly upkeep. Page order:
// 400, 410, then 460 when a rental is planned, then 420 (buying) or 440 (building), then 470.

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
#include "core/plan/property_record.h"
#include "core/plan/record_wizard.h"

namespace domora {

struct PropertyDialog {
    enum Id : int {
        General = 400,
        SizeAndUse = 410,
        Rental = 460,
        Buying = 420,
        Building = 440,
        Upkeep = 470,
    };
};

struct PropertyHelp {
    enum Id : int {
        General = 3100,
        SizeAndUse = 3101,
        Rental = 3102,
        Building = 3103,
        Buying = 3104,
        Upkeep = 3105,
    };
};

// The controls of the pages, by number. Headings and captions of our own are numbered
// after their dialog: 4000 and on for page 400, 4100 for page 410, and so on.
struct PropertyControl {
    enum Id : int {
        // 400
        Street = 401,
        Postcode = 402,
        City = 403,
        Flat = 404,
        House = 405,
        TwoFamilyHouse = 406,
        Build = 407,
        Buy = 408,
        GeneralHeading = 4000,
        DevelopmentAreaAct = 410,
        TypeCaption = 4001,
        GoalCaption = 4002,
        // 410
        PlotArea = 411,
        LivingArea = 412,
        CompletionDate = 413,
        PurchaseDateCaption = 414,
        PurchaseDate = 415,
        MoveInDate = 416,
        StudyArea = 417,
        RentalPlanned = 418,
        ComparisonRentPerSqm = 419,
        ComparisonRent = 420,
        ComparisonRentIncrease = 421,
        SizeHeading = 4100,
        // 460
        RentedArea = 461,
        RentPerSqm = 462,
        MonthlyRent = 463,
        RentIncrease = 464,
        Linear25 = 465, // 465 + DepreciationMethod
        Linear20 = 466,
        DecliningOld = 467,
        DecliningNew = 468,
        DepreciationCaption = 4601,
        SpecialDepreciation = 470,
        RentalHeading = 4600,
        // 420 (buying)
        PurchasePrice = 421,
        LandShare = 422,
        TransferTaxRate = 423,
        TransferTax = 424,
        BrokerRate = 425,
        BrokerFee = 426,
        NotaryRate = 427,
        NotaryFee = 428,
        RenovationCosts = 429,
        OtherCosts = 430,
        TotalCosts = 431,
        LendingRate = 432,
        LendingValue = 433,
        MaterialValue = 434,
        ModernisationCosts = 435,
        BuyingHeading = 4200,
        // 440 (building)
        LandPrice = 441,
        BuildTransferTaxRate = 442,
        BuildTransferTax = 443,
        BuildBrokerRate = 444,
        BuildBrokerFee = 445,
        BuildNotaryRate = 446,
        BuildNotaryFee = 447,
        SiteCosts = 448,
        BuildingCosts = 449,
        BuildOtherCosts = 450,
        BuildTotalCosts = 451,
        BuildLendingRate = 452,
        BuildLendingValue = 453,
        BuildMaterialValue = 454,
        BuildingHeading = 4400,
        // 470: row k holds count 771 + 3k, amount 772 + 3k, total 773 + 3k
        FirstUpkeepRow = 771,
        TotalUpkeep = 795,
        UpkeepIncrease = 796,
        UpkeepHeading = 4700,
    };
};

inline constexpr std::string_view kGoalToBuildText =
    "Durch Wechsel des Finanzierungsziels nach BAUEN gehen bereits erfaßte Kaufdaten verloren.";
inline constexpr std::string_view kGoalToBuyText =
    "Durch Wechsel des Finanzierungsziels nach KAUFEN gehen bereits erfaßte Baudaten verloren.";
inline constexpr std::string_view kRentalOffText =
    "Durch Wechsel nach KEINE VERMIETUNG gehen bereits erfaßte Vermietungsdaten verloren.";
inline constexpr std::string_view kPurchaseBeforeCompletionText = "Kauf vor Fertigstellung!";
inline constexpr std::string_view kMoveInBeforePurchaseText = "Einzug vor Kauf!";
inline constexpr std::string_view kMoveInBeforeCompletionText = "Einzug vor Fertigstellung!";
inline constexpr std::string_view kStudyTooLargeText = "Arbeitszimmer zu groß!";
inline constexpr std::string_view kRentedAreaTooLargeText = "Vermietete Fläche zu groß!";
inline constexpr std::string_view kMoveInDateNeededText =
    "Bei Eigennutzung muß das Einzugsdatum angegeben sein!";
inline constexpr std::string_view kLandAbovePriceText = "Grundstückskosten höher als Kaufpreis!";

// The texts of the property types, by PropertyType.
std::string_view propertyTypeText(PropertyType type);

// Whether the completion (and, when buying, the purchase) date allows the method.
bool depreciationAllowed(const PropertyRecord& record, DepreciationMethod method);

using PropertyWizard = RecordWizard<PropertyRecord>;

// Starts the wizard for the entry `entryName` of the property area on a copy of the area's
// current record (else of its template, else a new record). `markModified` runs on OK.
std::unique_ptr<PropertyWizard> startPropertyWizard(const AreaSelection& selection,
                                                    std::string_view entryName, UserDialogue& port,
                                                    HelpContext& help,
                                                    std::function<void()> markModified);
// The same for the plan's property area; OK sets the plan's modified flag.
std::unique_ptr<PropertyWizard> startPropertyWizard(FinancingPlan& plan, std::string_view entryName,
                                                    UserDialogue& port, HelpContext& help);

// The controls of every page the wizard can show, so that its window can take the size
// of the largest once.
std::vector<std::span<const ControlSpec>> propertyPageLayouts();

} // namespace domora
