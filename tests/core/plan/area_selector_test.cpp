#include <gtest/gtest.h>

#include <algorithm>

#include "core/base/scripted_dialogue.h"
#include "core/plan/area_selector.h"

using namespace domora;

namespace {

FinancingPlan planWithPersons(std::initializer_list<const char*> names) {
    FinancingPlan plan;
    for (const char* n : names)
        plan.list(DataArea::Person).add(makeEntry(n, std::make_unique<PersonRecord>()));
    return plan;
}

using Items = std::vector<std::string>;

} // namespace

TEST(AreaSelector, ItemsAreSortedWithNeu) {
    FinancingPlan plan = planWithPersons({"Zeta", "alt", "Müller", "Anna"});
    AreaSelector s(plan, DataArea::Person);
    EXPECT_EQ(s.items(), (Items{"alt", "Anna", "Müller", "Neu", "Zeta"}));
}

TEST(AreaSelector, ReloadPicksTheLastEntryOfTheList) {
    for (auto [names, expected] :
         {std::pair{Items{"Alt", "Zeta"}, "Zeta"}, std::pair{Items{"Anna"}, "Anna"},
          std::pair{Items{"Zeta", "Alt"}, "Alt"}}) {
        FinancingPlan plan;
        for (const auto& n : names)
            plan.list(DataArea::Person).add(makeEntry(n, std::make_unique<PersonRecord>()));
        AreaSelector s(plan, DataArea::Person);
        EXPECT_EQ(s.reload().value_or(""), expected);
        EXPECT_EQ(s.pickedItem(), expected);
        EXPECT_TRUE(plan.selection(DataArea::Person).hasCurrent());
    }
    FinancingPlan empty;
    AreaSelector s(empty, DataArea::Person);
    EXPECT_FALSE(s.reload().has_value());
}

TEST(AreaSelector, PickMakesTheEntryCurrent) {
    FinancingPlan plan = planWithPersons({"Haus", "Wohnung"});
    AreaSelector s(plan, DataArea::Person);
    const auto r = s.pick("Haus");
    EXPECT_EQ(r.kind, AreaSelector::PickResult::Kind::ShowEntry);
    EXPECT_EQ(recordAs<PersonRecord>(plan.selection(DataArea::Person).current),
              std::get<0>(plan.list(DataArea::Person).find("Haus")->record).get());
    EXPECT_EQ(s.pick("Neu").kind, AreaSelector::PickResult::Kind::AskNewName);
}

struct NameCase {
    const char* typed;
    bool isNew;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.typed; }

class NewNameCheck : public testing::TestWithParam<NameCase> {};

TEST_P(NewNameCheck, PrefixWithoutRegardToCase) {
    FinancingPlan plan = planWithPersons({"Haus", "Wohnung"});
    AreaSelector s(plan, DataArea::Person);
    EXPECT_EQ(s.isNewName(GetParam().typed), GetParam().isNew);
}

INSTANTIATE_TEST_SUITE_P(Dialog500, NewNameCheck,
                         testing::Values(NameCase{"haus", false}, NameCase{"Ha", false},
                                         NameCase{"Neu", false}, NameCase{"N", false},
                                         NameCase{"WOHN", false}, NameCase{" Haus ", false},
                                         NameCase{"Hausboot", true}, NameCase{"Villa", true}),
                         [](const auto& info) {
                             std::string n = info.param.typed;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST(NewEntryDialog, DuplicateWarnsAndTheTimerIsNotRestarted) {
    FinancingPlan plan = planWithPersons({"Haus", "Wohnung"});
    AreaSelector s(plan, DataArea::Person);
    NewEntryDialog d(s);
    EXPECT_EQ(d.models(), (Items{"Haus", "Neu", "Wohnung"}));
    EXPECT_EQ(d.models()[static_cast<size_t>(d.selectedModel())], "Neu");
    ScriptedDialogue ui;
    d.name = "ha";
    auto first = d.ok(ui);
    EXPECT_FALSE(first.accepted);
    EXPECT_TRUE(first.startTimer);
    EXPECT_EQ(d.warning(), "Achtung! Doppelter Bezeichner");
    EXPECT_EQ(ui.beepCount(), 1);
    EXPECT_EQ(ui.lastFocus(), NewEntryDialog::kNameField);
    auto second = d.ok(ui);
    EXPECT_FALSE(second.startTimer); // still running from the first press
    d.timerFired();
    EXPECT_EQ(d.warning(), "");
    EXPECT_FALSE(d.timerRunning());
    d.name = "Villa";
    EXPECT_TRUE(d.ok(ui).accepted);
}

TEST(NewEntryDialog, AnEmptyNameIsMissingNotADuplicate) {
    FinancingPlan plan = planWithPersons({"Haus"});
    AreaSelector s(plan, DataArea::Person);
    NewEntryDialog d(s);
    for (const char* typed : {"", "   "}) {
        SCOPED_TRACE(typed);
        ScriptedDialogue ui;
        d.name = typed;
        const auto r = d.ok(ui);
        EXPECT_FALSE(r.accepted);
        EXPECT_FALSE(r.startTimer);
        EXPECT_EQ(d.warning(), "");
        EXPECT_EQ(ui.messageTexts(),
                  std::vector<std::string>{"An dieser Stelle muß etwas eingegeben werden!"});
        EXPECT_EQ(ui.beepCount(), 1);
        EXPECT_EQ(ui.lastFocus(), NewEntryDialog::kNameField);
    }
}

TEST(AreaSelector, ACancelledNewEntryPicksTheEntryPickedBefore) {
    FinancingPlan plan = planWithPersons({"Haus", "Wohnung"});
    AreaSelector s(plan, DataArea::Person);
    ScriptedDialogue ui;
    s.pick("Wohnung");
    const RecordRef before = plan.selection(DataArea::Person).current;
    ASSERT_TRUE(s.beginNewEntry("Villa", "Haus", ui));
    s.cancelNewEntry();
    const AreaSelection& sel = plan.selection(DataArea::Person);
    EXPECT_EQ(s.pickedItem(), "Wohnung");
    EXPECT_EQ(sel.current, before);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(sel.templateRecord));

    FinancingPlan empty;
    AreaSelector none(empty, DataArea::Person);
    ASSERT_TRUE(none.beginNewEntry("Villa", "", ui));
    none.cancelNewEntry();
    EXPECT_EQ(none.pickedItem(), "");
    EXPECT_FALSE(empty.selection(DataArea::Person).hasCurrent());
}

TEST(AreaSelector, DeletingAsksWithNoAsTheDefault) {
    FinancingPlan plan = planWithPersons({"Haus"});
    AreaSelector s(plan, DataArea::Person);
    s.pick("Haus");
    ScriptedDialogue ui;
    ui.queueAnswer(Answer::No);
    s.deletePicked(ui);
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].defaultAnswer, Answer::No);
}

TEST(AreaSelector, BeginNewEntryTrimsAndTakesTheModel) {
    FinancingPlan plan = planWithPersons({"Haus", "Wohnung"});
    AreaSelector s(plan, DataArea::Person);
    ScriptedDialogue ui;
    EXPECT_FALSE(s.beginNewEntry("   ", "", ui).has_value());
    EXPECT_EQ(ui.beepCount(), 1);
    EXPECT_EQ(s.beginNewEntry("  Villa ", "Wohnung", ui).value_or(""), "Villa");
    const AreaSelection& sel = plan.selection(DataArea::Person);
    EXPECT_EQ(sel.currentName, "Villa");
    EXPECT_FALSE(sel.hasCurrent());
    EXPECT_EQ(recordAs<PersonRecord>(sel.templateRecord),
              std::get<0>(plan.list(DataArea::Person).find("Wohnung")->record).get());
    s.beginNewEntry("Villa", "Neu", ui);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(sel.templateRecord));
}

TEST(AreaSelector, AddAndReplaceEntry) {
    FinancingPlan plan = planWithPersons({"Haus"});
    AreaSelector s(plan, DataArea::Person);
    s.addEntry(makeEntry("Villa", std::make_unique<PersonRecord>()));
    EXPECT_EQ(s.pickedItem(), "Villa");
    auto edited = std::make_unique<PersonRecord>();
    PersonRecord* raw = edited.get();
    s.replaceEntry("Haus", std::move(edited));
    EXPECT_EQ(plan.list(DataArea::Person).count(), 2);
    EXPECT_EQ(plan.list(DataArea::Person).last()->name, "Haus"); // moved to the end
    EXPECT_EQ(recordAs<PersonRecord>(plan.selection(DataArea::Person).current), raw);
}

struct DeleteCase {
    const char* name;
    Items entries;
    const char* picked;
    Answer answer;
    AreaSelector::DeleteResult::Kind kind;
    const char* show;
    int left;
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteEntry : public testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteEntry, AsksDeletesAndRepicks) {
    const auto& c = GetParam();
    FinancingPlan plan;
    for (const auto& n : c.entries)
        plan.list(DataArea::Person).add(makeEntry(n, std::make_unique<PersonRecord>()));
    AreaSelector s(plan, DataArea::Person);
    if (*c.picked)
        s.pick(c.picked);
    ScriptedDialogue ui;
    ui.queueAnswer(c.answer);
    const auto r = s.deletePicked(ui);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.show, c.show);
    EXPECT_EQ(plan.list(DataArea::Person).count(), c.left);
    EXPECT_EQ(plan.modified, r.kind == AreaSelector::DeleteResult::Kind::Deleted);
    if (r.kind == AreaSelector::DeleteResult::Kind::Deleted) {
        EXPECT_EQ(ui.messageTexts(), (Items{"Eintrag wirklich löschen ?"}));
    }
}

using K = AreaSelector::DeleteResult::Kind;
INSTANTIATE_TEST_SUITE_P(
    Table, DeleteEntry,
    testing::Values(
        DeleteCase{
            "OnlyEntryEmptiesTheArea", {"Haus"}, "Haus", Answer::Yes, K::Deleted, "xyzBlankzyx", 0},
        DeleteCase{"No", {"Haus"}, "Haus", Answer::No, K::Nothing, "", 1},
        DeleteCase{"NothingPicked", {"Haus"}, "", Answer::Yes, K::NotPicked, "", 1},
        DeleteCase{"LastIsNeuPicksTheOneBefore",
                   {"Alpha", "Beta"},
                   "Beta",
                   Answer::Yes,
                   K::Deleted,
                   "Alpha",
                   1},
        DeleteCase{"PicksTheLastItem",
                   {"Alpha", "Beta", "Zeta"},
                   "Alpha",
                   Answer::Yes,
                   K::Deleted,
                   "Zeta",
                   2}),
    [](const auto& info) { return std::string(info.param.name); });
