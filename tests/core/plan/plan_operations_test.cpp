// Save, save as, open and delete against a private INI file and a data directory on disk,
// with the dialogs driven as the user would.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "core/base/application_title.h"
#include "core/base/scripted_dialogue.h"
#include "core/plan/plan_codec.h"
#include "core/plan/plan_operations.h"
#include "core/plan/plan_samples.h"
#include "core/temp_dir.h"

using namespace domora;
using domora::testing::readTestFile;
using domora::testing::samplePlan;
using domora::testing::TempDir;
using domora::testing::writeTestFile;

namespace {

using Names = std::vector<std::string>;

// Runs each dialog with a script of user actions; a dialog the script leaves open is
// cancelled, as closing its window would.
struct ScriptedPlanDialogs : PlanDialogs {
    std::function<void(SavePlanDialog&)> save;
    std::function<void(OpenPlanDialog&)> open;
    std::function<void(DeletePlanDialog&)> remove;
    int shown = 0;

    template <class D, class F> void runWith(D& dialog, const F& script) {
        ++shown;
        if (script)
            script(dialog);
        if (dialog.isOpen())
            dialog.cancel();
    }
    void run(SavePlanDialog& d) override { runWith(d, save); }
    void run(OpenPlanDialog& d) override { runWith(d, open); }
    void run(DeletePlanDialog& d) override { runWith(d, remove); }
};

const std::string kEmptyPlan = encodePlan(PlanLists{}).bytes;

class PlanFilesTest : public ::testing::Test {
protected:
    // The plan list as "key=name" lines.
    void SetUpStore(const std::string& planList) {
        writeTestFile(dir / "domora.ini", "[inifile]\nmagicnumber=1234\nversion=100\n"
                                          "[LOCATION]\nPATH=" +
                                              data().string() + "\n[FILES]\n" + planList);
        std::filesystem::create_directory(data());
        store.emplace(*IniStore::create(dir.path(), kIniBaseName, "", kIniVersion, ui));
    }
    std::filesystem::path data() const { return dir / "daten"; }
    std::filesystem::path planFile(const std::string& key) const { return data() / (key + ".dmr"); }
    bool exists(const std::string& key) const { return std::filesystem::exists(planFile(key)); }
    PlanFiles files() { return {*store, ui, dialogs}; }
    Names listed() const { return PlanIndex::read(*store).names(); }

    // A plan with entries, named and modified.
    FinancingPlan planNamed(const std::string& name) {
        FinancingPlan plan;
        plan.lists = samplePlan();
        plan.name = name;
        plan.modified = true;
        return plan;
    }

    TempDir dir;
    ScriptedDialogue ui;
    ScriptedPlanDialogs dialogs;
    std::optional<IniStore> store;
};

// ---- save as ----

struct SaveAsCase {
    const char* name;
    const char* planList;
    const char* typed;          // edit field 103
    std::optional<Answer> asks; // the overwrite question and its answer
    SaveResult result;
    const char* writtenKey; // empty: no file written
    const char* planName;   // afterwards
    Names listedAfter;
};

class SaveAs : public PlanFilesTest, public ::testing::WithParamInterface<SaveAsCase> {};

TEST_P(SaveAs, FollowsTheDialog) {
    const SaveAsCase& c = GetParam();
    SetUpStore(c.planList);
    if (c.asks)
        ui.queueAnswer(*c.asks);
    dialogs.save = [&](SavePlanDialog& d) {
        EXPECT_EQ(d.title(), "Speichern eines Finanzplanes");
        d.editName(c.typed);
        d.ok();
        EXPECT_FALSE(d.isOpen());
    };
    FinancingPlan plan = planNamed("unbenannt");
    auto f = files();
    EXPECT_EQ(savePlanAs(plan, f), c.result);

    if (!c.asks) {
        EXPECT_TRUE(ui.messageTexts().empty());
    } else {
        EXPECT_EQ(ui.messageTexts(), Names{"Finanzplan schon vorhanden!\n\n\rÜberschreiben ?"});
        const ScriptedDialogue::Event& question = ui.events().front();
        EXPECT_EQ(question.caption, kApplicationTitle);
        EXPECT_EQ(question.buttons, Buttons::YesNo);
        EXPECT_EQ(question.icon, Icon::Exclamation);
        EXPECT_EQ(question.defaultAnswer, Answer::No); // Enter does not overwrite
    }
    const std::string written = c.writtenKey;
    Names present;
    for (const auto& e : std::filesystem::directory_iterator(data()))
        present.push_back(e.path().filename().string());
    EXPECT_EQ(present, written.empty() ? Names{} : Names{written + ".dmr"});
    if (!written.empty()) {
        EXPECT_EQ(readTestFile(planFile(written)), encodePlan(samplePlan()).bytes);
    }
    EXPECT_EQ(plan.name, c.planName);
    EXPECT_EQ(plan.modified, written.empty());
    EXPECT_EQ(listed(), c.listedAfter);
    EXPECT_EQ(ui.beepCount(), c.result == SaveResult::Failed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveAs,
                         ::testing::Values(SaveAsCase{"NewNameGetsTheNextKey",
                                                      "1=A\n4=B\n",
                                                      "Haus",
                                                      std::nullopt,
                                                      SaveResult::Saved,
                                                      "5",
                                                      "Haus",
                                                      {"A", "B", "Haus"}},
                                           SaveAsCase{"FirstPlanGetsKeyOne",
                                                      "",
                                                      "Erster Plan",
                                                      std::nullopt,
                                                      SaveResult::Saved,
                                                      "1",
                                                      "Erster Plan",
                                                      {"Erster Plan"}},
                                           SaveAsCase{"ListedNameInOtherCaseAsksAndOverwrites",
                                                      "1=A\n4=B\n",
                                                      "b",
                                                      Answer::Yes,
                                                      SaveResult::Saved,
                                                      "4",
                                                      "B",
                                                      {"A", "B"}},
                                           SaveAsCase{"BeginningOfAListedNameIsThatPlan",
                                                      "1=Anderer\n2=Plan 2\n",
                                                      "Pl",
                                                      Answer::Yes,
                                                      SaveResult::Saved,
                                                      "2",
                                                      "Plan 2",
                                                      {"Anderer", "Plan 2"}},
                                           SaveAsCase{"UmlautsCompareWithoutCase",
                                                      "2=Überlingen\n",
                                                      "übER",
                                                      Answer::Yes,
                                                      SaveResult::Saved,
                                                      "2",
                                                      "Überlingen",
                                                      {"Überlingen"}},
                                           SaveAsCase{"NoWritesNothing",
                                                      "1=A\n4=B\n",
                                                      "B",
                                                      Answer::No,
                                                      SaveResult::Cancelled,
                                                      "",
                                                      "unbenannt",
                                                      {"A", "B"}},
                                           SaveAsCase{"KeyThatIsNoNumberNamesNoFile",
                                                      "x=Fremd\n",
                                                      "Fremd",
                                                      Answer::Yes,
                                                      SaveResult::Failed,
                                                      "",
                                                      "unbenannt",
                                                      {"Fremd"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every listed name begins with an empty text; an empty name must not pick a plan.
TEST_F(PlanFilesTest, SaveAsRefusesAnEmptyNameAndStaysOpen) {
    SetUpStore("1=A\n");
    writeTestFile(planFile("1"), kEmptyPlan);
    dialogs.save = [&](SavePlanDialog& d) {
        for (const char* typed : {"", "  "}) {
            d.editName(typed);
            d.ok();
            EXPECT_TRUE(d.isOpen());
        }
        EXPECT_EQ(ui.messageTexts(), Names(2, "An dieser Stelle muß etwas eingegeben werden!"));
        EXPECT_EQ(ui.lastFocus(), static_cast<int>(PlanDialogControl::PlanName));
        d.editName("Neu");
        d.ok();
        EXPECT_FALSE(d.isOpen());
    };
    FinancingPlan plan = planNamed("unbenannt");
    auto f = files();
    EXPECT_EQ(savePlanAs(plan, f), SaveResult::Saved);
    EXPECT_EQ(readTestFile(planFile("1")), kEmptyPlan); // not overwritten
    EXPECT_EQ(listed(), (Names{"A", "Neu"}));
    EXPECT_EQ(plan.name, "Neu");
}

TEST_F(PlanFilesTest, SaveAsCancelledWritesNothing) {
    SetUpStore("1=A\n");
    dialogs.save = [](SavePlanDialog& d) {
        EXPECT_EQ(d.names(), Names{"A"});
        d.select(0);
        EXPECT_EQ(d.nameField(), "A"); // selecting copies the name into the edit field
        d.cancel();
    };
    FinancingPlan plan = planNamed("unbenannt");
    auto f = files();
    EXPECT_EQ(savePlanAs(plan, f), SaveResult::Cancelled);
    EXPECT_FALSE(exists("1"));
    EXPECT_TRUE(plan.modified);
    EXPECT_EQ(ui.beepCount(), 0);
}

TEST_F(PlanFilesTest, SaveAsDoubleClickActsLikeOk) {
    SetUpStore("1=A\n3=B\n");
    ui.queueAnswer(Answer::Yes);
    dialogs.save = [](SavePlanDialog& d) { d.doubleClick(1); };
    FinancingPlan plan = planNamed("A");
    auto f = files();
    EXPECT_EQ(savePlanAs(plan, f), SaveResult::Saved);
    EXPECT_TRUE(exists("3"));
    EXPECT_EQ(plan.name, "B");
}

// The key is in the plan list before the file is written; a failed write leaves it there.
TEST_F(PlanFilesTest, SaveAsFailingWriteKeepsTheNewKeyAndThePlan) {
    SetUpStore("");
    std::filesystem::remove(data());
    writeTestFile(data(), "a file where the data directory should be");
    dialogs.save = [](SavePlanDialog& d) {
        d.editName("Neu");
        d.ok();
    };
    FinancingPlan plan = planNamed("unbenannt");
    auto f = files();
    EXPECT_EQ(savePlanAs(plan, f), SaveResult::Failed);
    EXPECT_EQ(ui.beepCount(), 1);
    EXPECT_EQ(plan.name, "unbenannt");
    EXPECT_TRUE(plan.modified);
    EXPECT_EQ(listed(), Names{"Neu"});
}

// A name the plan list cannot hold would leave a file that no list names: nothing is written
// and the save fails (so that closing does not go on as after a cancelled save as).
TEST_F(PlanFilesTest, SaveAsOfANameThePlanListCannotHoldFails) {
    SetUpStore("1=A\n");
    dialogs.save = [](SavePlanDialog& d) {
        d.editName("Zeile\nZwei");
        d.ok();
    };
    FinancingPlan plan = planNamed("unbenannt");
    auto f = files();
    EXPECT_EQ(savePlanAs(plan, f), SaveResult::Failed);
    EXPECT_EQ(ui.beepCount(), 1);
    EXPECT_TRUE(plan.modified);
    EXPECT_EQ(listed(), Names{"A"});
    EXPECT_TRUE(std::filesystem::is_empty(data()));
}

// ---- save ----

struct SaveCase {
    const char* name;
    const char* planList;
    Names existing; // keys whose files exist before
    const char* planName;
    SaveResult result;
    Names written; // keys whose files hold the plan afterwards
};

class Save : public PlanFilesTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(Save, WritesEveryFileOfThePlansName) {
    const SaveCase& c = GetParam();
    SetUpStore(c.planList);
    for (const std::string& key : c.existing)
        writeTestFile(planFile(key), "old");
    FinancingPlan plan = planNamed(c.planName);
    auto f = files();
    EXPECT_EQ(savePlan(plan, f), c.result);
    EXPECT_EQ(dialogs.shown, 0);
    EXPECT_EQ(plan.modified, c.result != SaveResult::Saved);
    EXPECT_EQ(ui.beepCount(), c.result == SaveResult::Saved ? 0 : 1);
    for (const std::string key : {"1", "2", "3", "4"}) {
        const bool holdsPlan =
            std::find(c.written.begin(), c.written.end(), key) != c.written.end();
        const bool existed =
            std::find(c.existing.begin(), c.existing.end(), key) != c.existing.end();
        const std::string expected = holdsPlan ? encodePlan(samplePlan()).bytes
                                     : existed ? "old"
                                               : "(none)";
        EXPECT_EQ(exists(key) ? readTestFile(planFile(key)) : "(none)", expected) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Save,
    ::testing::Values(
        SaveCase{"UnderItsKey", "1=A\n2=B\n", {"1", "2"}, "B", SaveResult::Saved, {"2"}},
        SaveCase{"EveryKeyOfTheNameGetsACopy",
                 "1=A\n2=B\n3=A\n",
                 {"1", "2", "3"},
                 "A",
                 SaveResult::Saved,
                 {"1", "3"}},
        SaveCase{"NameMustMatchExactly", "1=a\n", {"1"}, "A", SaveResult::Failed, {}},
        SaveCase{"DeletedKeyBeepsAndKeepsModified", "2=B\n", {"2"}, "A", SaveResult::Failed, {}},
        SaveCase{"NoKeysAtAll", "", {}, "A", SaveResult::Failed, {}},
        SaveCase{"MissingFileIsNotCreated", "1=A\n", {}, "A", SaveResult::Failed, {}},
        SaveCase{"LastWriteCounts", "1=A\n3=A\n", {"1"}, "A", SaveResult::Failed, {"1"}},
        SaveCase{"LastWriteCountsTheOtherWay", "1=A\n3=A\n", {"3"}, "A", SaveResult::Saved, {"3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlanFilesTest, SaveOfAnUnnamedPlanRunsSaveAs) {
    SetUpStore("");
    dialogs.save = [](SavePlanDialog& d) {
        d.editName("Mein Plan");
        d.ok();
    };
    FinancingPlan plan = planNamed("unbenannt");
    auto f = files();
    EXPECT_EQ(savePlan(plan, f), SaveResult::Saved);
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_EQ(plan.name, "Mein Plan");
    EXPECT_TRUE(exists("1"));
}

// A write that fails half way (the file size limit stands in for a full disk) leaves the
// saved plan as it was.
TEST_F(PlanFilesTest, FailedSaveKeepsTheOldFile) {
    SetUpStore("1=A\n");
    writeTestFile(planFile("1"), kEmptyPlan);
    FinancingPlan plan = planNamed("A");
    auto f = files();

    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const SaveResult result = savePlan(plan, f);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, SaveResult::Failed);
    EXPECT_EQ(ui.beepCount(), 1);
    EXPECT_TRUE(plan.modified);
    EXPECT_EQ(readTestFile(planFile("1")), kEmptyPlan);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data()), {}), 1);
}

// ---- open ----

TEST_F(PlanFilesTest, OpenReadsThePickedPlan) {
    SetUpStore("1=A\n4=B\n");
    writeTestFile(planFile("4"), encodePlan(samplePlan()).bytes);
    dialogs.open = [](OpenPlanDialog& d) {
        EXPECT_EQ(d.title(), "Laden eines Finanzplanes");
        EXPECT_EQ(d.names(), (Names{"A", "B"}));
        d.select(1);
        EXPECT_EQ(d.nameField(), "B");
        d.ok();
    };
    FinancingPlan plan = planNamed("A");
    plan.lists = PlanLists{};
    auto f = files();
    EXPECT_EQ(openPlan(plan, f), OpenResult::Opened);
    EXPECT_EQ(plan.name, "B");
    EXPECT_FALSE(plan.modified);
    EXPECT_EQ(ui.beepCount(), 0);
    EXPECT_EQ(encodePlan(plan.lists).bytes, encodePlan(samplePlan()).bytes);
    EXPECT_EQ(plan.selection(DataArea::Property).currentName, "Haus am See");
}

struct OpenFailCase {
    const char* name;
    std::function<void(OpenPlanDialog&)> script;
    OpenResult result;
    int beeps;
};

class OpenFails : public PlanFilesTest, public ::testing::WithParamInterface<OpenFailCase> {};

TEST_P(OpenFails, ChangesNothing) {
    SetUpStore("1=A\n2=Ohne Datei\nx=Fremd\n");
    writeTestFile(planFile("1"), kEmptyPlan);
    dialogs.open = GetParam().script;
    FinancingPlan plan = planNamed("Vorher");
    const std::string before = encodePlan(plan.lists).bytes;
    auto f = files();
    EXPECT_EQ(openPlan(plan, f), GetParam().result);
    EXPECT_EQ(ui.beepCount(), GetParam().beeps);
    EXPECT_EQ(plan.name, "Vorher");
    EXPECT_TRUE(plan.modified);
    EXPECT_EQ(encodePlan(plan.lists).bytes, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFails,
    ::testing::Values(
        OpenFailCase{"Cancelled", [](OpenPlanDialog& d) { d.cancel(); }, OpenResult::Cancelled, 0},
        OpenFailCase{"NothingSelected", [](OpenPlanDialog& d) { d.ok(); }, OpenResult::Failed, 1},
        OpenFailCase{"MissingFile", [](OpenPlanDialog& d) { d.doubleClick(1); }, OpenResult::Failed,
                     1},
        OpenFailCase{"KeyThatIsNoNumber", [](OpenPlanDialog& d) { d.doubleClick(2); },
                     OpenResult::Failed, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlanFilesTest, OpenOfADamagedFileKeepsWhatWasReadWhole) {
    SetUpStore("1=A\n");
    const std::string whole = encodePlan(samplePlan()).bytes;
    writeTestFile(planFile("1"), whole.substr(0, whole.size() - 10));
    FinancingPlan plan = planNamed("Vorher");
    auto f = files();
    EXPECT_EQ(openPlanKey(plan, f, "1"), OpenResult::Opened);
    EXPECT_EQ(ui.beepCount(), 1); // the financing list
    EXPECT_EQ(plan.name, "A");
    EXPECT_EQ(plan.list(DataArea::Person).count(), 1);
    EXPECT_EQ(plan.list(DataArea::Property).count(), 1);
    EXPECT_EQ(plan.list(DataArea::Financing).count(), 0);
}

TEST_F(PlanFilesTest, OlderPropertyRecordIsConvertedOnOpenAndSavedAs1621) {
    SetUpStore("1=Alt\n");
    PropertyRecord p;
    p.entryName.setText("Altbau");
    p.totalCosts = 300000;
    // A property list of an older version (1600) with one 1620 record.
    std::string property{'\x40', '\x06', 1, 0, 5, 0, 5, 0, '\xA4', '\x06', 6};
    property += "Altbau\x54\x06";
    property.append(reinterpret_cast<const char*>(&p), 990);
    const std::string empty = kEmptyPlan.substr(0, 8);
    writeTestFile(planFile("1"), empty + property + empty);

    FinancingPlan plan;
    auto f = files();
    EXPECT_EQ(openPlanKey(plan, f, "1"), OpenResult::Opened);
    EXPECT_EQ(ui.beepCount(), 1);
    EXPECT_EQ(recordAs<PropertyRecord>(plan.selection(DataArea::Property).current)->totalCosts,
              300000);

    EXPECT_EQ(savePlan(plan, f), SaveResult::Saved);
    const std::string saved = readTestFile(planFile("1"));
    ASSERT_EQ(saved.size(), 8 + 8 + 2 + 1 + 6 + 2 + 996 + 8u);
    EXPECT_EQ(saved.substr(8, 2), std::string({'\x32', 0}));
    EXPECT_EQ(saved.substr(8 + 8 + 2 + 1 + 6, 2), "\x55\x06");
    EXPECT_EQ(saved.substr(8 + 8 + 2 + 1 + 6 + 2 + 990, 6), std::string(6, '\0'));
    EXPECT_EQ(ui.beepCount(), 1);
}

// ---- delete ----

TEST_F(PlanFilesTest, DeleteAsksDeletesAndStaysOpen) {
    SetUpStore("1=A\n4=B\n7=C\n");
    for (const std::string key : {"1", "4", "7"})
        writeTestFile(planFile(key), kEmptyPlan);
    ui.queueAnswer(Answer::Cancel);
    ui.queueAnswer(Answer::Yes);
    ui.queueAnswer(Answer::Yes);
    ui.queueAnswer(Answer::No);
    dialogs.remove = [&](DeletePlanDialog& d) {
        EXPECT_EQ(d.title(), "Löschen eines Finanzplanes");
        d.ok(); // nothing selected: the field is emptied, no question
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(d.nameField(), "");
        EXPECT_TRUE(ui.messageTexts().empty());

        d.select(1);
        d.ok(); // Cancel: nothing deleted, still open
        EXPECT_TRUE(d.isOpen());
        EXPECT_TRUE(exists("4"));

        d.ok(); // Yes: B goes, A (the entry before) is selected
        EXPECT_TRUE(d.isOpen());
        EXPECT_FALSE(exists("4"));
        EXPECT_EQ(d.names(), (Names{"A", "C"}));
        EXPECT_EQ(d.selected(), 0u);
        EXPECT_EQ(d.nameField(), "A");

        d.ok(); // Yes: A, the first, goes; the new first is selected
        EXPECT_FALSE(exists("1"));
        EXPECT_EQ(d.names(), Names{"C"});
        EXPECT_EQ(d.selected(), 0u);
        EXPECT_EQ(d.nameField(), "C");

        d.ok(); // No: the dialog closes
        EXPECT_FALSE(d.isOpen());
    };
    FinancingPlan plan = planNamed("A");
    auto f = files();
    deletePlans(f);
    EXPECT_EQ(ui.messageTexts(), Names(4, "Finanzplan wirklich Löschen"));
    EXPECT_EQ(ui.events().back().buttons, Buttons::YesNoCancel);
    EXPECT_EQ(ui.events().back().icon, Icon::Question);
    EXPECT_EQ(ui.events().back().defaultAnswer, Answer::No); // Enter does not delete
    EXPECT_EQ(listed(), Names{"C"});
    EXPECT_TRUE(exists("7"));
    // The open plan is not touched.
    EXPECT_EQ(plan.name, "A");
    EXPECT_EQ(encodePlan(plan.lists).bytes, encodePlan(samplePlan()).bytes);

    // Its name has no key any more: save beeps and keeps the modified flag.
    ui.clear();
    EXPECT_EQ(savePlan(plan, f), SaveResult::Failed);
    EXPECT_EQ(ui.beepCount(), 1);
    EXPECT_TRUE(plan.modified);
}

TEST_F(PlanFilesTest, DeletingTheLastPlanLeavesAnEmptyList) {
    SetUpStore("3=Einzig\n");
    writeTestFile(planFile("3"), kEmptyPlan);
    ui.queueAnswer(Answer::Yes);
    dialogs.remove = [](DeletePlanDialog& d) {
        d.doubleClick(0);
        EXPECT_TRUE(d.isOpen());
        EXPECT_TRUE(d.names().empty());
        EXPECT_EQ(d.selected(), std::nullopt);
        EXPECT_EQ(d.nameField(), "");
    };
    auto f = files();
    deletePlans(f);
    EXPECT_FALSE(exists("3"));
    EXPECT_TRUE(listed().empty());
}

} // namespace
