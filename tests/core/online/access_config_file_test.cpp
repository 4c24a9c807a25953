#include "core/online/access_config_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

#include "core/online/config_scrambler.h"
#include "core/temp_dir.h"

namespace domora {
namespace {

namespace fs = std::filesystem;
using zentel::AccessConfig;

constexpr std::string_view kPhrase = "DomoraDatexJ94";

class AccessConfigSave : public ::testing::Test {
protected:
    testing::TempDir dir_;
};

AccessConfig subscriberRecord() {
    AccessConfig r;
    r.connectionId.setBytes("123456789012");
    r.subscriberNumber.setBytes("0123456789");
    r.coUserNumber.setBytes("0001");
    r.password.setBytes("geheim");
    return r;
}

TEST(ConfigScrambler, EveryEighthKeyPositionLeavesTheTextAlone) {
    ConfigScrambler s;
    s.prepareKey(kPhrase);
    std::string text(24, 'x');
    s.apply(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        SCOPED_TRACE(i + 1);
        if ((i + 1) % 8 == 0)
            EXPECT_EQ(text[i], 'x');
        else
            EXPECT_NE(text[i], 'x');
    }
}

TEST(ConfigScrambler, AnEmptyKeyScramblesNothing) {
    ConfigScrambler s;
    s.prepareKey("");
    std::string text = "geheim";
    s.apply(text);
    EXPECT_EQ(text, "geheim");
}

// A file made outside this code, with the built-in phrase: the scrambling is pinned down.
TEST(AccessConfigFile, ReadsAndRewritesTheFixtureByteForByte) {
    const std::string bytes =
        testing::readTestFile(fs::path(DOMORA_SOURCE_DIR) / "tests/core/online/fixtures/ReZ.cfg");
    ASSERT_EQ(bytes.size(), 462u);
    AccessConfig r;
    ASSERT_EQ(decodeAccessConfig(bytes, kPhrase, r), ConfigLoad::Loaded);
    EXPECT_EQ(r.port, 2);
    EXPECT_EQ(r.baudRate, 1200);
    EXPECT_EQ(r.initCommand.bytes(), "at z|~~at x3");
    EXPECT_EQ(r.dialCommand.bytes(), "at dt");
    EXPECT_EQ(r.connectionId.bytes(), "123456789012");
    EXPECT_EQ(r.subscriberNumber.bytes(), "0123456789");
    EXPECT_EQ(r.coUserNumber.bytes(), "0001");
    EXPECT_EQ(r.password.bytes(), "geheim");
    EXPECT_EQ(r.startPage.bytes(), "*0#");
    EXPECT_EQ(r.autoLogon, 1);
    EXPECT_EQ(r.switches, 0x00F7);
    EXPECT_EQ(encodeAccessConfig(r, kPhrase), bytes);
}

TEST_F(AccessConfigSave, SavedSubscriberDataComesBackAndKeepsItsEighthCharacters) {
    const fs::path file = dir_ / "ReZ.cfg";
    ASSERT_EQ(saveAccessConfig(file, kPhrase, subscriberRecord()), "");
    const std::string bytes = testing::readTestFile(file);
    ASSERT_EQ(bytes.size(), 462u);
    EXPECT_EQ(bytes.substr(253, 12).find("123456789012"), std::string::npos);
    EXPECT_EQ(bytes[253 + 7], '8');
    EXPECT_EQ(bytes[294 + 7], '7');
    EXPECT_EQ(bytes.substr(335, 4), "0001"); // the co-user number is stored in clear
    EXPECT_EQ(bytes.find("geheim"), std::string::npos);

    AccessConfig back;
    back.port = 3;
    ASSERT_EQ(loadAccessConfig(file, kPhrase, back), ConfigLoad::Loaded);
    EXPECT_EQ(back.connectionId.bytes(), "123456789012");
    EXPECT_EQ(back.subscriberNumber.bytes(), "0123456789");
    EXPECT_EQ(back.password.bytes(), "geheim");
    EXPECT_EQ(back.port, 1);
    EXPECT_EQ(back.modemNumber, -1);
}

TEST_F(AccessConfigSave, WithoutAConnectionIdentifierTheOtherSecretsAreStoredInClear) {
    AccessConfig r = subscriberRecord();
    r.connectionId.setBytes("");
    const std::string bytes = encodeAccessConfig(r, kPhrase);
    EXPECT_EQ(bytes.substr(294, 10), "0123456789");
    EXPECT_EQ(bytes.substr(376, 6), "geheim");
}

TEST_F(AccessConfigSave, TheFileIsReadableByItsOwnerOnlyAndNoTemporaryIsLeft) {
    const fs::path file = dir_ / "ReZ.cfg";
    {
        std::ofstream old(file);
        old << "old";
    }
    fs::permissions(file, fs::perms::all);
    ASSERT_EQ(saveAccessConfig(file, kPhrase, AccessConfig{}), "");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator{}), 1);
}

TEST_F(AccessConfigSave, ASaveIntoAMissingDirectoryReportsTheFailure) {
    EXPECT_NE(saveAccessConfig(dir_.path() / "missing" / "ReZ.cfg", kPhrase, AccessConfig{}), "");
}

TEST_F(AccessConfigSave, AMissingFileGivesTheDefaults) {
    AccessConfig r = subscriberRecord();
    r.version = 7;
    EXPECT_EQ(loadAccessConfig(dir_ / "ReZ.cfg", kPhrase, r), ConfigLoad::Defaults);
    const AccessConfig defaults;
    EXPECT_EQ(r.version, 102);
    EXPECT_EQ(r.port, 1);
    EXPECT_EQ(r.baudRate, 2400);
    EXPECT_EQ(r.initCommand.bytes(), "at z");
    EXPECT_EQ(r.terminator.bytes(), "\r");
    EXPECT_EQ(r.dialCommand.bytes(), "at dp");
    EXPECT_EQ(r.phoneNumber.bytes(), "01910");
    EXPECT_EQ(r.hangupCommand.bytes(), "~~~+++~~~at h0");
    EXPECT_TRUE(r.connectionId.empty());
    EXPECT_TRUE(r.password.empty());
    EXPECT_EQ(r.autoLogon, 0);
    EXPECT_EQ(r.autoDial, 1);
    EXPECT_EQ(r.freeSubscriber, 0);
    EXPECT_EQ(r.switches, 0x00FF);
    EXPECT_EQ(r.modemNumber, -1);
    EXPECT_EQ(encodeAccessConfig(r, kPhrase), encodeAccessConfig(defaults, kPhrase));
}

TEST(AccessConfigFile, ShortOrOtherVersionFiles) {
    const std::string good = encodeAccessConfig(subscriberRecord(), kPhrase);
    std::string other = good;
    other[0] = 101;
    struct Case {
        const char* name;
        std::string bytes;
        ConfigLoad result;
        bool keepsRecord;
    };
    const Case cases[] = {
        {"empty", "", ConfigLoad::Defaults, false},
        {"one byte", good.substr(0, 1), ConfigLoad::Defaults, false},
        {"one byte short", good.substr(0, 461), ConfigLoad::Defaults, false},
        {"cut in a secret", good.substr(0, 300), ConfigLoad::Defaults, false},
        {"version 101", other, ConfigLoad::OtherVersion, true},
        {"version 101, nothing else", other.substr(0, 2), ConfigLoad::OtherVersion, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccessConfig r;
        r.version = 5;
        r.port = 4;
        r.password.setBytes("alt");
        EXPECT_EQ(decodeAccessConfig(c.bytes, kPhrase, r), c.result);
        EXPECT_EQ(r.version, 102);
        EXPECT_EQ(r.port, c.keepsRecord ? 4 : 1);
        EXPECT_EQ(r.password.bytes(), c.keepsRecord ? "alt" : "");
    }
}

TEST(AccessConfigFile, AnOverlongLengthByteIsCutToTheField) {
    std::string bytes = encodeAccessConfig(subscriberRecord(), kPhrase);
    bytes[375] = static_cast<char>(200); // password length
    AccessConfig r;
    ASSERT_EQ(decodeAccessConfig(bytes, kPhrase, r), ConfigLoad::Loaded);
    EXPECT_EQ(r.password.bytes().size(), 40u);
    EXPECT_EQ(r.startPage.bytes(), "");
}

} // namespace
} // namespace domora
