// The byte images of the plan records, field by field, as plan files hold them.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "core/base/byte_stream.h"
#include "core/plan/person_record.h"
#include "core/plan/property_record.h"

using namespace domora;

namespace {

struct FieldCase {
    const char* name;
    std::size_t offset;
    std::size_t width;
    std::size_t expectedOffset;
    std::size_t expectedWidth;
};

#define FIELD(Type, member, offset, width)                                                         \
    FieldCase {                                                                                    \
#Type "." #member, offsetof(Type, member), sizeof(Type::member), offset, width             \
    }

const FieldCase kFields[] = {
    FIELD(PersonData, surname, 0, 256),
    FIELD(PersonData, firstName, 256, 256),
    FIELD(PersonData, street, 512, 256),
    FIELD(PersonData, city, 768, 256),
    FIELD(PersonData, phone, 1024, 256),
    FIELD(PersonData, familyStatus, 1280, 1),
    FIELD(PersonData, socialInsurancePending, 1281, 1),
    FIELD(PersonData, sociallyInsured, 1282, 1),
    FIELD(PersonData, section10eApplicable, 1283, 1),
    FIELD(PersonData, postcode, 1284, 4),
    FIELD(PersonData, childAllowances, 1288, 4),
    FIELD(PersonData, reserved, 1292, 4),
    FIELD(PersonData, salaryMonths, 1296, 4),
    FIELD(PersonData, monthlySalary, 1300, 4),
    FIELD(PersonData, yearlySalary, 1304, 4),
    FIELD(PersonData, pensionRate, 1308, 4),
    FIELD(PersonData, unemploymentRate, 1312, 4),
    FIELD(PersonData, healthRate, 1316, 4),
    FIELD(PersonData, pensionAmount, 1320, 4),
    FIELD(PersonData, unemploymentAmount, 1324, 4),
    FIELD(PersonData, healthAmount, 1328, 4),
    FIELD(PersonData, incomeExpenses, 1332, 4),
    FIELD(PersonData, specialExpenses, 1336, 4),
    FIELD(PersonData, limitedSpecialExpenses, 1340, 4),
    FIELD(PersonData, churchTaxRate, 1344, 4),
    FIELD(PersonData, incomeIncrease, 1348, 4),
    FIELD(PersonData, birthDate, 1352, 4),
    FIELD(ExpenseRow, total, 0, 4),
    FIELD(ExpenseRow, count, 4, 4),
    FIELD(ExpenseRow, amount, 8, 4),
    FIELD(PersonRecord, entryName, 0, 256),
    FIELD(PersonRecord, buyer, 256, 1356),
    FIELD(PersonRecord, coBuyer, 1612, 1356),
    FIELD(PersonRecord, coBuyerPersonalPending, 2968, 1),
    FIELD(PersonRecord, coBuyerIncomePending, 2969, 1),
    FIELD(PersonRecord, selfEmployedIncome, 2970, 4),
    FIELD(PersonRecord, capitalIncome, 2974, 4),
    FIELD(PersonRecord, rentalIncome, 2978, 4),
    FIELD(PersonRecord, otherIncome, 2982, 4),
    FIELD(PersonRecord, totalIncome, 2986, 4),
    FIELD(PersonRecord, expenses, 2990, 7 * 12),
    FIELD(PersonRecord, totalExpenses, 3074, 4),
    FIELD(PersonRecord, livingCostIncrease, 3078, 4),
    FIELD(PersonRecord, cashNow, 3082, 4),
    FIELD(PersonRecord, cashLater, 3086, 4),
    FIELD(PersonRecord, buildingSavingsBalance, 3090, 4),
    FIELD(PersonRecord, lifeInsuranceValue, 3094, 4),
    FIELD(PersonRecord, landOwned, 3098, 4),
    FIELD(PersonRecord, ownWork, 3102, 4),
    FIELD(PersonRecord, totalEquity, 3106, 4),
    FIELD(UpkeepRow, total, 0, 4),
    FIELD(UpkeepRow, count, 4, 4),
    FIELD(UpkeepRow, amount, 8, 4),
    FIELD(PropertyRecord, entryName, 0, 256),
    FIELD(PropertyRecord, street, 256, 256),
    FIELD(PropertyRecord, city, 512, 256),
    FIELD(PropertyRecord, postcode, 768, 4),
    FIELD(PropertyRecord, propertyType, 772, 1),
    FIELD(PropertyRecord, depreciationMethod, 773, 1),
    FIELD(PropertyRecord, rentalPlanned, 774, 1),
    FIELD(PropertyRecord, rentalPending, 775, 1),
    FIELD(PropertyRecord, costsPending, 776, 1),
    FIELD(PropertyRecord, completionDate, 777, 4),
    FIELD(PropertyRecord, moveInDate, 781, 4),
    FIELD(PropertyRecord, plotArea, 785, 4),
    FIELD(PropertyRecord, livingArea, 789, 4),
    FIELD(PropertyRecord, rentedArea, 793, 4),
    FIELD(PropertyRecord, studyArea, 797, 4),
    FIELD(PropertyRecord, rentPerSqm, 801, 4),
    FIELD(PropertyRecord, monthlyRent, 805, 4),
    FIELD(PropertyRecord, rentIncrease, 809, 4),
    FIELD(PropertyRecord, comparisonRentPerSqm, 813, 4),
    FIELD(PropertyRecord, comparisonRent, 817, 4),
    FIELD(PropertyRecord, comparisonRentIncrease, 821, 4),
    FIELD(PropertyRecord, landCost, 825, 4),
    FIELD(PropertyRecord, transferTax, 829, 4),
    FIELD(PropertyRecord, brokerFee, 833, 4),
    FIELD(PropertyRecord, notaryFee, 837, 4),
    FIELD(PropertyRecord, otherCosts, 841, 4),
    FIELD(PropertyRecord, materialValue, 845, 4),
    FIELD(PropertyRecord, totalCosts, 849, 4),
    FIELD(PropertyRecord, lendingValue, 853, 4),
    FIELD(PropertyRecord, transferTaxRate, 857, 4),
    FIELD(PropertyRecord, brokerRate, 861, 4),
    FIELD(PropertyRecord, notaryRate, 865, 4),
    FIELD(PropertyRecord, lendingRate, 869, 4),
    FIELD(PropertyRecord, upkeep, 873, 8 * 12),
    FIELD(PropertyRecord, totalUpkeep, 969, 4),
    FIELD(PropertyRecord, upkeepIncrease, 973, 4),
    FIELD(PropertyRecord, goal, 977, 1),
    FIELD(PropertyRecord, priceOrSiteCosts, 978, 4),
    FIELD(PropertyRecord, renovationOrBuildCosts, 982, 4),
    FIELD(PropertyRecord, purchaseDate, 986, 4),
    FIELD(PropertyRecord, developmentAreaAct, 990, 1),
    FIELD(PropertyRecord, modernisationCosts, 991, 4),
    FIELD(PropertyRecord, specialDepreciation, 995, 1),
};

#undef FIELD

template <class T> std::string imageOf(const T& object) {
    ByteOutput out;
    out.copyFrom(&object, sizeof object);
    return out.data();
}

std::int32_t int32At(const std::string& image, std::size_t offset) {
    ByteInput in(std::string_view(image).substr(offset, 4));
    return in.i32();
}

} // namespace

TEST(RecordLayout, EveryFieldAtItsOffsetWithItsWidth) {
    for (const FieldCase& f : kFields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.offset, f.expectedOffset);
        EXPECT_EQ(f.width, f.expectedWidth);
    }
}

TEST(RecordLayout, BlockSizes) {
    EXPECT_EQ(sizeof(PersonData), 1356u);
    EXPECT_EQ(sizeof(PersonRecord), 3110u);
    EXPECT_EQ(sizeof(PropertyRecord), 996u);
    EXPECT_EQ(sizeof(LegacyPropertyRecord), 990u);
}

// The defaults as bytes: odd offsets, little-endian, -1 as ff ff ff ff.
TEST(RecordLayout, NewRecordsAsBytes) {
    const std::string person = imageOf(PersonRecord{});
    EXPECT_EQ(int32At(person, 256 + 1296), 1300);                  // buyer salaryMonths
    EXPECT_EQ(int32At(person, 256 + 1340), 108);                   // buyer lump sum
    EXPECT_EQ(int32At(person, 256 + 1352), -1);                    // buyer birthDate
    EXPECT_EQ(int32At(person, 2970), -1);                          // selfEmployedIncome
    EXPECT_EQ(int32At(person, 2994 + 12 * 4), 1);                  // count of "Freizeit und Urlaub"
    EXPECT_EQ(int32At(person, 3078), 400);                         // livingCostIncrease
    EXPECT_EQ(person.substr(1612, 1356), std::string(1356, '\0')); // coBuyer
    EXPECT_EQ(person.substr(2968, 2), std::string("\x01\x01", 2));

    const std::string property = imageOf(PropertyRecord{});
    EXPECT_EQ(int32At(property, 777), -1);   // completionDate
    EXPECT_EQ(int32At(property, 813), 1400); // comparisonRentPerSqm
    EXPECT_EQ(int32At(property, 877), 1);    // upkeep[0].count
    EXPECT_EQ(int32At(property, 973), 300);  // upkeepIncrease
    EXPECT_EQ(property.substr(990), std::string(6, '\0'));
}
