// JsonWriter writes what nlohmann::json's dump() and dump(2) write for the same values.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/json_writer.h"

namespace domora::cli {
namespace {

using nlohmann::ordered_json;

// Each case holds the same values twice: as calls on a JsonWriter and as the nlohmann value whose
// dump is the reference. ordered_json keeps keys in insertion order, so the calls in write must
// name members in the same order as expected.
struct WriterCase {
    const char* name;
    std::function<void(JsonWriter&)> write;
    ordered_json expected;
};

std::string written(const WriterCase& c, int indent) {
    std::ostringstream out;
    {
        // The inner block ends the writer's life before the stream is read. Nothing here flushes
        // explicitly, so text still in the writer's buffer has to reach the stream by the time it
        // is destroyed.
        JsonWriter w(out, indent);
        c.write(w);
    }
    return out.str();
}

class JsonWriterLikeDump : public ::testing::TestWithParam<WriterCase> {};

TEST_P(JsonWriterLikeDump, CompactAndIndented) {
    const WriterCase& c = GetParam();
    // An indent of -1 is nlohmann's own default and means compact output. The write function runs
    // once for each form, so it must not keep state between calls.
    EXPECT_EQ(written(c, -1), c.expected.dump());
    EXPECT_EQ(written(c, 2), c.expected.dump(2));
}

// An empty list gives only the begin and end calls, which is how the top-level empty array is
// made.
void numbers(JsonWriter& w, const std::vector<double>& values) {
    w.beginArray();
    for (const double v : values)
        w.value(v);
    w.endArray();
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The order matters. 0.0 and -0.0 stand next to each other in both orders because they compare
// equal yet are written differently ("0.0" and "-0.0"), so a check for repeats by == would give
// the wrong text. 5e-324 and 1.7976931348623157e308 are the smallest positive and the largest
// finite double.
const std::vector<double> kDoubles = {0.1,
                                      1e-5,
                                      0.0001,
                                      1e21,
                                      1e15,
                                      1e16,
                                      123456789012345678.0,
                                      -0.0,
                                      0.0,
                                      5e-324,
                                      1.7976931348623157e308,
                                      100.0,
                                      100.0,
                                      -2.5,
                                      750.0,
                                      750.0,
                                      1.0 / 3,
                                      1.0 / 3,
                                      0.0,
                                      -0.0,
                                      1234.5678};

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonWriterLikeDump,
    ::testing::Values(
        // Exponent forms, ".0" on whole numbers, signed zero, the extremes; a repeated value
        // after another must not reuse the other's text.
        WriterCase{"Doubles", [](JsonWriter& w) { numbers(w, kDoubles); },
                   ordered_json(kDoubles)},
        WriterCase{"NotANumberIsNull",
                   [](JsonWriter& w) {
                       // HUGE_VAL is infinity here. JSON has no form for it or for NaN, and dump
                       // writes null for both; the 1.5 shows that the array goes on normally
                       // afterwards.
                       numbers(w, {kNaN, HUGE_VAL, 1.5});
                   },
                   ordered_json{nullptr, nullptr, 1.5}},
        WriterCase{"Integers",
                   [](JsonWriter& w) {
                       w.beginArray();
                       // No single 64-bit type holds both this value and the next, so signed and
                       // unsigned numbers need separate handling.
                       w.value(std::numeric_limits<std::int64_t>::min());
                       w.value(std::numeric_limits<std::uint64_t>::max());
                       // An 8-bit value must come out as the number 255, not as a character.
                       w.value(std::uint8_t{255});
                       w.value(-1);
                       w.value(0);
                       w.value(true);
                       w.value(false);
                       w.endArray();
                   },
                   ordered_json{std::numeric_limits<std::int64_t>::min(),
                                std::numeric_limits<std::uint64_t>::max(), std::uint8_t{255}, -1, 0,
                                true, false}},
        WriterCase{"StringsEscapedAsDumpEscapes",
                   [](JsonWriter& w) {
                       w.beginObject();
                       w.member("quote \" and \\ back", "a\"b\\c");
                       w.member("controls", std::string("\x01\b\t\n\f\r\x1f\x7f", 8));
                       // The explicit length 3 keeps the NUL and the y; as a plain C string the
                       // text would end after the x.
                       w.member("nul", std::string("x\0y", 3));
                       w.member("umlauts", "Grüße ÄÖÜ €");
                       w.member("", "");
                       w.endObject();
                   },
                   ordered_json{{"quote \" and \\ back", "a\"b\\c"},
                                {"controls", std::string("\x01\b\t\n\f\r\x1f\x7f", 8)},
                                {"nul", std::string("x\0y", 3)},
                                {"umlauts", "Grüße ÄÖÜ €"},
                                {"", ""}}},
        WriterCase{"NestedAndEmptyContainers",
                   [](JsonWriter& w) {
                       w.beginObject();
                       w.key("empty object");
                       // dump(2) writes an empty container as {} or [] without a line break
                       // inside, so the writer can break the line only once a first element comes.
                       w.beginObject();
                       w.endObject();
                       w.key("empty array");
                       w.beginArray();
                       w.endArray();
                       w.key("rows");
                       w.beginArray();
                       w.beginArray();
                       w.value(1);
                       w.value(2);
                       w.endArray();
                       w.beginArray();
                       w.endArray();
                       w.beginObject();
                       w.member("a", 1.5);
                       w.key("b");
                       w.beginObject();
                       w.member("c", "d");
                       w.endObject();
                       w.endObject();
                       w.endArray();
                       w.endObject();
                   },
                   ordered_json::parse(R"({"empty object": {}, "empty array": [],
                       "rows": [[1, 2], [], {"a": 1.5, "b": {"c": "d"}}]})")},
        WriterCase{"TopLevelEmptyArray", [](JsonWriter& w) { numbers(w, {}); },
                   ordered_json::array()}),
    [](const auto& info) { return std::string(info.param.name); });

// Output larger than the writer's buffer arrives whole and in order.
TEST(JsonWriter, LargeOutputArrivesWhole) {
    ordered_json expected = ordered_json::array();
    std::ostringstream out;
    {
        JsonWriter w(out, 2);
        w.beginArray();
        for (int i = 0; i < 40000; ++i) {
            // Multiples of 0.25 are exact in binary, from 0.0 to 9999.75. Indented, an element
            // takes about seven bytes or more, over 270,000 in all.
            w.value(i * 0.25);
            expected.push_back(i * 0.25);
        }
        w.endArray();
    }
    EXPECT_EQ(out.str(), expected.dump(2));
}

} // namespace
} // namespace domora::cli
