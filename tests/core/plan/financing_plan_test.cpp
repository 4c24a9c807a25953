#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/plan/area_selection.h"
#include "core/plan/entry_list.h"
#include "core/plan/financing_plan.h"

using namespace domora;

namespace {

std::unique_ptr<PlanEntry> personEntry(const std::string& name, std::int32_t equity = -1) {
    auto record = std::make_unique<PersonRecord>();
    record->entryName.setText(name);
    record->totalEquity = equity;
    return makeEntry(name, std::move(record));
}

} // namespace

TEST(EntryList, StartsAtLimitFiveAndGrowsByDelta) {
    EntryList list;
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.limit(), 5);
    EXPECT_EQ(list.delta(), 5);
    const int expectedLimit[] = {5, 5, 5, 5, 5, 10, 10, 10, 10, 10, 15};
    for (int i = 0; i < 11; ++i) {
        list.add(personEntry("Haushalt " + std::to_string(i)));
        EXPECT_EQ(list.count(), i + 1);
        EXPECT_EQ(list.limit(), expectedLimit[i]) << "after " << i + 1 << " entries";
    }
    EXPECT_EQ(list.at(0)->name, "Haushalt 0");
    EXPECT_EQ(list.last()->name, "Haushalt 10");
    EXPECT_EQ(list.at(11), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
}

TEST(EntryList, KeepsAStoredLimitAndDeltaAndStillGrows) {
    EntryList list(2, 3);
    list.add(personEntry("a"));
    list.add(personEntry("b"));
    EXPECT_EQ(list.limit(), 2);
    list.add(personEntry("c"));
    EXPECT_EQ(list.limit(), 5);

    EntryList stuck(0, 0); // a stored delta of 0 would never let it grow
    stuck.add(personEntry("a"));
    EXPECT_EQ(stuck.count(), 1);
    EXPECT_GE(stuck.limit(), 1);
    EXPECT_EQ(stuck.delta(), 0);
}

TEST(EntryList, FindsAndTakesByName) {
    EntryList list;
    list.add(personEntry("Wir"));
    list.add(personEntry("Wir mit Oma", 5000));
    EXPECT_EQ(list.indexOf("Wir mit Oma"), 1);
    EXPECT_EQ(list.indexOf("wir"), -1); // exact names
    ASSERT_NE(list.find("Wir mit Oma"), nullptr);
    EXPECT_EQ(recordAs<PersonRecord>(list.find("Wir mit Oma")->recordRef())->totalEquity, 5000);
    const auto taken = list.take(0);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->name, "Wir");
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.limit(), 5);
    EXPECT_EQ(list.take(3), nullptr);
}

TEST(PlanEntry, KnowsItsArea) {
    EXPECT_EQ(personEntry("p")->area(), DataArea::Person);
    EXPECT_EQ(makeEntry("o", std::make_unique<PropertyRecord>())->area(), DataArea::Property);
    EXPECT_EQ(makeEntry("f", std::make_unique<CreditList>())->area(), DataArea::Financing);
    EXPECT_EQ(areaLabel(DataArea::Financing), "Angaben zur Finanzierung");
}

class CopyRule : public testing::Test {
protected:
    PersonRecord current_;
    PersonRecord pattern_;
    AreaSelection selection_;

    void SetUp() override {
        current_.entryName.setText("Jetzt");
        current_.cashNow = 111;
        pattern_.entryName.setText("Vorbild");
        pattern_.cashNow = 222;
    }
};

TEST_F(CopyRule, CopiesTheCurrentRecordFirst) {
    selection_.current = &current_;
    selection_.templateRecord = &pattern_;
    const auto r = newPersonRecord(selection_, "Neu");
    EXPECT_EQ(r->cashNow, 111);
    EXPECT_EQ(r->entryName.text(), "Neu");
    EXPECT_EQ(current_.entryName.text(), "Jetzt"); // a copy, not the record itself
}

TEST_F(CopyRule, ThenTheTemplate) {
    selection_.templateRecord = &pattern_;
    const auto r = newPersonRecord(selection_, "Neu");
    EXPECT_EQ(r->cashNow, 222);
    EXPECT_EQ(r->entryName.text(), "Neu");
}

TEST_F(CopyRule, ElseTheDefaults) {
    const auto r = newPersonRecord(selection_, "Familie Groß");
    EXPECT_EQ(r->cashNow, -1);
    EXPECT_EQ(r->buyer.salaryMonths, 1300);
    EXPECT_EQ(r->entryName.text(), "Familie Groß");
    EXPECT_EQ(r->entryName.bytes(), "Familie Gro\xDF"); // stored in Windows-1252
}

TEST_F(CopyRule, PropertyTakesBlockAndExtensionFromTheSameSource) {
    PropertyRecord house;
    house.totalCosts = 320850;
    house.modernisationCosts = 4000;
    house.specialDepreciation = 1;
    AreaSelection properties;
    properties.current = &house;
    const auto r = newPropertyRecord(properties, "Haus am See");
    EXPECT_EQ(r->totalCosts, 320850);
    EXPECT_EQ(r->modernisationCosts, 4000);
    EXPECT_EQ(r->specialDepreciation, 1);
    EXPECT_EQ(r->entryName.text(), "Haus am See");

    const auto fresh = newPropertyRecord(AreaSelection{}, "Neu");
    EXPECT_EQ(fresh->modernisationCosts, 0);
    EXPECT_EQ(fresh->comparisonRentPerSqm, 1400);
}

TEST(FinancingPlan, NewPlanIsUnnamedEmptyAndUnmodified) {
    FinancingPlan plan;
    EXPECT_EQ(plan.name, "unbenannt");
    EXPECT_FALSE(plan.modified);
    for (const EntryList& l : plan.lists)
        EXPECT_EQ(l.count(), 0);
    for (const AreaSelection& s : plan.selections)
        EXPECT_FALSE(s.hasCurrent());

    plan.name = "Eigenheim";
    plan.modified = true;
    plan.list(DataArea::Person).add(personEntry("Wir"));
    plan.selection(DataArea::Person).pick(plan.list(DataArea::Person).last());
    plan = FinancingPlan{}; // "Neuer Finanzplan"
    EXPECT_EQ(plan.name, "unbenannt");
    EXPECT_FALSE(plan.modified);
    EXPECT_EQ(plan.list(DataArea::Person).count(), 0);
    EXPECT_FALSE(plan.selection(DataArea::Person).hasCurrent());
}

TEST(FinancingPlan, RemovingAnEntryDropsEveryReferenceToItsRecord) {
    FinancingPlan plan;
    EntryList& persons = plan.list(DataArea::Person);
    persons.add(personEntry("A"));
    persons.add(personEntry("B"));
    AreaSelection& s = plan.selection(DataArea::Person);
    s.pick(persons.find("A"));
    s.templateRecord = persons.find("A")->recordRef();
    EXPECT_EQ(s.currentName, "A");

    EXPECT_FALSE(plan.removeEntry(DataArea::Person, "C"));
    EXPECT_FALSE(plan.modified);
    EXPECT_TRUE(plan.removeEntry(DataArea::Person, "A"));
    EXPECT_TRUE(plan.modified);
    EXPECT_EQ(persons.count(), 1);
    EXPECT_FALSE(s.hasCurrent());
    EXPECT_TRUE(s.currentName.empty());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(s.templateRecord));
    // A new record now starts from the defaults, not from freed memory.
    EXPECT_EQ(newPersonRecord(s, "C")->totalEquity, -1);
}

TEST(FinancingPlan, OpenedListsReplaceTheOldOnesAndTheLastEntriesArePicked) {
    FinancingPlan plan;
    plan.list(DataArea::Person).add(personEntry("alt"));
    plan.selection(DataArea::Person).pick(plan.list(DataArea::Person).last());
    plan.selection(DataArea::Person).templateRecord =
        plan.list(DataArea::Person).last()->recordRef();

    std::array<EntryList, kAreaCount> opened;
    opened[0].add(personEntry("eins", 1));
    opened[0].add(personEntry("zwei", 2));
    opened[2].add(makeEntry("Bank", std::make_unique<CreditList>()));
    plan.replaceLists(std::move(opened));

    const AreaSelection& persons = plan.selection(DataArea::Person);
    EXPECT_EQ(persons.currentName, "zwei");
    EXPECT_EQ(recordAs<PersonRecord>(persons.current)->totalEquity, 2);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(persons.templateRecord));
    EXPECT_FALSE(plan.selection(DataArea::Property).hasCurrent());
    EXPECT_EQ(plan.selection(DataArea::Financing).currentName, "Bank");
    EXPECT_NE(recordAs<CreditList>(plan.selection(DataArea::Financing).current), nullptr);
    EXPECT_EQ(recordAs<PersonRecord>(plan.selection(DataArea::Financing).current), nullptr);
}
