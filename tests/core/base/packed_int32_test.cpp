#include <gtest/gtest.h>

#include <algorithm>

#include "core/base/byte_stream.h"
#include "core/base/packed_int32.h"

using namespace domora;

TEST(PackedInt32, HoldsEveryValueAsLittleEndianBytes) {
    for (const std::int32_t v : {0, 1, -1, 1300, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(v);
        const PackedInt32 p = v;
        EXPECT_EQ(p, v);
        ByteOutput out;
        out.i32(v);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.bytes), 4), out.data());
    }
}

// The reason it exists: a field at an odd offset can be passed by reference.
TEST(PackedInt32, WorksAtAnOddAddress) {
#pragma pack(push, 1)
    struct Odd {
        char pad;
        PackedInt32 value;
    };
#pragma pack(pop)
    Odd odd{};
    odd.value = 7600;
    EXPECT_EQ(std::min<std::int32_t>(odd.value, 5700), 5700);
    const PackedInt32& ref = odd.value;
    EXPECT_EQ(ref, 7600);
}
