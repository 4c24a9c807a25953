// `plan dump` and `plan create`: the JSON of a plan file and back to the same bytes.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "cli/plan_command.h"
#include "core/plan/plan_codec.h"
#include "core/plan/plan_samples.h"
#include "core/temp_dir.h"

namespace domora::cli {
namespace {

using domora::testing::randomPlan;
using domora::testing::readTestFile;
using domora::testing::TempDir;
using domora::testing::writeTestFile;

using RunResult = testing::CliRun;

RunResult run(const Args& args) {
    return testing::runCli(runPlan, args);
}

// These fixtures belong to the tests of the plan core, so the command is held to the same recorded
// files.
std::string fixture(const std::string& name) {
    return std::string(DOMORA_SOURCE_DIR) + "/tests/core/plan/fixtures/" + name;
}

// Dump, then create from the dump: the bytes of the file that create writes.
std::string dumpAndCreate(const TempDir& dir, const std::string& file) {
    // The checks here are EXPECT, not ASSERT, because a gtest ASSERT can only be used in a
    // function that returns void. After a failure the helper therefore runs on and returns what it
    // finds.
    const RunResult dumped = run({"dump", file});
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    // The helper uses the names plan.json and out.dmr in the caller's directory, so an input file
    // placed there needs another name, such as in.dmr below.
    writeTestFile(dir / "plan.json", dumped.out);
    const RunResult created =
        run({"create", (dir / "plan.json").string(), (dir / "out.dmr").string()});
    EXPECT_EQ(created.status, 0) << created.err;
    EXPECT_EQ(created.out, "");
    return readTestFile(dir / "out.dmr");
}

TEST(PlanCommand, FixturesRoundTripToTheSameBytes) {
    for (const char* name : {"empty.dmr", "sample.dmr"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        // The fixture itself is the reference, so a field that the JSON dropped or rounded would
        // show up as a difference in the bytes.
        EXPECT_EQ(dumpAndCreate(dir, fixture(name)), readTestFile(fixture(name)));
    }
}

TEST(PlanCommand, GeneratedPlansRoundTripToTheSameBytes) {
    // Fifteen plans, seeds 100 to 114. The trace names the seed, so that a failing plan can be
    // generated again by itself.
    for (std::uint32_t seed = 100; seed < 115; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempDir dir;
        // The reference bytes come straight from the encoder, without passing through JSON.
        const std::string bytes = encodePlan(randomPlan(seed, true)).bytes;
        writeTestFile(dir / "in.dmr", bytes);
        EXPECT_EQ(dumpAndCreate(dir, (dir / "in.dmr").string()), bytes);
    }
}

TEST(PlanCommand, DumpShowsTheRecordsByFieldName) {
    const RunResult r = run({"dump", fixture("sample.dmr")});
    ASSERT_EQ(r.status, 0) << r.err;
    // ordered_json is needed for the check of the first key below. Plain nlohmann::json sorts its
    // keys and would put "financing" before "person" whatever the command wrote.
    const auto j = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(j.size(), 3u);
    EXPECT_EQ(j.begin().key(), "person");
    const auto& person = j["person"]["entries"][0];
    EXPECT_EQ(person["name"], "Familie Müller");
    EXPECT_EQ(person["record"]["coBuyer"]["firstName"], "Käthe");
    EXPECT_EQ(person["record"]["expenses"].size(), 7u);
    // Objects of ordered_json compare as sequences, so this also fixes the order of the keys:
    // total, count, amount.
    EXPECT_EQ(person["record"]["expenses"][4],
              (nlohmann::ordered_json{{"total", 3000}, {"count", 1}, {"amount", 3000}}));
    EXPECT_EQ(j["property"]["entries"][0]["record"]["upkeep"].size(), 8u);
    // The key is left out for a record in the present form; the test of the older record below
    // shows it as true.
    EXPECT_FALSE(j["property"]["entries"][0]["record"].contains("legacy"));
    const auto& financing = j["financing"];
    EXPECT_EQ(financing["limit"], 10);
    EXPECT_EQ(financing["delta"], 5);
    const auto& slots = financing["entries"][0]["record"]["slots"];
    // This has to be an ASSERT: indexing a const JSON array past its end is undefined, and the
    // checks below go as far as slot 4.
    ASSERT_EQ(slots.size(), 6u);
    // An empty slot is still written, with kind 0 and a null credit, so the other slots keep their
    // positions in the array.
    EXPECT_EQ(slots[0], (nlohmann::ordered_json{{"kind", 0}, {"credit", nullptr}}));
    EXPECT_EQ(slots[1]["kind"], 1);
    EXPECT_EQ(slots[1]["credit"]["fixedMonthlyRate"], 1700);
    EXPECT_EQ(slots[1]["credit"]["monthlyRates"].size(), 480u);
    EXPECT_EQ(slots[2]["credit"]["tariff"], "Classic");
    EXPECT_EQ(slots[4]["credit"]["termYears"], 25);
}

TEST(PlanCommand, OlderRecordIsMarkedAndCreatedInThePresentForm) {
    TempDir dir;
    const RunResult r = run({"dump", fixture("legacy.dmr")});
    ASSERT_EQ(r.status, 0);
    // Conversion is reported on standard error while the status stays 0, so standard output
    // remains pure JSON.
    EXPECT_NE(r.err.find("converted"), std::string::npos);
    const auto j = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(j["property"]["entries"][0]["record"]["legacy"], true);
    // An older record does not come back to its own bytes. The reference is a second fixture that
    // holds the same plan in the present form.
    EXPECT_EQ(dumpAndCreate(dir, fixture("legacy.dmr")), readTestFile(fixture("legacy_saved.dmr")));
}

TEST(PlanCommand, MissingKeysTakeTheRecordDefaults) {
    TempDir dir;
    // Three degrees of omission: the person entry has no record at all, the property record has
    // one field, and the second credit slot has a kind but no credit.
    writeTestFile(dir / "p.json", R"({"person": {"entries": [{"name": "Haushalt"}]},
        "property": {"entries": [{"name": "Haus", "record": {"totalCosts": 5}}]},
        "financing": {"entries": [{"name": "F", "record": {"slots": [{}, {"kind": 1}, {}, {}, {}, {}]}}]}})");
    ASSERT_EQ(run({"create", (dir / "p.json").string(), (dir / "p.dmr").string()}).status, 0);

    // The three lists are indexed in the order of the JSON areas: 0 for person, 1 for property, 2
    // for financing.
    PlanLists expected;
    auto person = std::make_unique<PersonRecord>();
    // The JSON gives the name only on the entry, yet the record's own entryName is expected to
    // hold it too. The same goes for the property below.
    person->entryName.setText("Haushalt");
    expected[0].add(makeEntry("Haushalt", std::move(person)));
    auto property = std::make_unique<PropertyRecord>();
    property->entryName.setText("Haus");
    property->totalCosts = 5;
    expected[1].add(makeEntry("Haus", std::move(property)));
    auto credits = std::make_unique<CreditList>();
    // put counts slots from 1: the second element of the JSON array, index 1, is slot 2 here. Kind
    // 1 without a credit gives a mortgage with its default values.
    credits->put(2, std::make_unique<MortgageCredit>());
    expected[2].add(makeEntry("F", std::move(credits)));
    EXPECT_EQ(readTestFile(dir / "p.dmr"), encodePlan(expected).bytes);

    // Areas may be missing as well. An empty object gives the same bytes as the fixture of the
    // empty plan.
    writeTestFile(dir / "empty.json", "{}");
    ASSERT_EQ(run({"create", (dir / "empty.json").string(), (dir / "e.dmr").string()}).status, 0);
    EXPECT_EQ(readTestFile(dir / "e.dmr"), readTestFile(fixture("empty.dmr")));
}

// The message is matched as a substring, so a case may give just the end of the path, such as
// "entryName: is longer than 255 characters".
struct BadCase {
    const char* name;
    std::string json;
    const char* message; // a part of standard error
};

// gtest finds this function by argument-dependent lookup when it describes a parameter. Without
// it, the raw bytes of the struct would be printed.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class PlanCreateRefuses : public ::testing::TestWithParam<BadCase> {};

// A refusal has three parts: status 2, a message that names the place in the JSON, and no output
// file left behind.
TEST_P(PlanCreateRefuses, WithExitTwoAndNoFile) {
    TempDir dir;
    writeTestFile(dir / "p.json", GetParam().json);
    const RunResult r = run({"create", (dir / "p.json").string(), (dir / "p.dmr").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "p.dmr"));
}

// The macro relies on adjacent string literals being joined, so the argument must begin and end
// with a literal. That still allows a std::string in the middle, as in TextTooLong: the opening
// text joins the first literal and the closing text joins the last one.
#define ONE_PERSON(record) R"({"person": {"entries": [{"name": "P", "record": )" record "}]}}"
#define ONE_CREDIT_LIST(record)                                                                    \
    R"({"financing": {"entries": [{"name": "F", "record": )" record "}]}}"

// Several cases sit one step past a limit: 2147483648 for a 32-bit number, 256 for a byte, 256
// characters for a text of at most 255, kind 4. When changing a limit, move its case along with
// it, since the messages quote the ranges too.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanCreateRefuses,
    ::testing::Values(
        BadCase{"NotJson", "{", "not valid JSON"},
        BadCase{"NotAnObject", "[]", "plan: expected an object"},
        BadCase{"UnknownArea", R"({"persons": {}})", "plan: unknown key \"persons\""},
        BadCase{"TextForANumber", ONE_PERSON(R"({"cashNow": "1000"})"),
                "person.entries[0].record.cashNow: expected an integer"},
        BadCase{"FractionForANumber", ONE_PERSON(R"({"cashNow": 1.5})"), "expected an integer"},
        BadCase{"NumberBeyond32Bits", ONE_PERSON(R"({"cashNow": 2147483648})"),
                "cashNow: expected an integer from -2147483648 to 2147483647"},
        BadCase{"FlagBeyondAByte", ONE_PERSON(R"({"coBuyerIncomePending": 256})"),
                "coBuyerIncomePending: expected an integer from 0 to 255"},
        BadCase{"NumberForAText", ONE_PERSON(R"({"buyer": {"surname": 7}})"),
                "record.buyer.surname: expected a string"},
        BadCase{"TextOutsideWindows1252", ONE_PERSON(R"({"entryName": "Ж"})"),
                "entryName: has characters outside Windows-1252"},
        BadCase{"TextTooLong", ONE_PERSON(R"({"entryName": ")" + std::string(256, 'x') + R"("})"),
                "entryName: is longer than 255 characters"},
        BadCase{"BuyerNotAnObject", ONE_PERSON(R"({"buyer": []})"), "buyer: expected an object"},
        BadCase{"ExpenseRowsCount", ONE_PERSON(R"({"expenses": [{}, {}]})"),
                "expenses: expected an array of 7 objects"},
        BadCase{"UnknownRecordKey", ONE_PERSON(R"({"surName": "x"})"),
                "record: unknown key \"surName\""},
        BadCase{"LegacyOnlyForProperties", ONE_PERSON(R"({"legacy": true})"),
                "unknown key \"legacy\""},
        BadCase{"LegacyNotABoolean", R"({"property": {"entries": [{"record": {"legacy": 1}}]}})",
                "\"legacy\" must be true or false"},
        BadCase{"EntryNameTooLong",
                R"({"person": {"entries": [{"name": ")" + std::string(300, 'n') + R"("}]}})",
                "person.entries[0].name: is longer than 255 characters"},
        BadCase{"LimitBeyond16Bits", R"({"person": {"limit": 40000}})",
                "person.limit: expected an integer from -32768 to 32767"},
        BadCase{"EntriesNotAnArray", R"({"property": {"entries": {}}})",
                "property.entries: expected an array"},
        BadCase{"FiveSlots", ONE_CREDIT_LIST(R"({"slots": [{}, {}, {}, {}, {}]})"),
                "slots: expected an array of 6 objects"},
        BadCase{"KindFour", ONE_CREDIT_LIST(R"({"slots": [{"kind": 4}, {}, {}, {}, {}, {}]})"),
                "slots[0].kind: expected 0 (empty)"},
        BadCase{"CreditInAnEmptySlot",
                ONE_CREDIT_LIST(R"({"slots": [{"credit": {}}, {}, {}, {}, {}, {}]})"),
                "slots[0].credit: an empty slot (kind 0) holds no credit"},
        BadCase{
            "MonthListLength",
            ONE_CREDIT_LIST(
                R"({"slots": [{}, {"kind": 1, "credit": {"monthlyRates": [800]}}, {}, {}, {}, {}]})"),
            "slots[1].credit.monthlyRates: expected an array of 480 integers"},
        BadCase{"UnknownCreditKey",
                ONE_CREDIT_LIST(
                    R"({"slots": [{"kind": 3, "credit": {"termMonths": 5}}, {}, {}, {}, {}, {}]})"),
                "slots[0].credit: unknown key \"termMonths\""},
        BadCase{"NestedAHundredThousandDeep", std::string(100000, '[') + std::string(100000, ']'),
                "[0][0][0][0][0][0][0][0][0]: nested deeper than a plan can be"},
        BadCase{
            "NestedDeepInsideAText", ONE_PERSON(R"({"buyer": {"surname": [[[[[[[]]]]]]]}})"),
            "person.entries[0].record.buyer.surname[0][0][0]: nested deeper than a plan can be"},
        BadCase{"DuplicateArea", R"({"person": {}, "person": {}})", "person: given twice"},
        BadCase{"DuplicateKeyInARecord", ONE_PERSON(R"({"cashNow": 1, "cashNow": 2})"),
                "person.entries[0].record.cashNow: given twice"},
        BadCase{"NulInAName", R"({"person": {"entries": [{"name": "a\u0000b"}]}})",
                "person.entries[0].name: holds a control character"},
        BadCase{"EscapeInAText", ONE_PERSON(R"({"buyer": {"city": "K\u001b[2J"}})"),
                "record.buyer.city: holds a control character"},
        BadCase{"DeleteInAText", ONE_PERSON(R"({"entryName": "a\u007f"})"),
                "entryName: holds a control character"},
        BadCase{"MoreEntriesThanAListHolds",
                [] {
                    // One element here and 32767 from the loop make 32768, one more than the list
                    // may hold.
                    std::string j = R"({"person": {"entries": [{})";
                    for (int i = 0; i < 32767; ++i)
                        j += ",{}";
                    return j + "]}}";
                }(),
                "person.entries: more than 32767 elements"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlanCommand, ByteOrderMarkIsSkipped) {
    TempDir dir;
    // The three bytes are the UTF-8 byte order mark. The brace may follow directly because it is
    // not a hexadecimal digit; a letter from a to f would be taken into the last escape.
    writeTestFile(dir / "p.json", "\xEF\xBB\xBF{}");
    const RunResult r = run({"create", (dir / "p.json").string(), (dir / "p.dmr").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readTestFile(dir / "p.dmr"), readTestFile(fixture("empty.dmr")));
}

// A plan that the program's reader would refuse as too large is not written: 22,000
// households take about 70 MB.
TEST(PlanCommand, PlanLargerThanTheReaderTakesIsNotWritten) {
    TempDir dir;
    // One entry here and 21999 from the loop make 22000, below the limit of 32767 entries. The
    // JSON itself is only about 66 KB, so neither of those limits is met and the size of the
    // encoded plan decides.
    std::string json = R"({"person": {"entries": [{})";
    for (int i = 1; i < 22000; ++i)
        json += ",{}";
    writeTestFile(dir / "p.json", json + "]}}");
    const RunResult r = run({"create", (dir / "p.json").string(), (dir / "p.dmr").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("more than the 67108864 that a plan file may hold"), std::string::npos)
        << r.err;
    // The size has to be known before the output is put in place, or else the file must be removed
    // again; either way none may remain.
    EXPECT_FALSE(std::filesystem::exists(dir / "p.dmr"));
}

TEST(PlanCommand, JsonLargerThanAPlanFileIsRefusedUnread) {
    TempDir dir;
    // The comma operator first writes the one-byte file and then yields its path, because
    // resize_file needs an existing file. The new size is 67108865 bytes, one more than 64 MiB.
    // The content is not valid JSON either, so the message about the size shows that this check
    // comes before parsing.
    std::filesystem::resize_file((writeTestFile(dir / "p.json", "{"), dir / "p.json"),
                                 (std::uintmax_t{64} << 20) + 1); // sparse: no disk used
    const RunResult r = run({"create", (dir / "p.json").string(), (dir / "p.dmr").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("is larger than 64 MiB"), std::string::npos) << r.err;
}

TEST(PlanCommand, DamagedFileIsDumpedAsFarAsItWasReadAndFails) {
    TempDir dir;
    const std::string whole = readTestFile(fixture("sample.dmr"));
    // Cutting three bytes from the end damages the last area, financing, and leaves the two before
    // it whole.
    writeTestFile(dir / "cut.dmr", whole.substr(0, whole.size() - 3));
    const RunResult r = run({"dump", (dir / "cut.dmr").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("damaged"), std::string::npos);
    // Standard output must still be a complete JSON document although the status is 2.
    const auto j = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(j["person"]["entries"].size(), 1u);
    EXPECT_EQ(j["property"]["entries"].size(), 2u);
    // The financing entry that was cut is left out altogether, not shown in part.
    EXPECT_TRUE(j["financing"]["entries"].empty());
}

struct UsageCase {
    const char* name;
    Args args;
    const char* message;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class PlanUsage : public ::testing::TestWithParam<UsageCase> {};

// Wrong arguments and a missing input file end alike: status 2, a message on standard error and
// nothing on standard output, so a script that reads the output never gets a usage text as data.
TEST_P(PlanUsage, ExitsWithTwo) {
    const RunResult r = run(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// Only the first case checks the start of the usage text; the others need just "usage:", so its
// wording can grow without touching them.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanUsage,
    ::testing::Values(UsageCase{"NoSubcommand", {}, "usage: domora-cli plan dump"},
                      UsageCase{"UnknownSubcommand", {"show", "x"}, "usage:"},
                      UsageCase{"DumpWithoutFile", {"dump"}, "usage:"},
                      UsageCase{"CreateWithoutOutput", {"create", "x.json"}, "usage:"},
                      UsageCase{
                          "DumpOfAMissingFile", {"dump", "/nonexistent/1.dmr"}, "does not exist"},
                      UsageCase{"CreateFromAMissingFile",
                                {"create", "/nonexistent/p.json", "o.dmr"},
                                "does not exist"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace domora::cli
