// The plan report on the character grid: which pages the sections make and how schedules
// run over pages.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/scripted_dialogue.h"
#include "core/report/plan_report.h"
#include "core/report/text_page_device.h"

using namespace domora;

namespace {

using Pages = std::vector<std::vector<std::string>>;

// Each test starts from a new workspace that holds one person and one property but no financing
// and no picks. A test calls addFinancing before print, because the picks are made there and a
// report without its three picks is refused.
class Report : public ::testing::Test {
protected:
    void SetUp() override {
        ws_ = std::make_unique<Workspace>();
        auto person = std::make_unique<PersonRecord>();
        person->entryName.setText("Familie Müller");
        // The number of salaries is held in hundredths: 1200 stands for twelve a year, so a
        // monthly 5000 makes 60000.
        person->buyer.salaryMonths = 1200;
        person->buyer.monthlySalary = 5000;
        // The area index runs person 0, property 1, financing 2, both for the lists and for the
        // selections. The record is moved into its entry, so the local pointer must not be used
        // afterwards.
        plan().lists[0].add(makeEntry("Familie Müller", std::move(person)));
        auto property = std::make_unique<PropertyRecord>();
        property->entryName.setText("Haus");
        property->goal = Goal::Buy;
        property->priceOrSiteCosts = 300000;
        property->livingArea = 100;
        property->moveInDate = MonthDate::fromMonthYear(1, 1994);
        plan().lists[1].add(makeEntry("Haus", std::move(property)));
        plan().name = "Testplan";
    }

    FinancingPlan& plan() { return ws_->plan; }

    // Picks the newest entry of each list, not just the credits. The index count() - 1 needs a
    // non-empty list, which SetUp provides for the first two areas and the add above the loop for
    // the third.
    void addFinancing(std::unique_ptr<CreditList> credits) {
        plan().lists[2].add(makeEntry("Bank", std::move(credits)));
        for (std::size_t a = 0; a < kAreaCount; ++a)
            plan().selections[a].pick(plan().lists[a].at(plan().lists[a].count() - 1));
    }

    // Runs a whole job on a device of its own, so a second call in one test counts its pages from
    // 1 again. The printer state does live on in the workspace between calls. A refused report or
    // a beep fails the test, but the pages are still handed back.
    Pages print(const ReportSections& sections) {
        TextPageDevice device;
        ScriptedDialogue ui;
        EXPECT_TRUE(runPlanReport(ws_->printer, &device, *ws_, sections, ui));
        EXPECT_EQ(ui.beepCount(), 0);
        return device.pages();
    }

    static ReportSections only(ReportSection s) {
        ReportSections r;
        // The enum value doubles as the index into the flags; the other sections stay off.
        r.on[std::size_t(s)] = true;
        return r;
    }

    std::unique_ptr<Workspace> ws_;
};

// Puts a single loan into slot 1, which the report titles "1. Kredit". The rates are not set, so
// the figures the tests expect rest on the defaults of the record.
std::unique_ptr<CreditList> fixedMortgage(int fixedMonths) {
    auto credits = std::make_unique<CreditList>();
    auto m = std::make_unique<MortgageCredit>();
    m->loanAmount = m->payoutAmount = 200000;
    m->fixedRateMonths = fixedMonths;
    m->valueDate = MonthDate::fromMonthYear(1, 1994);
    credits->put(1, std::move(m));
    return credits;
}

// The schedule lines of a page: rows that start with a month at L + 3.
std::vector<std::string> scheduleLines(const std::vector<std::string>& page) {
    std::vector<std::string> lines;
    // With a left margin of 9 the month begins at column 12, so its slash stands at column 14 and
    // the year ends at column 18. The length test comes first: it keeps row[14] inside the string
    // and skips rows that have nothing after the month.
    for (const std::string& row : page)
        if (row.size() > 19 && row.compare(0, 12, std::string(12, ' ')) == 0 && row[14] == '/')
            lines.push_back(row);
    return lines;
}

bool holds(const std::vector<std::string>& page, const std::string& text) {
    for (const std::string& row : page)
        if (row.find(text) != std::string::npos)
            return true;
    return false;
}

// The footer row of page `number`: right-aligned, ending in column 94 as on paper.
std::string footer(int number) {
    // "Seite: 1" has 8 characters and gets 86 blanks before it. A longer number moves the start to
    // the left while the end stays at column 94.
    const std::string text = "Seite: " + std::to_string(number);
    return std::string(94 - text.size(), ' ') + text;
}

// A page that carries nothing but its footer.
void expectFooterOnly(const std::vector<std::string>& page, int number) {
    // An unused row is an empty string, not a row of blanks, so stray spaces fail here too.
    for (std::size_t r = 0; r < page.size(); ++r)
        EXPECT_EQ(page[r], r == 72 ? footer(number) : std::string()) << "row " << r;
}

// Ending the job ejects the page that is still open, even if nothing was printed on it.
TEST_F(Report, NoSectionStillEjectsOnePageWithItsFooter) {
    addFinancing(fixedMortgage(60));
    const Pages pages = print(ReportSections{});
    ASSERT_EQ(pages.size(), 1u);
    expectFooterOnly(pages[0], 1);
}

TEST_F(Report, ALifeInsuranceLoanAloneHasNoSchedulePages) {
    auto credits = std::make_unique<CreditList>();
    auto life = std::make_unique<LifeInsuranceCredit>();
    life->loanAmount = life->payoutAmount = 50000;
    life->valueDate = MonthDate::fromMonthYear(1, 1994);
    credits->put(1, std::move(life));
    addFinancing(std::move(credits));
    const Pages pages = print(only(ReportSection::Schedules));
    ASSERT_EQ(pages.size(), 1u);
    expectFooterOnly(pages[0], 1);
    // Its form is there.
    const Pages forms = print(only(ReportSection::Financing));
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_TRUE(holds(forms[0], "Lebensversicherungsdarlehen"));
}

// The first month counts as part of the period: 24 lines from 01/1994 end with 12/1995, not
// 01/1996.
TEST_F(Report, AFixedRateScheduleEndsWithItsFixedPeriod) {
    addFinancing(fixedMortgage(24));
    const Pages pages = print(only(ReportSection::Schedules));
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string> lines = scheduleLines(pages[0]);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines.front().substr(12, 7), "01/1994");
    EXPECT_EQ(lines.back().substr(12, 7), "12/1995");
    // The interest is 200000 × 8 % / 12 = 1333,33, and the payment of 1500,00 leaves 166,67 to
    // repay the debt.
    EXPECT_EQ(lines.front(), "            01/1994      200000,00      1500,00     1333,33       166,67");
}

// Five full pages take 225 lines and the sixth the last 15. The pages are checked one by one and
// their lines gathered, so that a line lost at a page break shows in the total.
TEST_F(Report, ALongScheduleRepeatsItsHeaderOnEveryPage) {
    addFinancing(fixedMortgage(240));
    const Pages pages = print(only(ReportSection::Schedules));
    // 240 lines, 45 on a page (rows 25 to 69).
    ASSERT_EQ(pages.size(), 6u);
    std::vector<std::string> all;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The text up to "Bank" takes 33 cells; 65 blanks and the closing bar fill the row to its
        // 99 columns.
        EXPECT_EQ(pages[p][7], "|  Angaben zur Finanzierung: Bank" + std::string(65, ' ') + "|");
        EXPECT_EQ(pages[p][11], "         1. Kredit");
        EXPECT_EQ(pages[p][23],
                  "         Fälligkeit  Restschuld DM   Zahlung DM   Zinsen DM   Tilgung DM");
        EXPECT_EQ(pages[p][72], footer(int(p) + 1));
        const std::vector<std::string> lines = scheduleLines(pages[p]);
        // The first schedule line must stand directly at row 25. A page without such lines would
        // leave front() with nothing to refer to.
        EXPECT_EQ(pages[p][25], lines.front());
        EXPECT_LE(lines.size(), 45u);
        all.insert(all.end(), lines.begin(), lines.end());
    }
    ASSERT_EQ(all.size(), 240u);
    // 240 months are twenty years, so a start in 01/1994 ends in 12/2013.
    EXPECT_EQ(all.back().substr(12, 7), "12/2013");
    EXPECT_EQ(scheduleLines(pages[0]).size(), 45u);
}

TEST_F(Report, EverySectionStartsOnANewPageUnderTheHeader) {
    addFinancing(fixedMortgage(12));
    // Only a lower bound is set on the page count, as the tax table comes last and may run on. The
    // form and the schedule share one title, hence the repeated entry below.
    const Pages pages = print(ReportSections::all());
    // Person, property, one form, one schedule page, the tax table.
    ASSERT_GE(pages.size(), 5u);
    const char* titles[] = {"Angaben zur Person: Familie Müller", "Angaben zum Objekt: Haus",
                            "Angaben zur Finanzierung: Bank", "Angaben zur Finanzierung: Bank",
                            "Übersicht über die Steuervorteile"};
    for (std::size_t p = 0; p < 5; ++p) {
        EXPECT_EQ(pages[p][1].find("Velta Domora"), 43u) << p;
        EXPECT_EQ(pages[p][4].substr(0, 24), "|  Finanzplan: Testplan ") << p;
        EXPECT_TRUE(holds(pages[p], titles[p])) << p;
    }
}

// Person, property and bank are all in their lists, but only the person is picked: what counts is
// the selection, not whether a list has entries.
TEST_F(Report, WithoutAllThreePicksItBeepsAndPrintsNothing) {
    plan().lists[2].add(makeEntry("Bank", fixedMortgage(12)));
    plan().selections[0].pick(plan().lists[0].at(0));
    TextPageDevice device;
    ScriptedDialogue ui;
    // The job is started by hand because printPlanReport prints into a job that is already
    // running.
    ASSERT_TRUE(ws_->printer.startPrintJob(&device, true, ui));
    EXPECT_FALSE(printPlanReport(ws_->printer, *ws_, ReportSections::all(), ui));
    EXPECT_EQ(ui.beepCount(), 1);
    // The page is ejected here, so the device is read only afterwards. The refused report leaves
    // the job intact, which still yields its one page with the footer.
    ws_->printer.endPrintJob();
    ASSERT_EQ(device.pages().size(), 1u);
    expectFooterOnly(device.pages()[0], 1);
}

} // namespace
