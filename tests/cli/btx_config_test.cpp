/*
 * Tests how the btx command writes and shows its configuration file, by running it inside the test
 * process with given arguments and input. Most tests write a record as JSON, then read it back
 * through the show command, so both directions are checked together. Permissions and links are
 * examined on the file itself. Each test gets its own fixture and with it its own directory, so no
 * record carries over from one test to the next.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_run.h"
#include "cli/btx_command.h"
#include "core/temp_dir.h"
#include "zentel/secret_memory.h"

namespace domora::cli {
namespace {

namespace fs = std::filesystem;

using testing::CliRun;

CliRun btx(const Args& args, const std::string& input = "") {
    return testing::runCli(runBtx, args, input);
}

class BtxConfig : public ::testing::Test {
protected:
    // Only the path is made here. The file does not exist until a test writes it, which the tests
    // for defaults and for refused arguments rely on.
    void SetUp() override { file_ = (dir_ / "ReZ.cfg").string(); }
    nlohmann::json show(bool reveal) {
        Args args{"config", "show", file_};
        if (reveal)
            args.push_back("--reveal");
        const CliRun r = btx(args);
        // EXPECT and not ASSERT, since a fatal assertion can only return from a void function.
        // After a failure the parse below still runs and throws if the output is not JSON.
        EXPECT_EQ(r.status, kExitOk) << r.err;
        return nlohmann::json::parse(r.out);
    }
    testing::TempDir dir_;
    std::string file_;
};

TEST_F(BtxConfig, AMissingFileShowsTheDefaultsInTheDocumentedOrder) {
    const CliRun r = btx({"config", "show", file_});
    EXPECT_EQ(r.status, kExitOk);
    // The notice about defaults goes to the error stream, so the output stays pure JSON and can be
    // parsed.
    EXPECT_NE(r.err.find("defaults"), std::string::npos);
    // ordered_json keeps the keys as they stand in the text. The plain json type sorts them by
    // name, and the order could not be checked.
    const auto j = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items())
        keys.push_back(k);
    const std::vector<std::string> expected = {
        "version",          "port",           "baudRate",   "initCommand",   "terminator",
        "dialCommand",      "phoneNumber",    "dialSuffix", "hangupCommand", "connectionId",
        "subscriberNumber", "coUserNumber",   "password",   "startPage",     "autoLogon",
        "autoDial",         "freeSubscriber", "switches"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(j["terminator"], "\r");
    EXPECT_EQ(j["hangupCommand"], "~~~+++~~~at h0");
    EXPECT_EQ(j["switches"], 255);
}

TEST_F(BtxConfig, WrittenSecretsAreMaskedUnlessRevealedAndSurviveAMaskedRewrite) {
    const std::string input = R"({"connectionId": "123456789012", "subscriberNumber": "0123456789",
        "coUserNumber": "0001", "password": "geheim", "startPage": "*Übersicht#",
        "autoLogon": true, "port": 2})";
    ASSERT_EQ(btx({"config", "write", file_}, input).status, kExitOk);
    // Masked with all, the mode must be exactly 0600: reading and writing for the owner and
    // nothing for anyone else.
    EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    nlohmann::json masked = show(false);
    // The mask does not give away the length: the identifier of twelve digits and the password of
    // six letters both show as eight asterisks.
    EXPECT_EQ(masked["connectionId"], "********");
    EXPECT_EQ(masked["password"], "********");
    EXPECT_EQ(masked["coUserNumber"], "0001");
    EXPECT_EQ(masked["startPage"], "*Übersicht#");
    // Written as true but shown as the number 1; the JSON library does not treat true and 1 as
    // equal, so this also checks the type.
    EXPECT_EQ(masked["autoLogon"], 1);
    EXPECT_EQ(masked["port"], 2);

    // The masked record goes back in with one field changed. The asterisks in it must stand for
    // the stored values and not replace them, which the revealed record below proves.
    masked["phoneNumber"] = "0190";
    ASSERT_EQ(btx({"config", "write", file_}, masked.dump()).status, kExitOk);
    const nlohmann::json revealed = show(true);
    EXPECT_EQ(revealed["connectionId"], "123456789012");
    EXPECT_EQ(revealed["subscriberNumber"], "0123456789");
    EXPECT_EQ(revealed["password"], "geheim");
    EXPECT_EQ(revealed["phoneNumber"], "0190");
}

TEST_F(BtxConfig, BadInputIsRefusedAndLeavesTheFileAlone) {
    // A good record comes first, so that the last check can tell a file left alone from one that
    // was emptied or overwritten.
    ASSERT_EQ(btx({"config", "write", file_}, R"({"password": "alt"})").status, kExitOk);
    // The message is a part of the expected error text. Several inputs break just one rule: 41
    // characters are one more than the limit of 40, and of the two characters in the start page
    // the euro sign exists in Windows-1252 while U+0100 does not. The 70000 spaces are valid JSON
    // padding, so only the limit of 65536 bytes can refuse that record.
    const struct {
        const char* name;
        std::string input;
        const char* message;
    } cases[] = {
        {"not JSON", "{", "not valid JSON"},
        {"not an object", "[1]", "JSON object"},
        {"unknown key", R"({"passwort": "x"})", "unknown key"},
        {"port 5", R"({"port": 5})", "\"port\""},
        {"baud 9600", R"({"baudRate": 9600})", "\"baudRate\""},
        {"baud 2000", R"({"baudRate": 2000})", "1200 or 2400"},
        {"other version", R"({"version": 101})", "\"version\""},
        {"flag 2", R"({"autoDial": 2})", "\"autoDial\""},
        {"text as number", R"({"password": 1234})", "must be a text"},
        {"41 characters", R"({"password": ")" + std::string(41, 'x') + "\"}", "40 characters"},
        {"outside Windows-1252", R"({"startPage": "\u20ac\u0100"})", "Windows-1252"},
        {"NUL in a secret", R"({"password": "ab\u0000cd"})",
         "\"password\" holds the control character 0x00"},
        {"escape in the phone number", R"({"phoneNumber": "0190\u001b[2J"})",
         "\"phoneNumber\" holds the control character 0x1B"},
        {"CR in a modem command", R"({"initCommand": "at z\r"})", "0x0D"},
        {"initiator outside the start page", R"({"coUserNumber": "\u0013"})", "0x13"},
        {"delete in the start page", R"({"startPage": "\u0013velta\u007f"})", "0x7F"},
        {"key given twice", R"({"password": "a", "password": "b"})", "password: given twice"},
        {"nested value", R"({"password": ["x"]})",
         "password: nested deeper than a configuration can be"},
        {"larger than a record can be", R"({"password": "x")" + std::string(70000, ' ') + "}",
         "larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        // Names the case in each failure message, as all cases share the same lines.
        SCOPED_TRACE(c.name);
        const CliRun r = btx({"config", "write", file_}, c.input);
        EXPECT_EQ(r.status, kExitUsage);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(show(true)["password"], "alt");
}

// The start page is a request (initiator, name, CR or terminator) and the terminator ends each
// modem command: those control characters are theirs.
TEST_F(BtxConfig, TheStartPageAndTheTerminatorKeepTheirControlCharacters) {
    const CliRun r =
        btx({"config", "write", file_}, R"({"startPage": "\u0013velta\r", "terminator": "\r\n"})");
    ASSERT_EQ(r.status, kExitOk) << r.err;
    const nlohmann::json j = show(false);
    // The escape ends after 13 because v is not a hexadecimal digit. The same 0x13 is refused in
    // coUserNumber, and a carriage return in initCommand, so the rule depends on the field.
    EXPECT_EQ(j["startPage"], "\x13velta\r");
    EXPECT_EQ(j["terminator"], "\r\n");
}

// The file that a symbolic link at REZ.CFG points to keeps its mode and bytes; the link is
// replaced by the private file.
TEST_F(BtxConfig, WritingThroughALinkLeavesTheLinkedFileAlone) {
    const fs::path linked = dir_ / "elsewhere";
    testing::writeTestFile(linked, "public");
    // Mode 0644 differs from the 0600 of a private file, so a change of mode made through the link
    // would show.
    fs::permissions(linked, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    fs::create_symlink(linked, file_);
    ASSERT_EQ(btx({"config", "write", file_}, R"({"password": "geheim"})").status, kExitOk);
    // is_symlink looks at the path itself, while status follows links. Only after this check does
    // the mode below surely belong to the new file and not to the linked one.
    EXPECT_FALSE(fs::is_symlink(file_));
    EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(linked).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    EXPECT_EQ(testing::readTestFile(linked), "public");
}

TEST_F(BtxConfig, ABtxCommandKeepsItsMemoryOutOfCoreDumps) {
    // The output is of no interest; the command runs in this process, so its effect on the process
    // can be asked for afterwards.
    btx({"config", "show", file_});
    EXPECT_TRUE(zentel::secretsKeptOutOfCoreDumps());
}

TEST_F(BtxConfig, TheRecordIsNeverTakenFromArguments) {
    // The record stands as an extra argument and the input is empty; it must be refused as wrong
    // usage, not taken as a record.
    EXPECT_EQ(btx({"config", "write", file_, R"({"password": "x"})"}).status, kExitUsage);
    EXPECT_EQ(btx({"config", "show"}).status, kExitUsage);
    EXPECT_EQ(btx({"config", "show", file_, "--everything"}).status, kExitUsage);
    // None of the refused calls may have created the file, not even an empty one.
    EXPECT_FALSE(fs::exists(file_));
}

} // namespace
} // namespace domora::cli
