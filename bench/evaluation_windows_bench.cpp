// The liquidity, tax advantages and comparison windows for a forty-year financing: opening
// (the schedules and the tax basis computed, the window made) and painting into an image, as
// the command does; then scrolling and picking with the repaint that follows.

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <memory>

#include <benchmark/benchmark.h>

#include "core/base/scripted_dialogue.h"
#include "forty_year_financing.h"
#include "forty_year_household.h"
#include "gui/evaluations/evaluation_windows.h"

namespace {

using namespace domora;
using namespace domora::gui;

// Widgets need an application; the benchmarks run without a display.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "domora_bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
}

// A plan with the household, the house, and the forty-year financing twice (to compare).
std::unique_ptr<Workspace> benchWorkspace() {
    auto ws = std::make_unique<Workspace>();
    FinancingPlan& plan = ws->plan;
    plan.list(DataArea::Person)
        .add(makeEntry("Familie Berger",
                       std::make_unique<PersonRecord>(bench::fortyYearHousehold())));
    plan.list(DataArea::Property)
        .add(makeEntry("Haus", std::make_unique<PropertyRecord>(bench::fortyYearHouse())));
    for (const char* name : {"Sechs Kredite", "Sechs Kredite B"})
        plan.list(DataArea::Financing)
            .add(makeEntry(name, std::make_unique<CreditList>(bench::fortyYearFinancing())));
    for (DataArea area : {DataArea::Person, DataArea::Property, DataArea::Financing})
        plan.selection(area).pick(plan.list(area).last());
    return ws;
}

struct Bench {
    std::unique_ptr<Workspace> workspace = benchWorkspace();
    ScriptedDialogue dialogue;
    QImage image;

    Bench() { ensureApplication(); }
    EvaluationWindow* open(Command command) {
        return openEvaluationWindow(command, *workspace, dialogue, nullptr);
    }
    void paint(QWidget* window) {
        if (image.size() != window->size())
            image = QImage(window->size(), QImage::Format_RGB32);
        window->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
};

void openAndPaint(benchmark::State& state, Command command) {
    Bench b;
    for (auto _ : state) {
        std::unique_ptr<EvaluationWindow> window(b.open(command));
        b.paint(window.get());
    }
}

void BM_LiquidityWindowOpen(benchmark::State& state) {
    openAndPaint(state, Command::Liquidity);
}
BENCHMARK(BM_LiquidityWindowOpen)->Unit(benchmark::kMillisecond);

void BM_TaxWindowOpen(benchmark::State& state) {
    openAndPaint(state, Command::TaxAdvantages);
}
BENCHMARK(BM_TaxWindowOpen)->Unit(benchmark::kMillisecond);

void BM_ComparisonWindowOpen(benchmark::State& state) {
    openAndPaint(state, Command::CompareFinancings);
}
BENCHMARK(BM_ComparisonWindowOpen)->Unit(benchmark::kMillisecond);

// A page further and the repaint, at the far ends of the scroll ranges.
void scrollAndPaint(benchmark::State& state, Command command) {
    Bench b;
    std::unique_ptr<EvaluationWindow> window(b.open(command));
    auto* bar = window->findChild<QScrollBar*>();
    int step = 0;
    for (auto _ : state) {
        bar->setValue(step++ % 2 ? bar->minimum() : bar->maximum());
        b.paint(window.get());
    }
}

void BM_LiquidityWindowScroll(benchmark::State& state) {
    scrollAndPaint(state, Command::Liquidity);
}
BENCHMARK(BM_LiquidityWindowScroll)->Unit(benchmark::kMillisecond);

void BM_TaxWindowScroll(benchmark::State& state) {
    scrollAndPaint(state, Command::TaxAdvantages);
}
BENCHMARK(BM_TaxWindowScroll)->Unit(benchmark::kMillisecond);

void BM_ComparisonPick(benchmark::State& state) {
    Bench b;
    std::unique_ptr<EvaluationWindow> window(b.open(Command::CompareFinancings));
    auto* comparison = static_cast<ComparisonWindow*>(window.get());
    for (auto _ : state) {
        comparison->pick(QStringLiteral("Sechs Kredite"));
        b.paint(window.get());
    }
}
BENCHMARK(BM_ComparisonPick)->Unit(benchmark::kMillisecond);

} // namespace
