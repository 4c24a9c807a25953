// Opening the credit course and the annual-costs overview on a forty-year financing of six
// credits, and repainting them after a scroll step or a marker move: the core's figures and
// the painter functions, into an image of the window's size.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include <benchmark/benchmark.h>

#include "core/base/scripted_dialogue.h"
#include "core/evaluations/evaluation_start.h"
#include "core/views/annual_costs.h"
#include "core/views/course_view.h"
#include "forty_year_financing.h"
#include "gui/views/annual_costs_painter.h"
#include "gui/views/sheet_painter.h"

namespace {

using namespace domora;
using namespace domora::gui;

// Fonts need a GUI application; one without a display serves every benchmark.
void ensureApplication() {
    static std::unique_ptr<QGuiApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "domora_bench";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

// A household, a property and the six credits, all picked.
std::unique_ptr<Workspace> fortyYearPlan() {
    auto ws = std::make_unique<Workspace>();
    auto person = std::make_unique<PersonRecord>();
    person->buyer.salaryMonths = 1300;
    person->buyer.monthlySalary = 6000;
    auto property = std::make_unique<PropertyRecord>();
    property->livingArea = 120;
    property->rentedArea = 30;
    property->monthlyRent = 80000;
    property->renovationOrBuildCosts = 450000;
    property->landCost = 120000;
    property->completionDate = MonthDate::fromMonthYear(1, 1994);
    property->moveInDate = MonthDate::fromMonthYear(1, 1994);
    property->comparisonRent = 150000;
    property->comparisonRentIncrease = 300;
    std::array<EntryList, kAreaCount> lists;
    lists[0].add(makeEntry("Haushalt", std::move(person)));
    lists[1].add(makeEntry("Haus", std::move(property)));
    lists[2].add(makeEntry("Sechs Kredite",
                           std::make_unique<CreditList>(bench::fortyYearFinancing())));
    ws->plan.replaceLists(std::move(lists));
    return ws;
}

const PropertyRecord& propertyOf(const Workspace& ws) {
    return *recordAs<PropertyRecord>(ws.plan.selection(DataArea::Property).current);
}

void paintCourse(QImage& image, const Workspace& ws, const std::vector<std::int32_t>& savings,
                 int position) {
    image.fill(kDialogGrey);
    QPainter p(&image);
    paintSheet(p, courseSheet({ws.schedules, propertyOf(ws), savings}, position), sheetFont());
}

void BM_OpenCourseView(benchmark::State& state) {
    ensureApplication();
    auto ws = fortyYearPlan();
    QImage image(632, 452, QImage::Format_RGB32);
    ScriptedDialogue dialogue;
    for (auto _ : state) {
        prepareEvaluation(*ws, dialogue);
        const std::vector<std::int32_t> savings = yearlyTaxSavings(*taxInputsOf(*ws));
        paintCourse(image, *ws, savings, 1);
    }
    state.counters["months"] = ws->schedules.FinancingMonths();
}
BENCHMARK(BM_OpenCourseView)->Unit(benchmark::kMillisecond);

void BM_CourseScrollStep(benchmark::State& state) {
    ensureApplication();
    auto ws = fortyYearPlan();
    ScriptedDialogue dialogue;
    prepareEvaluation(*ws, dialogue);
    const std::vector<std::int32_t> savings = yearlyTaxSavings(*taxInputsOf(*ws));
    const ScrollRange range = courseScrollRange(ws->schedules);
    QImage image(632, 452, QImage::Format_RGB32);
    int position = range.minimum;
    for (auto _ : state) {
        position = position >= range.maximum ? range.minimum : position + 1;
        paintCourse(image, *ws, savings, position);
    }
}
BENCHMARK(BM_CourseScrollStep)->Unit(benchmark::kMicrosecond);

void paintOverview(QImage& image, const Workspace& ws, int month, const QPixmap& marker) {
    QPainter p(&image);
    const QFont font = annualCostsFont();
    paintAnnualCosts(p,
                     annualCostsFigures(ws.schedules, 0, image.width(), image.height(),
                                        metricsOf(font), month, std::nullopt),
                     font, marker);
}

void BM_OpenAnnualCosts(benchmark::State& state) {
    ensureApplication();
    auto ws = fortyYearPlan();
    QImage image(1280, 800, QImage::Format_RGB32);
    ScriptedDialogue dialogue;
    for (auto _ : state) {
        prepareEvaluation(*ws, dialogue);
        paintOverview(image, *ws, 0, markerBitmap());
    }
}
BENCHMARK(BM_OpenAnnualCosts)->Unit(benchmark::kMillisecond);

void BM_AnnualCostsMarkerStep(benchmark::State& state) {
    ensureApplication();
    auto ws = fortyYearPlan();
    ScriptedDialogue dialogue;
    prepareEvaluation(*ws, dialogue);
    QImage image(1280, 800, QImage::Format_RGB32);
    const QPixmap marker = markerBitmap();
    int month = 0;
    for (auto _ : state) {
        month = (month + 7) % ws->schedules.FinancingMonths();
        paintOverview(image, *ws, month, marker);
    }
}
BENCHMARK(BM_AnnualCostsMarkerStep)->Unit(benchmark::kMicrosecond);

} // namespace
