// Plan files as bytes: the layout of the three lists, the conversion of older property
// records, and what a damaged file gives.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "core/base/byte_stream.h"
#include "core/plan/plan_codec.h"
#include "core/plan/plan_samples.h"

using namespace domora;
using domora::testing::randomPlan;
using domora::testing::samplePlan;

namespace {

std::string bytesOf(std::initializer_list<int> values) {
    std::string s;
    for (const int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

template <class T> std::string imageOf(const T& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

const std::string kEmptyList = bytesOf({0x32, 0, 0, 0, 5, 0, 5, 0});

// A list head (id 50) of one entry, then the entry's id and its name.
std::string oneEntryHead(int listId, const std::string& name) {
    std::string s = bytesOf({listId & 0xFF, listId >> 8, 1, 0, 5, 0, 5, 0, 0xA4, 0x06});
    s.push_back(static_cast<char>(name.size()));
    return s + name;
}

PropertyRecord sampleProperty() {
    PropertyRecord p;
    p.entryName.setText("Altbau");
    p.city.setText("Köln");
    p.totalCosts = 300000;
    p.purchaseDate = MonthDate::fromMonthYear(3, 1993);
    return p;
}

// A file of an older version: the property list (as 1600) holds one 1620 record.
std::string legacyFile() {
    const PropertyRecord p = sampleProperty();
    return kEmptyList + oneEntryHead(1600, "Altbau") + bytesOf({0x54, 0x06}) +
           imageOf(p).substr(0, 990) + kEmptyList;
}

std::string encoded(const PlanLists& lists) {
    const EncodedPlan plan = encodePlan(lists);
    EXPECT_EQ(plan.listsInError, 0);
    return plan.bytes;
}

TEST(PlanCodec, EmptyPlanIsThe24ByteFile) {
    const std::string bytes = encoded(PlanLists{});
    EXPECT_EQ(bytes, kEmptyList + kEmptyList + kEmptyList);
    const DecodedPlan plan = decodePlan(bytes);
    EXPECT_EQ(plan.beeps(), 0);
    for (const EntryList& list : plan.lists) {
        EXPECT_EQ(list.count(), 0);
        EXPECT_EQ(list.limit(), 5);
        EXPECT_EQ(list.delta(), 5);
    }
}

TEST(PlanCodec, ListsEntriesAndRecordsAreFramedAsStreamObjects) {
    const PlanLists lists = samplePlan();
    const auto* person = std::get<std::unique_ptr<PersonRecord>>(lists[0].at(0)->record).get();
    const auto* property = std::get<std::unique_ptr<PropertyRecord>>(lists[1].at(0)->record).get();
    const auto* financing = std::get<std::unique_ptr<CreditList>>(lists[2].at(0)->record).get();
    PlanStreamWriter credits;
    financing->writeBody(credits);

    const std::string expected =
        oneEntryHead(50, "Familie M\xFCller") + bytesOf({0x4A, 0x06}) + imageOf(*person) +
        oneEntryHead(50, "Haus am See") + bytesOf({0x55, 0x06}) + imageOf(*property) +
        oneEntryHead(50, "Variante 1") + bytesOf({0x5E, 0x06}) + credits.data();
    EXPECT_EQ(encoded(lists), expected);
    // Three list heads; each entry its id, name and record id; then the bodies.
    EXPECT_EQ(expected.size(),
              24u + (5 + 14 + 3110) + (5 + 11 + 996) + (5 + 10 + 34 + 2 + 3945 + 2 + 56));
}

TEST(PlanCodec, ReadsWhatItWrote) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const PlanLists lists = randomPlan(seed);
        const std::string bytes = encoded(lists);
        const DecodedPlan plan = decodePlan(bytes);
        EXPECT_EQ(plan.beeps(), 0);
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_EQ(plan.lists[i].count(), lists[i].count());
            EXPECT_EQ(plan.lists[i].limit(), std::max(lists[i].limit(), lists[i].count()));
            for (int e = 0; e < lists[i].count(); ++e)
                EXPECT_EQ(plan.lists[i].at(e)->name, lists[i].at(e)->name);
        }
        EXPECT_EQ(encoded(plan.lists), bytes);
    }
}

TEST(PlanCodec, StringTailsAndTheReservedFieldAreWrittenAsZero) {
    PlanLists lists;
    auto person = std::make_unique<PersonRecord>();
    person->entryName.setText("A");
    std::memset(person->buyer.surname.chars, 'x', sizeof person->buyer.surname.chars);
    person->buyer.surname.length = 2;
    person->coBuyer.reserved = 77;
    lists[0].add(makeEntry("A", std::move(person)));
    const std::string bytes = encoded(lists);
    const std::size_t block = 8 + 3 + 1 + 2;
    EXPECT_EQ(bytes.substr(block + 256, 3), "\x02xx");
    EXPECT_EQ(bytes.substr(block + 256 + 3, 253), std::string(253, '\0'));
    EXPECT_EQ(bytes.substr(block + 1612 + 1292, 4), std::string(4, '\0'));
}

TEST(PlanCodec, OlderPropertyRecordIsConvertedWithOneBeepAndWrittenAs1621) {
    const DecodedPlan plan = decodePlan(legacyFile());
    EXPECT_EQ(plan.conversions, 1);
    EXPECT_EQ(plan.listsInError, 0);
    EXPECT_EQ(plan.beeps(), 1);
    EXPECT_EQ(plan.legacyEntries, std::vector<int>{0});
    ASSERT_EQ(plan.lists[1].count(), 1);
    const PlanEntry& entry = *plan.lists[1].at(0);
    EXPECT_EQ(entry.name, "Altbau");
    const auto& record = *std::get<std::unique_ptr<PropertyRecord>>(entry.record);
    EXPECT_EQ(record.city.text(), "Köln");
    EXPECT_EQ(record.totalCosts, 300000);
    EXPECT_EQ(imageOf(record).substr(990), std::string(6, '\0'));

    const std::string again = encoded(plan.lists);
    const PropertyRecord expected = propertyFromLegacy([] {
        LegacyPropertyRecord l;
        const PropertyRecord p = sampleProperty();
        std::memcpy(l.block, &p, sizeof l.block);
        return l;
    }());
    EXPECT_EQ(again, kEmptyList + oneEntryHead(50, "Altbau") + bytesOf({0x55, 0x06}) +
                         imageOf(expected) + kEmptyList);
    EXPECT_EQ(decodePlan(again).beeps(), 0);
}

std::string samplePlanBytes() {
    return encodePlan(samplePlan()).bytes;
}

// The property list of the sample plan starts after the person list.
constexpr std::size_t kPersonListSize = 8 + 3 + 14 + 2 + 3110;

struct DamageCase {
    const char* name;
    std::string bytes;
    int personCount; // -1: the list is lost
    int propertyCount;
    int financingCount;
    int beeps;
};

std::string replaced(std::string s, std::size_t at, const std::string& with) {
    return s.replace(at, with.size(), with);
}

class PlanDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PlanDamage, KeepsTheListsReadWholeAndBeepsForEachOther) {
    const DamageCase& c = GetParam();
    const DecodedPlan plan = decodePlan(c.bytes);
    EXPECT_EQ(plan.beeps(), c.beeps);
    const int expected[] = {c.personCount, c.propertyCount, c.financingCount};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("list " + std::to_string(i));
        EXPECT_EQ(plan.lists[i].count(), std::max(expected[i], 0));
        if (expected[i] < 0) {
            EXPECT_EQ(plan.lists[i].limit(), 5);
            EXPECT_EQ(plan.lists[i].delta(), 5);
        }
    }
}

const std::string kWhole = samplePlanBytes();

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanDamage,
    ::testing::Values(
        DamageCase{"Whole", kWhole, 1, 1, 1, 0},
        DamageCase{"TrailingBytesIgnored", kWhole + "garbage", 1, 1, 1, 0},
        DamageCase{"EmptyFile", "", -1, -1, -1, 3},
        DamageCase{"CutInTheFirstListHead", kWhole.substr(0, 5), -1, -1, -1, 3},
        DamageCase{"CutInThePersonRecord", kWhole.substr(0, 1000), -1, -1, -1, 3},
        DamageCase{"CutAfterTheFirstList", kWhole.substr(0, kPersonListSize), 1, -1, -1, 2},
        DamageCase{"CutInTheLastCredit", kWhole.substr(0, kWhole.size() - 1), 1, 1, -1, 1},
        DamageCase{"UnknownListId", replaced(kWhole, 0, bytesOf({0x33, 0})), -1, -1, -1, 3},
        DamageCase{"UnknownEntryId", replaced(kWhole, kPersonListSize + 8, bytesOf({0xA5, 6})), 1,
                   -1, -1, 2},
        DamageCase{"UnknownRecordId",
                   replaced(kWhole, kPersonListSize + 8 + 3 + 11, bytesOf({0x56, 6})), 1, -1, -1,
                   2},
        DamageCase{"RecordOfAnotherArea", replaced(kWhole, 8 + 3 + 14, bytesOf({0x55, 6})), -1, -1,
                   -1, 3},
        DamageCase{"HugeCount", replaced(kWhole, 2, bytesOf({0xFF, 0x7F})), -1, -1, -1, 3},
        DamageCase{"NegativeCount", replaced(kWhole, 2, bytesOf({0xFF, 0xFF})), -1, -1, -1, 3},
        DamageCase{"CountBeyondTheEntries", replaced(kWhole, 2, bytesOf({2, 0})), -1, -1, -1, 3},
        DamageCase{"NameLongerThanTheRest",
                   kEmptyList + kEmptyList + bytesOf({0x32, 0, 1, 0, 5, 0, 5, 0, 0xA4, 6, 200}) +
                       "short",
                   0, 0, -1, 1},
        DamageCase{"CreditListCutInItsHead",
                   kEmptyList + kEmptyList + oneEntryHead(50, "F") +
                       bytesOf({0x5E, 6, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}),
                   0, 0, -1, 1},
        DamageCase{"ListsMayBeNone", bytesOf({0, 0}) + kEmptyList + bytesOf({0, 0}), 0, 0, 0, 0},
        DamageCase{"EntryWithoutRecordIsLeftOut",
                   oneEntryHead(1600, "leer") + bytesOf({0, 0}) + kEmptyList + kEmptyList, 0, 0, 0,
                   0},
        DamageCase{"ConvertedEntryOfALostListStillBeeps",
                   kEmptyList + replaced(legacyFile().substr(8), 2, bytesOf({2, 0})), 0, -1, -1,
                   3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlanCodec, OldListIdKeepsTheStoredLimitAndDelta) {
    const std::string bytes = bytesOf({0x40, 0x06, 0, 0, 12, 0, 3, 0}) + kEmptyList + kEmptyList;
    const DecodedPlan plan = decodePlan(bytes);
    EXPECT_EQ(plan.beeps(), 0);
    EXPECT_EQ(plan.lists[0].limit(), 12);
    EXPECT_EQ(plan.lists[0].delta(), 3);
    // Written back with the capacity it has and the standard step.
    EXPECT_EQ(encoded(plan.lists).substr(0, 8), bytesOf({0x32, 0, 0, 0, 12, 0, 5, 0}));
}

TEST(PlanCodec, AListTooLongForItsCountIsNotWritten) {
    PlanLists lists;
    for (int i = 0; i < 32768; ++i)
        lists[1].add(makeEntry("p", std::make_unique<PropertyRecord>()));
    EXPECT_EQ(encodePlan(lists).listsInError, 2); // the property and the financing list
}

} // namespace
