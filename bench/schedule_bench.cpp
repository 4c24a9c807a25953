// CalculateSchedules for a full financing: six credits of all four kinds running 40 years, and
// the schedule command's JSON of it.

#include <memory>
#include <sstream>
#include <streambuf>

#include <benchmark/benchmark.h>

#include "cli/schedule_command.h"
#include "core/base/scripted_dialogue.h"
#include "core/credit/schedule_set.h"
#include "forty_year_financing.h"

namespace {

using namespace domora;
using domora::bench::fortyYearFinancing;

void BM_CalculateSchedulesSixCreditsFortyYears(benchmark::State& state) {
    const CreditList credits = fortyYearFinancing();
    auto set = std::make_unique<ScheduleSet>();
    ScriptedDialogue dialogue;
    for (auto _ : state) {
        CalculateSchedules(credits, *set, dialogue);
        benchmark::DoNotOptimize(set->sum().totalPayment);
    }
    state.counters["months"] = set->FinancingMonths();
    state.counters["shortest"] = [&] {
        int shortest = kMaxDurationMonths;
        for (const CreditSchedule& c : set->schedules())
            shortest = std::min(shortest, int(c.durationMonths));
        return shortest;
    }();
}
BENCHMARK(BM_CalculateSchedulesSixCreditsFortyYears)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// Standard output as /dev/null takes it: the bytes counted, not kept.
class CountingBuffer final : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += std::size_t(n);
        return n;
    }
    int_type overflow(int_type c) override {
        ++bytes;
        return traits_type::not_eof(c);
    }
};

// `domora-cli schedule` of a plan with that financing, in process: the schedules computed and
// written as JSON to a standard output that discards them.
void BM_ScheduleCommandJson(benchmark::State& state) {
    std::array<EntryList, kAreaCount> lists;
    lists[areaIndex(DataArea::Financing)].add(
        makeEntry("Sechs Kredite", std::make_unique<CreditList>(fortyYearFinancing())));
    const cli::ScheduleRequest request;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream err;
        CountingBuffer sink;
        std::ostream out(&sink);
        cli::Io io{in, out, err};
        if (cli::printSchedules(lists, request, io) != cli::kExitOk)
            state.SkipWithError("schedule failed");
        bytes = sink.bytes;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ScheduleCommandJson)->Unit(benchmark::kMicrosecond);

} // namespace
