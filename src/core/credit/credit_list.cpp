#include "core/credit/credit_list.h"

#include <optional>

#include "core/base/amount.h"

namespace domora {

namespace {

CreditSlot copyOf(const CreditSlot& slot) {
    return std::visit(
        [](const auto& held) -> CreditSlot {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::monostate>)
                return std::monostate{};
            else
                return std::make_unique<typename Held::element_type>(*held);
        },
        slot);
}

template <Credit T> std::optional<CreditSlot> readCredit(PlanStreamReader& in) {
    auto credit = std::make_unique<T>();
    credit->readBody(in);
    return CreditSlot(std::move(credit));
}

const StreamRegistry<CreditSlot>& creditRegistry() {
    static const StreamRegistry<CreditSlot> registry =
        StreamRegistry<CreditSlot>()
            .add(StreamType::MortgageCredit, readCredit<MortgageCredit>)
            .add(StreamType::BuildingSavingsCredit, readCredit<BuildingSavingsCredit>)
            .add(StreamType::LifeInsuranceCredit, readCredit<LifeInsuranceCredit>);
    return registry;
}

} // namespace

CreditList::CreditList(const CreditList& other) : total(other.total) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i] = copyOf(other.slots_[i]);
}

CreditList& CreditList::operator=(const CreditList& other) {
    if (this != &other) {
        CreditList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CreditKind CreditList::kind(int slot) const {
    return valid(slot) ? static_cast<CreditKind>(slots_[index(slot)].index()) : CreditKind::Empty;
}

bool CreditList::remove(int slot) {
    if (!valid(slot))
        return false;
    slots_[index(slot)] = std::monostate{};
    return true;
}

std::int32_t CreditList::financedAmountAt(int slot) const {
    if (!valid(slot))
        return 0;
    return std::visit(
        [](const auto& held) -> std::int32_t {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
                return 0;
            else
                return held->financedAmount;
        },
        slots_[index(slot)]);
}

std::int32_t CreditList::financedSum() const {
    std::int64_t sum = 0;
    for (int slot = 1; slot <= kSlotCount; ++slot)
        sum += counted(financedAmountAt(slot));
    return saturatedInt32(sum);
}

void CreditList::writeBody(PlanStreamWriter& out) const {
    out.i32(total);
    for (const CreditSlot& slot : slots_) {
        out.u8(static_cast<std::uint8_t>(slot.index()));
        out.u32(0); // the reference carries nothing
    }
    for (const CreditSlot& slot : slots_) {
        std::visit(
            [&out](const auto& held) {
                using Held = std::decay_t<decltype(held)>;
                if constexpr (!std::is_same_v<Held, std::monostate>) {
                    out.typeId(creditStreamType<typename Held::element_type>());
                    held->writeBody(out);
                }
            },
            slot);
    }
}

void CreditList::readBody(PlanStreamReader& in) {
    total = in.i32();
    std::array<std::uint8_t, kSlotCount> kinds{};
    for (std::uint8_t& k : kinds) {
        k = in.u8();
        in.u32();
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i] = std::monostate{};
        if (kinds[i] == 0 || in.failed())
            continue;
        if (std::optional<CreditSlot> credit = readObject(in, creditRegistry()))
            slots_[i] = std::move(*credit);
    }
}

} // namespace domora
