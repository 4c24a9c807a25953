/*
 * Builds plans in memory for tests, either one fixed plan with known values or a plan drawn from a
 * seed. Both come back as PlanLists, where list 0 takes persons, list 1 properties and list 2
 * financings. For a random plan, randomPlan sets up one RandomRecords object and draws the list
 * sizes, names and records from it. These draws share a single engine, so one added, dropped or
 * moved draw changes what is generated after it.
 */
#pragma once
// Plans for tests: a small plan with one entry of each kind, and plans of random records.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <type_traits>

#include "core/credit/credit_list.h"
#include "core/plan/plan_codec.h"
#include "core/plan/plan_entry.h"

namespace domora::testing {

// Each credit is set up before put, because the move leaves the local pointer empty.
// recomputeTotal comes last, once both slots are taken.
inline std::unique_ptr<CreditList> sampleFinancing() {
    auto list = std::make_unique<CreditList>();
    auto m = std::make_unique<MortgageCredit>();
    m->financedAmount = 150000;
    m->payoutAmount = 150000;
    m->fixedMonthlyRate = 1234;
    m->monthlyRates[479] = 925;
    list->put(2, std::move(m));
    auto l = std::make_unique<LifeInsuranceCredit>();
    l->financedAmount = 50000;
    l->termYears = 25;
    list->put(5, std::move(l));
    list->recomputeTotal();
    return list;
}

// One household, one property, one financing (slots 2 and 5), with umlauts in the names.
inline PlanLists samplePlan() {
    PlanLists lists;
    auto person = std::make_unique<PersonRecord>();
    person->entryName.setText("Familie Müller");
    person->buyer.surname.setText("Müller");
    person->buyer.monthlySalary = 5200;
    person->cashNow = 80000;
    lists[0].add(makeEntry("Familie Müller", std::move(person)));
    auto property = std::make_unique<PropertyRecord>();
    property->entryName.setText("Haus am See");
    property->city.setText("Überlingen");
    property->totalCosts = 450000;
    property->modernisationCosts = 12000;
    lists[1].add(makeEntry("Haus am See", std::move(property)));
    lists[2].add(makeEntry("Variante 1", sampleFinancing()));
    return lists;
}

// Random bytes everywhere, then what a writer makes of them: zeros beyond each string's
// length and a reserved field of 0.
class RandomRecords {
public:
    // Printable texts hold no control characters, as the program's edit fields give them.
    explicit RandomRecords(std::uint32_t seed, bool printableTexts = false)
        : random_(seed), printable_(printableTexts) {}

    // Overwrites the whole object, strings and padding included, with the low byte of one draw per
    // byte. Strings and reserved fields therefore have to be set after this call. Types that are
    // not trivially copyable do not compile.
    template <class T> void fill(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        auto* bytes = reinterpret_cast<unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = static_cast<unsigned char>(random_());
    }
    template <std::size_t N> void text(FixedString<N>& s) {
        // The length runs from 0 to N inclusive, so empty and completely full strings can both
        // turn up.
        std::string raw(static_cast<std::size_t>(random_() % (N + 1)), '\0');
        for (char& c : raw) {
            c = static_cast<char>(random_());
            // Moves control characters up by 0x40, for example 0x05 to 0x45 ('E') and 0x7F to
            // 0xBF. Bytes from 0x80 up stay as drawn.
            if (printable_ && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F))
                c = static_cast<char>(c + 0x40);
        }
        s.setBytes(raw);
    }
    void person(PersonData& p) {
        fill(p);
        text(p.surname);
        text(p.firstName);
        text(p.street);
        text(p.city);
        text(p.phone);
        p.reserved = 0;
    }
    std::unique_ptr<PersonRecord> person() {
        auto r = std::make_unique<PersonRecord>();
        // This covers the two nested persons as well; the calls below draw them again, with proper
        // strings and a zero reserved field.
        fill(*r);
        text(r->entryName);
        person(r->buyer);
        person(r->coBuyer);
        return r;
    }
    std::unique_ptr<PropertyRecord> property() {
        auto r = std::make_unique<PropertyRecord>();
        fill(*r);
        text(r->entryName);
        text(r->street);
        text(r->city);
        return r;
    }
    template <class C> std::unique_ptr<C> credit() {
        auto c = std::make_unique<C>();
        // The credits are not byte images: fill them field by field through their body.
        std::string body(C::kBodySize, '\0');
        for (char& b : body)
            b = static_cast<char>(random_());
        ByteInput in(body);
        c->readBody(in);
        // readBody has just taken random bytes for these texts too, so they are replaced by
        // strings of a drawn length.
        if constexpr (std::is_same_v<C, BuildingSavingsCredit>) {
            text(c->buildingSociety);
            text(c->contractNumber);
            text(c->tariff);
        }
        return c;
    }
    std::unique_ptr<CreditList> financing() {
        auto list = std::make_unique<CreditList>();
        for (int slot = 1; slot <= CreditList::kSlotCount; ++slot) {
            // A draw of 0 leaves the slot empty, so about one slot in four has no credit.
            switch (random_() % 4) {
            case 1:
                list->put(slot, credit<MortgageCredit>());
                break;
            case 2:
                list->put(slot, credit<BuildingSavingsCredit>());
                break;
            case 3:
                list->put(slot, credit<LifeInsuranceCredit>());
                break;
            default:
                break;
            }
        }
        // Drawn independently of the credits, so the total need not match what recomputeTotal
        // would give.
        list->total = static_cast<std::int32_t>(random_());
        return list;
    }
    std::string name() {
        FixedString<255> s;
        text(s);
        return s.text();
    }
    // Yields 0 to n - 1. n must be positive, as 0 would divide by zero.
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

private:
    std::mt19937 random_;
    bool printable_;
};

inline PlanLists randomPlan(std::uint32_t seed, bool printableTexts = false) {
    RandomRecords r(seed, printableTexts);
    PlanLists lists;
    for (int area = 0; area < 3; ++area) {
        lists[static_cast<std::size_t>(area)] = EntryList(5 + r.below(20), 5);
        // 0 to 6 entries, so an area may stay empty.
        const int count = r.below(7);
        for (int i = 0; i < count; ++i) {
            EntryList& list = lists[static_cast<std::size_t>(area)];
            if (area == 0)
                list.add(makeEntry(r.name(), r.person()));
            else if (area == 1)
                list.add(makeEntry(r.name(), r.property()));
            else
                list.add(makeEntry(r.name(), r.financing()));
        }
    }
    return lists;
}

} // namespace domora::testing
