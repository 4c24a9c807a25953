#pragma once
// The home to be bought or built. The struct is the record's bytes as stored: a block of
// 990 bytes and an extension of 6 (996 in all). Older files hold only the block.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/base/fixed_string.h"
#include "core/base/month_date.h"
#include "core/base/packed_int32.h"

namespace domora {

// MonthDate fields hold native integers; the block is little-endian on disk.
static_assert(std::endian::native == std::endian::little);

enum class PropertyType : std::uint8_t {
    Flat = 0,           // "Eigentumswohnung"
    House = 1,          // "Einfamilienhaus"
    TwoFamilyHouse = 2, // "Zweifamilienhaus"
};

enum class DepreciationMethod : std::uint8_t {
    Linear25 = 0,     // linear 2,5 %
    Linear20 = 1,     // linear 2,0 %
    DecliningOld = 2, // declining "(alt)" 5-2,5-1,25 %
    DecliningNew = 3, // declining "(neu)" 7-5-2,5-1,25 %
};

enum class Goal : std::uint8_t {
    Build = 0, // "Bauen"
    Buy = 1,   // "Kaufen"
};

#pragma pack(push, 1)

// One row of yearly upkeep (12 bytes).
struct UpkeepRow {
    PackedInt32 total;  // DM per year
    PackedInt32 count;  // times per year
    PackedInt32 amount; // DM each time
};

inline constexpr std::size_t kUpkeepRows = 8;

// Fields marked "first use" hold 0 in a new record until the cost or rental page fills them.
struct PropertyRecord {
    String255 entryName;
    String255 street;
    String255 city;
    PackedInt32 postcode = -1;
    PropertyType propertyType = PropertyType::Flat;
    DepreciationMethod depreciationMethod = DepreciationMethod::Linear25; // first use
    std::uint8_t rentalPlanned = 0;
    std::uint8_t rentalPending = 1;
    std::uint8_t costsPending = 1;
    MonthDate completionDate{-1};
    MonthDate moveInDate{-1};
    PackedInt32 plotArea = -1;                // m²
    PackedInt32 livingArea = -1;              // m²
    PackedInt32 rentedArea = 0;               // m², first use
    PackedInt32 studyArea = 0;                // m²
    PackedInt32 rentPerSqm = 0;               // 0.01 DM per m² and month, first use
    PackedInt32 monthlyRent = 0;              // 0.01 DM per month, first use
    PackedInt32 rentIncrease = 0;             // 0.01 % per year, first use
    PackedInt32 comparisonRentPerSqm = 1400;  // 0.01 DM per m² and month
    PackedInt32 comparisonRent = -1;          // 0.01 DM per month
    PackedInt32 comparisonRentIncrease = 500; // 0.01 % per year
    // DM, all first use: buying "davon Grundstückskosten", building "Grundstückspreis".
    PackedInt32 landCost = 0;
    PackedInt32 transferTax = 0;
    PackedInt32 brokerFee = 0;
    PackedInt32 notaryFee = 0;
    PackedInt32 otherCosts = 0;
    PackedInt32 materialValue = 0;
    PackedInt32 totalCosts = 0;
    PackedInt32 lendingValue = 0;
    PackedInt32 transferTaxRate = 0; // 0.01 %, first use
    PackedInt32 brokerRate = 0;
    PackedInt32 notaryRate = 0;
    PackedInt32 lendingRate = 0; // 0.01 % of materialValue
    // "Heizung (Brennstoff)", "Heizung (Wartung)", "Strom", "Wasser", "Kanalisation",
    // "Müllabfuhr", "Versicherungen", "Sonstiges".
    std::array<UpkeepRow, kUpkeepRows> upkeep = {{{-1, 1, -1},
                                                  {-1, 1, -1},
                                                  {-1, 1, -1},
                                                  {-1, 1, -1},
                                                  {-1, 1, -1},
                                                  {-1, 1, -1},
                                                  {-1, 1, -1},
                                                  {-1, 1, -1}}};
    PackedInt32 totalUpkeep = -1;     // DM per year
    PackedInt32 upkeepIncrease = 300; // 0.01 % per year
    Goal goal = Goal::Build;
    // DM, first use: buying "Kaufpreis", building "Erschließungs-/Vermessungskosten".
    PackedInt32 priceOrSiteCosts = 0;
    // DM, first use: buying "Renovierungskosten", building "Bau-/Herstellungskosten".
    PackedInt32 renovationOrBuildCosts = 0;
    MonthDate purchaseDate{0}; // first use, buying only

    // The extension.
    std::uint8_t developmentAreaAct = 0;
    PackedInt32 modernisationCosts = 0; // DM, buying only
    std::uint8_t specialDepreciation = 0;
};

// The block of an older file, without the extension; read, then turned into a PropertyRecord.
struct LegacyPropertyRecord {
    std::uint8_t block[990] = {};
};

#pragma pack(pop)

// The block of the old record and an extension of zeros.
PropertyRecord propertyFromLegacy(const LegacyPropertyRecord& legacy);

static_assert(sizeof(UpkeepRow) == 12);
static_assert(offsetof(UpkeepRow, total) == 0);
static_assert(offsetof(UpkeepRow, count) == 4);
static_assert(offsetof(UpkeepRow, amount) == 8);

static_assert(sizeof(PropertyRecord) == 996);
static_assert(sizeof(LegacyPropertyRecord) == 990);
static_assert(offsetof(PropertyRecord, entryName) == 0);
static_assert(offsetof(PropertyRecord, street) == 256);
static_assert(offsetof(PropertyRecord, city) == 512);
static_assert(offsetof(PropertyRecord, postcode) == 768);
static_assert(offsetof(PropertyRecord, propertyType) == 772);
static_assert(offsetof(PropertyRecord, depreciationMethod) == 773);
static_assert(offsetof(PropertyRecord, rentalPlanned) == 774);
static_assert(offsetof(PropertyRecord, rentalPending) == 775);
static_assert(offsetof(PropertyRecord, costsPending) == 776);
static_assert(offsetof(PropertyRecord, completionDate) == 777);
static_assert(offsetof(PropertyRecord, moveInDate) == 781);
static_assert(offsetof(PropertyRecord, plotArea) == 785);
static_assert(offsetof(PropertyRecord, livingArea) == 789);
static_assert(offsetof(PropertyRecord, rentedArea) == 793);
static_assert(offsetof(PropertyRecord, studyArea) == 797);
static_assert(offsetof(PropertyRecord, rentPerSqm) == 801);
static_assert(offsetof(PropertyRecord, monthlyRent) == 805);
static_assert(offsetof(PropertyRecord, rentIncrease) == 809);
static_assert(offsetof(PropertyRecord, comparisonRentPerSqm) == 813);
static_assert(offsetof(PropertyRecord, comparisonRent) == 817);
static_assert(offsetof(PropertyRecord, comparisonRentIncrease) == 821);
static_assert(offsetof(PropertyRecord, landCost) == 825);
static_assert(offsetof(PropertyRecord, transferTax) == 829);
static_assert(offsetof(PropertyRecord, brokerFee) == 833);
static_assert(offsetof(PropertyRecord, notaryFee) == 837);
static_assert(offsetof(PropertyRecord, otherCosts) == 841);
static_assert(offsetof(PropertyRecord, materialValue) == 845);
static_assert(offsetof(PropertyRecord, totalCosts) == 849);
static_assert(offsetof(PropertyRecord, lendingValue) == 853);
static_assert(offsetof(PropertyRecord, transferTaxRate) == 857);
static_assert(offsetof(PropertyRecord, brokerRate) == 861);
static_assert(offsetof(PropertyRecord, notaryRate) == 865);
static_assert(offsetof(PropertyRecord, lendingRate) == 869);
static_assert(offsetof(PropertyRecord, upkeep) == 873);
static_assert(sizeof(PropertyRecord::upkeep) == 8 * 12);
static_assert(offsetof(PropertyRecord, totalUpkeep) == 969);
static_assert(offsetof(PropertyRecord, upkeepIncrease) == 973);
static_assert(offsetof(PropertyRecord, goal) == 977);
static_assert(offsetof(PropertyRecord, priceOrSiteCosts) == 978);
static_assert(offsetof(PropertyRecord, renovationOrBuildCosts) == 982);
static_assert(offsetof(PropertyRecord, purchaseDate) == 986);
static_assert(offsetof(PropertyRecord, developmentAreaAct) == 990);
static_assert(offsetof(PropertyRecord, modernisationCosts) == 991);
static_assert(offsetof(PropertyRecord, specialDepreciation) == 995);

} // namespace domora
