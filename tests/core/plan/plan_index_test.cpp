#include <gtest/gtest.h>

#include "core/base/scripted_dialogue.h"
#include "core/plan/plan_index.h"
#include "core/temp_dir.h"

using namespace domora;
using domora::testing::TempDir;
using domora::testing::writeTestFile;

namespace {

using Keys = std::vector<std::string>;

TEST(PlanIndex, ListsNamesInSectionOrder) {
    TempDir dir;
    writeTestFile(dir / "domora.ini",
                  "[inifile]\nmagicnumber=1234\nversion=100\n[FILES]\n4=B\n1=A\nx=Fremd\n7=A\n");
    ScriptedDialogue dialogue;
    const auto store = IniStore::create(dir.path(), kIniBaseName, "", kIniVersion, dialogue);
    ASSERT_TRUE(store);
    const PlanIndex index = PlanIndex::read(*store);
    EXPECT_EQ(index.names(), (Keys{"B", "A", "Fremd", "A"}));
    EXPECT_EQ(index.keyAt(0), "4");
    EXPECT_EQ(index.keyAt(2), "x");
    EXPECT_EQ(index.keyAt(4), std::nullopt);
    EXPECT_EQ(index.keysOf("A"), (Keys{"1", "7"}));
    EXPECT_EQ(index.keysOf("a"), Keys{});
    EXPECT_EQ(index.newKey(), "8");
}

TEST(PlanIndex, PlanAandB) {
    const PlanIndex index({{"1", "A"}, {"4", "B"}});
    EXPECT_EQ(index.names(), (Keys{"A", "B"}));
    EXPECT_EQ(index.keyAt(1), "4");
    EXPECT_EQ(index.keysOf("B"), Keys{"4"});
    EXPECT_EQ(index.newKey(), "5");
}

struct PathCase {
    const char* name;
    const char* dataPath;
    const char* key;
    std::optional<std::string> expected;
};

class PlanFilePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(PlanFilePath, OnlyDecimalKeysNameFiles) {
    const PathCase& c = GetParam();
    const auto p = planFilePath(c.dataPath, c.key);
    EXPECT_EQ(p ? std::optional<std::string>(p->string()) : std::nullopt, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlanFilePath,
                         ::testing::Values(PathCase{"InDataPath", "C:/PLAN/", "3", "C:/PLAN/3.dmr"},
                                           PathCase{"NoDataPathIsCurrentDirectory", "", "12",
                                                    "12.dmr"},
                                           PathCase{"ParentDirectory", "/d/", "../3", std::nullopt},
                                           PathCase{"Absolute", "/d/", "/etc/passwd", std::nullopt},
                                           PathCase{"Empty", "/d/", "", std::nullopt},
                                           PathCase{"DigitsThenText", "/d/", "3a", std::nullopt},
                                           PathCase{"Signed", "/d/", "-3", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
