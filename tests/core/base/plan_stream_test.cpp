#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "core/base/plan_stream.h"

using namespace domora;

namespace {

// Stand-ins for the records and entries of a plan file: a fixed block, and a named entry
// that holds one block object (or none).
struct Block {
    std::array<char, 10> bytes{};
    bool operator==(const Block&) const = default;
};

struct Named {
    std::string name;
    std::optional<Block> record;
    bool operator==(const Named&) const = default;
};

StreamRegistry<Block> blockRegistry() {
    StreamRegistry<Block> r;
    r.add(StreamType::PersonRecord, [](PlanStreamReader& in) -> std::optional<Block> {
        Block b;
        in.copyTo(b.bytes.data(), b.bytes.size());
        return b;
    });
    return r;
}

struct Registries {
    StreamRegistry<Block> blocks = blockRegistry();
    StreamRegistry<Named> entries;
    int entryReads = 0;

    Registries() {
        entries.add(StreamType::PlanEntry, [this](PlanStreamReader& in) -> std::optional<Named> {
            ++entryReads;
            Named e;
            e.name = std::string(in.bytes(in.u8()));
            e.record = readObject(in, blocks);
            return e;
        });
    }
};

void writeNamed(PlanStreamWriter& out, const Named& e) {
    out.typeId(StreamType::PlanEntry);
    out.u8(static_cast<std::uint8_t>(e.name.size()));
    out.bytes(e.name);
    if (e.record) {
        out.typeId(StreamType::PersonRecord);
        out.bytes(std::string_view(e.record->bytes.data(), e.record->bytes.size()));
    } else {
        out.none();
    }
}

std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (const char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        if (!s.empty())
            s += ' ';
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

std::string bytesOf(std::initializer_list<int> values) {
    std::string s;
    for (const int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

TEST(PlanStream, ThreeEmptyListsAreTheSmallestPlanFile) {
    PlanStreamWriter out;
    const ObjectList<Named> empty;
    for (int area = 0; area < 3; ++area)
        writeObjectList(out, empty, writeNamed);
    EXPECT_EQ(hex(out.data()), "32 00 00 00 05 00 05 00 32 00 00 00 05 00 05 00 "
                               "32 00 00 00 05 00 05 00");

    Registries r;
    PlanStreamReader in(out.data());
    for (int area = 0; area < 3; ++area) {
        const auto list = readObjectList(in, r.entries);
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->items.empty());
        EXPECT_EQ(list->limit, 5);
        EXPECT_EQ(list->delta, 5);
    }
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(PlanStream, ListRoundTripWithNestedObjectsAndNone) {
    ObjectList<Named> list;
    for (int i = 0; i < 7; ++i) {
        Named e{"Eintrag " + std::to_string(i), std::nullopt};
        if (i % 2 == 0) {
            e.record.emplace();
            e.record->bytes.fill(static_cast<char>('a' + i));
        }
        list.add(e);
    }
    EXPECT_EQ(list.limit, 10); // grown by 5 when the sixth came

    PlanStreamWriter out;
    writeObjectList(out, list, writeNamed);
    ASSERT_FALSE(out.failed());
    EXPECT_EQ(hex(out.data().substr(0, 8)), "32 00 07 00 0a 00 05 00");

    Registries r;
    PlanStreamReader in(out.data());
    const auto back = readObjectList(in, r.entries);
    ASSERT_TRUE(back);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(back->items, list.items);
    EXPECT_EQ(back->limit, 10);
}

TEST(PlanStream, OldListIdIsReadAndLimitAndDeltaKept) {
    // id 1600, count 1, limit 12, delta 3, one entry "ab" with no record
    const std::string bytes =
        bytesOf({0x40, 0x06, 1, 0, 12, 0, 3, 0, 0xA4, 0x06, 2, 'a', 'b', 0, 0});
    Registries r;
    PlanStreamReader in(bytes);
    const auto list = readObjectList(in, r.entries);
    ASSERT_TRUE(list);
    EXPECT_FALSE(in.failed());
    ASSERT_EQ(list->items.size(), 1u);
    EXPECT_EQ(list->items[0], (Named{"ab", std::nullopt}));
    EXPECT_EQ(list->limit, 12);
    EXPECT_EQ(list->delta, 3);

    PlanStreamWriter out; // written back as id 50 with its capacity and the step 5
    writeObjectList(out, *list, writeNamed);
    EXPECT_EQ(hex(out.data().substr(0, 8)), "32 00 01 00 0c 00 05 00");
}

TEST(PlanStream, NoneIsNoObjectAndNoError) {
    Registries r;
    const std::string bytes = bytesOf({0, 0, 0x32, 0, 0, 0, 5, 0, 5, 0});
    PlanStreamReader in(bytes);
    EXPECT_FALSE(readObjectList(in, r.entries));
    EXPECT_FALSE(in.failed());
    EXPECT_TRUE(readObjectList(in, r.entries));
}

struct BadCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class PlanStreamBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(PlanStreamBad, IsAnErrorThatSticks) {
    Registries r;
    const std::string bytes = GetParam().bytes;
    PlanStreamReader in(bytes);
    EXPECT_FALSE(readObjectList(in, r.entries));
    EXPECT_TRUE(in.failed());
    EXPECT_LE(in.position(), bytes.size());
    EXPECT_FALSE(readObjectList(in, r.entries)); // later objects are not read
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanStreamBad,
    ::testing::Values(
        BadCase{"EmptyFile", ""}, BadCase{"HalfAnId", bytesOf({0x32})},
        BadCase{"NotAList", bytesOf({0x33, 0, 0, 0, 5, 0, 5, 0})},
        BadCase{"ShortListHeader", bytesOf({0x32, 0, 1, 0, 5})},
        BadCase{"NegativeCount", bytesOf({0x32, 0, 0xFF, 0xFF, 5, 0, 5, 0})},
        BadCase{"UnknownEntryId", bytesOf({0x32, 0, 1, 0, 5, 0, 5, 0, 0xD2, 0x04, 0, 0})},
        BadCase{"RecordIdWhereEntryBelongs", bytesOf({0x32, 0, 1, 0, 5, 0, 5, 0, 0x4A, 0x06})},
        BadCase{"FewerEntriesThanCount", bytesOf({0x32, 0, 2, 0, 5, 0, 5, 0, 0xA4, 0x06, 0, 0, 0})},
        BadCase{"NameLongerThanFile", bytesOf({0x32, 0, 1, 0, 5, 0, 5, 0, 0xA4, 0x06, 200, 'a'})},
        BadCase{"TruncatedRecord",
                bytesOf({0x32, 0, 1, 0, 5, 0, 5, 0, 0xA4, 0x06, 0, 0x4A, 0x06, 1, 2, 3})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlanStream, HugeCountInShortFileReadsNothing) {
    Registries r;
    // count 32767 with room for two entries at most
    const std::string bytes =
        bytesOf({0x32, 0, 0xFF, 0x7F, 5, 0, 5, 0, 0xA4, 0x06, 0, 0, 0xA4, 0x06});
    PlanStreamReader in(bytes);
    EXPECT_FALSE(readObjectList(in, r.entries));
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(r.entryReads, 0);
    EXPECT_EQ(in.position(), 8u);
}

TEST(PlanStream, DeepNestingStopsWithError) {
    // A registry in which a list may hold lists: a hostile file nests them without end.
    struct Tree {
        std::vector<Tree> children;
    };
    StreamRegistry<Tree> trees;
    trees.add(StreamType::ObjectList, [&trees](PlanStreamReader& in) -> std::optional<Tree> {
        auto list = readObjectListBody(in, trees);
        if (!list)
            return std::nullopt;
        return Tree{std::move(list->items)};
    });
    std::string bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += bytesOf({0x32, 0, 1, 0, 5, 0, 5, 0});
    PlanStreamReader in(bytes);
    EXPECT_FALSE(readObject(in, trees));
    EXPECT_TRUE(in.failed());
    EXPECT_LE(in.position(), static_cast<std::size_t>(8 * (kMaxStreamDepth + 1)));

    const std::string two = bytesOf({0x32, 0, 1, 0, 5, 0, 5, 0, 0x32, 0, 0, 0, 5, 0, 5, 0});
    PlanStreamReader shallow(two);
    const auto tree = readObject(shallow, trees);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->children.size(), 1u);
}

TEST(PlanStream, RegistriesAreSeparateValues) {
    StreamRegistry<Block> blocks = blockRegistry();
    StreamRegistry<Block> other;
    const std::string bytes = bytesOf({0x4A, 0x06, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    PlanStreamReader a(bytes);
    EXPECT_TRUE(readObject(a, blocks));
    PlanStreamReader b(bytes);
    EXPECT_FALSE(readObject(b, other));
    EXPECT_TRUE(b.failed());

    // A later reader of the same id replaces the earlier one.
    blocks.add(StreamType::PersonRecord, [](PlanStreamReader& in) -> std::optional<Block> {
        in.bytes(10);
        return Block{};
    });
    PlanStreamReader c(bytes);
    EXPECT_EQ(readObject(c, blocks), Block{});
}

TEST(PlanStream, BodyReaderThatGivesNothingIsAnError) {
    StreamRegistry<Block> refusing;
    refusing.add(StreamType::PersonRecord,
                 [](PlanStreamReader&) -> std::optional<Block> { return std::nullopt; });
    const std::string bytes = bytesOf({0x4A, 0x06});
    PlanStreamReader in(bytes);
    EXPECT_FALSE(readObject(in, refusing));
    EXPECT_TRUE(in.failed());
}

TEST(ByteInput, LittleEndianAndBounded) {
    const std::string bytes = bytesOf({0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xAA});
    ByteInput in(bytes);
    EXPECT_EQ(in.u16(), 0x1234);
    EXPECT_EQ(in.i16(), -2);
    EXPECT_EQ(in.u32(), 0x12345678u);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.u16(), 0); // one byte left: zero and error
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(in.u8(), 0); // the error stays
}

TEST(ByteOutput, LittleEndian) {
    ByteOutput out;
    out.u16(0x1234);
    out.i16(-2);
    out.i32(-1);
    out.u8(7);
    EXPECT_EQ(hex(out.data()), "34 12 fe ff ff ff ff ff 07");
}

} // namespace
