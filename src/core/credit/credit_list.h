#pragma once
// A financing: six slots, each empty or holding one credit that the list owns.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <variant>

#include "core/base/plan_stream.h"
#include "core/base/stream_type.h"
#include "core/credit/building_savings_credit.h"
#include "core/credit/credit_kind.h"
#include "core/credit/life_insurance_credit.h"
#include "core/credit/mortgage_credit.h"

namespace domora {

// The alternative's index is the slot's CreditKind, so a kind always has its credit.
using CreditSlot =
    std::variant<std::monostate, std::unique_ptr<MortgageCredit>,
                 std::unique_ptr<BuildingSavingsCredit>, std::unique_ptr<LifeInsuranceCredit>>;

template <class T>
concept Credit = std::is_same_v<T, MortgageCredit> || std::is_same_v<T, BuildingSavingsCredit> ||
    std::is_same_v<T, LifeInsuranceCredit>;

template <Credit T> constexpr StreamType creditStreamType() {
    if constexpr (std::is_same_v<T, MortgageCredit>)
        return StreamType::MortgageCredit;
    else if constexpr (std::is_same_v<T, BuildingSavingsCredit>)
        return StreamType::BuildingSavingsCredit;
    else
        return StreamType::LifeInsuranceCredit;
}

class CreditList {
public:
    static constexpr int kSlotCount = 6;
    // total and the six kinds with their (meaningless) references.
    static constexpr std::size_t kHeadSize = 34;

    // Sum of the credits' financedAmount in DM, as last recomputed.
    std::int32_t total = 0;

    CreditList() = default;
    // Copies carry copies of the credits: a dialog edits one and puts it in place on OK.
    CreditList(const CreditList& other);
    CreditList& operator=(const CreditList& other);
    CreditList(CreditList&&) noexcept = default;
    CreditList& operator=(CreditList&&) noexcept = default;
    ~CreditList() = default;

    // Slots are numbered 1 to 6; outside that range a slot reads as empty.
    CreditKind kind(int slot) const;

    template <Credit T> T* creditAt(int slot) {
        auto* held = valid(slot) ? std::get_if<std::unique_ptr<T>>(&slots_[index(slot)]) : nullptr;
        return held ? held->get() : nullptr;
    }
    template <Credit T> const T* creditAt(int slot) const {
        return const_cast<CreditList*>(this)->creditAt<T>(slot);
    }

    // Takes ownership; a credit of another kind in the slot is disposed of. A null credit
    // empties the slot. False (and the credit disposed of) for a slot outside 1 to 6.
    template <Credit T> bool put(int slot, std::unique_ptr<T> credit) {
        if (!valid(slot))
            return false;
        if (credit)
            slots_[index(slot)] = std::move(credit);
        else
            slots_[index(slot)] = std::monostate{};
        return true;
    }
    // Disposes of the slot's credit; false for a slot outside 1 to 6.
    bool remove(int slot);

    // The financedAmount of the credit in the slot, 0 for an empty slot.
    std::int32_t financedAmountAt(int slot) const;
    // The sum over the six slots.
    std::int32_t financedSum() const;
    void recomputeTotal() { total = financedSum(); }

    // The 34-byte head, then each credit as a stream object (16-bit type id, body) in slot
    // order.
    void writeBody(PlanStreamWriter& out) const;
    // A slot whose kind byte is not 0 reads one stream object: a credit of any of the three
    // types lands in the slot (its type decides the kind), the id 0 leaves the slot empty,
    // any other id is a stream error. A credit cut short by the end of the data is dropped,
    // and so are the slots after a stream error.
    void readBody(PlanStreamReader& in);

private:
    static bool valid(int slot) { return slot >= 1 && slot <= kSlotCount; }
    static std::size_t index(int slot) { return static_cast<std::size_t>(slot - 1); }

    std::array<CreditSlot, kSlotCount> slots_;
};

} // namespace domora
