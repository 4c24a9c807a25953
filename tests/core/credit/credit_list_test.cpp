#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/plan_stream.h"
#include "core/credit/credit_list.h"

using namespace domora;

namespace {

std::unique_ptr<MortgageCredit> mortgage(std::int32_t financed) {
    auto m = std::make_unique<MortgageCredit>();
    m->financedAmount = financed;
    return m;
}

std::string bodyOf(const CreditList& list) {
    PlanStreamWriter out;
    list.writeBody(out);
    return out.data();
}

CreditList readList(const std::string& body, bool* failed = nullptr) {
    PlanStreamReader in(body);
    CreditList list;
    list.readBody(in);
    if (failed)
        *failed = in.failed();
    return list;
}

// Slot 2 a mortgage, slot 5 a life insurance.
CreditList twoCredits() {
    CreditList list;
    list.put(2, mortgage(150000));
    auto l = std::make_unique<LifeInsuranceCredit>();
    l->financedAmount = 50000;
    l->termYears = 25;
    list.put(5, std::move(l));
    list.recomputeTotal();
    return list;
}

} // namespace

TEST(CreditList, NewListIsEmpty) {
    const CreditList list;
    EXPECT_EQ(list.total, 0);
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ(list.kind(slot), CreditKind::Empty);
    EXPECT_EQ(list.financedSum(), 0);
}

TEST(CreditList, SlotsHoldTheKindOfTheirCredit) {
    CreditList list;
    EXPECT_TRUE(list.put(1, mortgage(1)));
    EXPECT_TRUE(list.put(3, std::make_unique<BuildingSavingsCredit>()));
    EXPECT_EQ(list.kind(1), CreditKind::Mortgage);
    EXPECT_EQ(list.kind(3), CreditKind::BuildingSavings);
    EXPECT_NE(list.creditAt<MortgageCredit>(1), nullptr);
    EXPECT_EQ(list.creditAt<LifeInsuranceCredit>(1), nullptr);

    // Another kind replaces the credit (the old one is disposed of).
    EXPECT_TRUE(list.put(1, std::make_unique<LifeInsuranceCredit>()));
    EXPECT_EQ(list.kind(1), CreditKind::LifeInsurance);
    EXPECT_EQ(list.creditAt<MortgageCredit>(1), nullptr);

    EXPECT_TRUE(list.remove(3));
    EXPECT_EQ(list.kind(3), CreditKind::Empty);
    EXPECT_TRUE(list.put(4, std::unique_ptr<MortgageCredit>()));
    EXPECT_EQ(list.kind(4), CreditKind::Empty);
}

TEST(CreditList, SlotsOutsideOneToSixAreRefused) {
    CreditList list;
    EXPECT_FALSE(list.put(0, mortgage(1)));
    EXPECT_FALSE(list.put(7, mortgage(1)));
    EXPECT_FALSE(list.remove(7));
    EXPECT_EQ(list.kind(0), CreditKind::Empty);
    EXPECT_EQ(list.kind(7), CreditKind::Empty);
    EXPECT_EQ(list.creditAt<MortgageCredit>(-1), nullptr);
}

TEST(CreditList, TotalIsTheSumOfTheFinancedAmounts) {
    CreditList list = twoCredits();
    EXPECT_EQ(list.total, 200000);
    auto b = std::make_unique<BuildingSavingsCredit>();
    b->financedAmount = -1; // not given counts 0
    list.put(6, std::move(b));
    list.put(1, mortgage(25000));
    EXPECT_EQ(list.total, 200000); // until recomputed
    list.recomputeTotal();
    EXPECT_EQ(list.total, 225000);
}

TEST(CreditList, CopyOwnsCopiesOfTheCredits) {
    const CreditList original = twoCredits();
    CreditList copy = original;
    copy.creditAt<MortgageCredit>(2)->financedAmount = 1;
    copy.remove(5);
    EXPECT_EQ(original.creditAt<MortgageCredit>(2)->financedAmount, 150000);
    EXPECT_EQ(original.kind(5), CreditKind::LifeInsurance);
    EXPECT_EQ(copy.total, 200000);

    copy = original; // assignment replaces (and disposes of) the copy's credits
    EXPECT_EQ(bodyOf(copy), bodyOf(original));
    copy = copy;
    EXPECT_EQ(copy.kind(2), CreditKind::Mortgage);
}

TEST(CreditList, WritesTheHeadThenTheCreditsInSlotOrder) {
    const std::string body = bodyOf(twoCredits());
    ASSERT_EQ(body.size(), 34u + 2 + 3945 + 2 + 56);
    ByteInput in(body);
    EXPECT_EQ(in.i32(), 200000);
    const std::uint8_t kinds[] = {0, 1, 0, 0, 3, 0};
    for (const std::uint8_t kind : kinds) {
        EXPECT_EQ(in.u8(), kind);
        EXPECT_EQ(in.u32(), 0u); // references carry nothing
    }
    EXPECT_EQ(in.u16(), 1631);
    EXPECT_EQ(in.i32(), 150000);
    in.bytes(3945 - 4);
    EXPECT_EQ(in.u16(), 1633);
    EXPECT_EQ(in.i32(), 50000);
}

TEST(CreditList, ReadsWhatItWrote) {
    bool failed = true;
    const CreditList list = readList(bodyOf(twoCredits()), &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(list.total, 200000);
    const CreditKind kinds[] = {CreditKind::Empty, CreditKind::Mortgage,      CreditKind::Empty,
                                CreditKind::Empty, CreditKind::LifeInsurance, CreditKind::Empty};
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ(list.kind(slot), kinds[slot - 1]) << "slot " << slot;
    EXPECT_EQ(list.creditAt<MortgageCredit>(2)->financedAmount, 150000);
    EXPECT_EQ(list.creditAt<LifeInsuranceCredit>(5)->termYears, 25);
    EXPECT_EQ(bodyOf(list), bodyOf(twoCredits()));
}

TEST(CreditList, ReferenceBytesAreIgnoredWhenRead) {
    std::string body = bodyOf(twoCredits());
    for (int n = 0; n < 6; ++n)
        body.replace(5 + 5 * n, 4, "\x12\x34\x56\x78");
    bool failed = true;
    const CreditList list = readList(body, &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(bodyOf(list), bodyOf(twoCredits()));
}

TEST(CreditList, TheObjectDecidesTheKind) {
    std::string body = bodyOf(twoCredits());
    body[4 + 5] = 2; // slot 2 claims a building-society loan; the object is a mortgage
    const CreditList list = readList(body);
    EXPECT_EQ(list.kind(2), CreditKind::Mortgage);
}

TEST(CreditList, NoObjectLeavesTheSlotEmpty) {
    PlanStreamWriter out;
    out.i32(0);
    for (int n = 1; n <= 6; ++n) {
        out.u8(n == 1 ? 1 : 0);
        out.u32(0);
    }
    out.none();
    bool failed = true;
    const CreditList list = readList(out.data(), &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(list.kind(1), CreditKind::Empty);
}

TEST(CreditList, UnknownTypeOrShortDataIsAnError) {
    std::string unknown = bodyOf(twoCredits());
    unknown[34] = 0x00; // 1631 -> 1536
    bool failed = false;
    CreditList list = readList(unknown, &failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(list.kind(2), CreditKind::Empty);
    EXPECT_EQ(list.kind(5), CreditKind::Empty);

    const std::string whole = bodyOf(twoCredits());
    list = readList(whole.substr(0, whole.size() - 1), &failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(list.kind(2), CreditKind::Mortgage); // read completely
    EXPECT_EQ(list.kind(5), CreditKind::Empty);    // cut short: dropped
}
