// The plan report of every section for the forty-year financing of six credits, as text and,
// where Qt is built, as PDF.

#include <memory>

#include <benchmark/benchmark.h>

#include "core/base/scripted_dialogue.h"
#include "core/report/plan_report.h"
#include "core/report/text_page_device.h"
#include "forty_year_financing.h"
#if DOMORA_BENCH_PDF
#include <QGuiApplication>

#include "gui/print/pdf_output.h"
#endif

namespace {

using namespace domora;

// A household, a house and the financing with the mortgages' fixed periods stretched, so that
// their schedules run to hundreds of lines.
std::unique_ptr<Workspace> reportWorkspace() {
    auto ws = std::make_unique<Workspace>();
    auto person = std::make_unique<PersonRecord>();
    person->buyer.salaryMonths = 1300;
    person->buyer.monthlySalary = 6000;
    ws->plan.lists[0].add(makeEntry("Familie", std::move(person)));
    auto property = std::make_unique<PropertyRecord>();
    property->goal = Goal::Buy;
    property->priceOrSiteCosts = 500000;
    property->livingArea = 140;
    property->rentedArea = 40;
    property->moveInDate = MonthDate::fromMonthYear(6, 1994);
    ws->plan.lists[1].add(makeEntry("Haus", std::move(property)));
    auto credits = std::make_unique<CreditList>(bench::fortyYearFinancing());
    credits->creditAt<MortgageCredit>(1)->fixedRateMonths = 300;
    credits->creditAt<MortgageCredit>(2)->fixedRateMonths = 240;
    ws->plan.lists[2].add(makeEntry("Sechs Kredite", std::move(credits)));
    for (std::size_t a = 0; a < kAreaCount; ++a)
        ws->plan.selections[a].pick(ws->plan.lists[a].at(0));
    return ws;
}

void BM_ReportAllSectionsToText(benchmark::State& state) {
    const std::unique_ptr<Workspace> ws = reportWorkspace();
    ScriptedDialogue dialogue;
    std::size_t pages = 0, bytes = 0, lines = 0;
    for (auto _ : state) {
        TextPageDevice device;
        runPlanReport(ws->printer, &device, *ws, ReportSections::all(), dialogue);
        const std::string text = device.text();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    TextPageDevice device;
    runPlanReport(ws->printer, &device, *ws, ReportSections::all(), dialogue);
    pages = device.pages().size();
    for (const auto& page : device.pages())
        for (const std::string& row : page)
            lines += row.size() > 19 && row[14] == '/' && row[12] != ' ';
    state.counters["pages"] = double(pages);
    state.counters["bytes"] = double(bytes);
    state.counters["scheduleLines"] = double(lines);
}
BENCHMARK(BM_ReportAllSectionsToText)->Unit(benchmark::kMillisecond);

#if DOMORA_BENCH_PDF
void BM_ReportAllSectionsToPdf(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "domora_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::unique_ptr<Workspace> ws = reportWorkspace();
    ScriptedDialogue dialogue;
    qsizetype size = 0;
    for (auto _ : state) {
        const std::optional<QByteArray> pdf = gui::printToPdf([&](PageDevice& device) {
            return runPlanReport(ws->printer, &device, *ws, ReportSections::all(), dialogue);
        });
        size = pdf ? pdf->size() : 0;
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_ReportAllSectionsToPdf)->Unit(benchmark::kMillisecond);
#endif

} // namespace
