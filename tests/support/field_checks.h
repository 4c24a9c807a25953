#pragma once
// A table of named field values and what they must be: each mismatch names its field.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace domora::testing_support {

struct Expect {
    const char* name;
    std::int32_t actual;
    std::int32_t expected;
};

inline void checkAll(std::initializer_list<Expect> cases) {
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

} // namespace domora::testing_support
