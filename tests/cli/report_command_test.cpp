// `domora-cli report`: the pages of the sample plan as text, the figures of its schedules and
// tax table against the schedule and tax commands, the PDF file and the argument errors.
// DOMORA_UPDATE_GOLDEN=1 writes the golden pages anew.

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "cli/plan_command.h"
#include "cli/report_command.h"
#include "cli/schedule_command.h"
#include "cli/tax_command.h"
#include "core/temp_dir.h"

using namespace domora;
using nlohmann::json;

namespace {

using domora::testing::CliRun;

CliRun run(int (*command)(const cli::Args&, cli::Io&), const cli::Args& args) {
    return domora::testing::runCli(command, args);
}

std::vector<std::string> splitPages(const std::string& text) {
    std::vector<std::string> pages;
    std::size_t start = 0;
    while (true) {
        // A form feed and a newline separate pages, so "a\f\nb" gives "a" and "b". On the last
        // page ff is npos, which makes substr take the rest; a text without a separator is one
        // page.
        const std::size_t ff = text.find("\f\n", start);
        pages.push_back(text.substr(start, ff == std::string::npos ? ff : ff - start));
        if (ff == std::string::npos)
            return pages;
        start = ff + 2;
    }
}

std::vector<std::string> linesOf(const std::string& page) {
    std::vector<std::string> lines;
    std::istringstream in(page);
    // getline does not report an empty line after a final newline, so the number of lines is the
    // same with or without one.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// "1.234,56" or "-12,50" as hundredths.
long long cents(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ',' && c != ' ')
            digits += c;
    return std::stoll(digits);
}

long long cents(double value) {
    return std::llround(value * 100); // halves away from zero, as the report rounds
}

// Gives each test its own plan file, built from the sample JSON by `plan create` in a new
// temporary directory. That directory belongs to the fixture object and goes away with it.
class SamplePlan : public ::testing::Test {
protected:
    void SetUp() override {
        const CliRun created = run(cli::runPlan, {"create", std::string(DOMORA_SOURCE_DIR) +
                                                             "/data/sample-plan.json",
                                               file()});
        // A fatal failure in SetUp keeps gtest from running the test body, so no test works on a
        // plan that was not created.
        ASSERT_EQ(created.status, 0) << created.err;
    }
    std::string file() const { return (dir_.path() / "Beispiel.dmr").string(); }
    std::filesystem::path dir() const { return dir_.path(); }

    // The options in extra follow FILE and --text, so a test can narrow the sections or pick
    // entries. The status is checked with EXPECT because the method returns a value.
    std::vector<std::string> textPages(cli::Args extra = {}) {
        cli::Args args{file(), "--text"};
        args.insert(args.end(), extra.begin(), extra.end());
        const CliRun r = run(cli::runReport, args);
        EXPECT_EQ(r.status, 0) << r.err;
        return splitPages(r.out);
    }

private:
    domora::testing::TempDir dir_;
};

struct GoldenPage {
    const char* name;
    std::size_t index; // 0-based page of the whole report
};

// WithParamInterface adds the parameter to a fixture that is already a ::testing::Test;
// TestWithParam would bring in that base a second time.
class ReportGolden : public SamplePlan, public ::testing::WithParamInterface<GoldenPage> {};

// The pages of the whole report of the sample plan's last entries: person, property, the three
// credit forms, the schedules of credit 1 (3 pages) and 2 (4 pages), the tax table (3 pages),
// the follow-up financing (1 page).
TEST_P(ReportGolden, PageAsBefore) {
    const std::vector<std::string> pages = textPages();
    // 1 person, 1 property, 3 forms, 3 and 4 schedule pages, 3 tax pages and 1 follow-up page make
    // 16. The count comes first because one page more or less would shift the indexes of those
    // behind it.
    ASSERT_EQ(pages.size(), 16u);
    const std::string path = std::string(DOMORA_SOURCE_DIR) + "/tests/cli/fixtures/report/" +
                             GetParam().name + ".txt";
    const std::string& page = pages.at(GetParam().index);
    // With the variable set, the page is written and nothing is compared, so the test passes
    // whatever the page holds. Its value is not looked at.
    if (std::getenv("DOMORA_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << page;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    // The stream buffer iterators copy the bytes unchanged, whitespace included. The extra
    // parentheses keep this from being parsed as a function declaration.
    const std::string golden((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(page, golden);
    EXPECT_EQ(linesOf(page).size(), 74u);
}

// The indexes follow from the page counts: the forms are 2 to 4, the schedule of credit 1 is 5 to
// 7, that of credit 2 is 8 to 11, the tax table 12 to 14 and the follow-up 15.
INSTANTIATE_TEST_SUITE_P(Pages, ReportGolden,
                         ::testing::Values(GoldenPage{"person", 0}, GoldenPage{"property", 1},
                                           GoldenPage{"fixed_rate_form", 2},
                                           GoldenPage{"building_savings_form", 3},
                                           GoldenPage{"life_insurance_form", 4},
                                           GoldenPage{"schedule_first", 5},
                                           GoldenPage{"schedule_last", 7},
                                           GoldenPage{"building_savings_last", 11},
                                           GoldenPage{"tax_first", 12},
                                           GoldenPage{"follow_up", 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SamplePlan, OtherPicksAndSectionsMakeTheirPages) {
    // The first financing: a fixed and a variable rate mortgage, the first property.
    const std::vector<std::string> pages =
        textPages({"--financing", "Zwei Hypotheken", "--property", "Neubau Am Sonnenhang",
                   "--sections", "property,financing"});
    // One page for the property and one for each of the two mortgages; the variable one comes
    // last.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[0].find("Angaben zum Objekt: Neubau Am Sonnenhang"), std::string::npos);
    EXPECT_NE(pages[0].find("Mehrfamilienhaus"), std::string::npos);
    EXPECT_NE(pages[0].find("Bau-/Herstellungspreis:"), std::string::npos);
    EXPECT_NE(pages[2].find("Hypothekendarlehen mit variablem Zins"), std::string::npos);
    EXPECT_NE(pages[0].find("Finanzplan: Beispiel"), std::string::npos);
    EXPECT_EQ(linesOf(pages[2]).at(72), std::string(86, ' ') + "Seite: 3");
}

// The schedule lines: month, residual debt, payment, interest, repayment of the credit named
// on the page, against the JSON of `domora-cli schedule`.
TEST_F(SamplePlan, ScheduleLinesAreTheFiguresOfTheScheduleCommand) {
    const CliRun schedule = run(cli::runSchedule, {file()});
    ASSERT_EQ(schedule.status, 0) << schedule.err;
    const json set = json::parse(schedule.out);
    // The start is a count of months from January 1900, as the formula below shows: January 1990
    // would be 90 * 12 + 0 = 1080. Subtracting it turns a printed month into an index into the
    // credit's arrays.
    const int start = set["financingStart"];
    // Counting the compared lines guards against a filter that matches nothing, which would let
    // the test pass without comparing a single figure.
    int lines = 0;
    for (const std::string& page : textPages({"--sections", "schedules"})) {
        const std::vector<std::string> rows = linesOf(page);
        ASSERT_GT(rows.size(), 11u);
        // The twelfth line of a schedule page carries the credit's number from column 9 on. It
        // counts from 1, the JSON array from 0.
        const std::size_t credit = std::size_t(std::stoi(rows[11].substr(9))) - 1;
        const json& c = set["credits"].at(credit);
        for (const std::string& row : rows) {
            // A schedule line is recognised by its date: the month in columns 12 and 13, a slash
            // in column 14, the year in columns 15 to 18. Headings and other lines fail one of
            // these tests and are skipped.
            if (row.size() < 19 || row[14] != '/' || row[12] == ' ')
                continue;
            const int month = std::stoi(row.substr(12, 2)), year = std::stoi(row.substr(15, 4));
            const auto m = std::size_t((year - 1900) * 12 + month - 1 - start);
            EXPECT_EQ(cents(row.substr(21, 13)), cents(c["residualDebt"][m].get<double>())) << row;
            EXPECT_EQ(cents(row.substr(37, 10)), cents(c["payment"][m].get<double>())) << row;
            EXPECT_EQ(cents(row.substr(49, 10)), cents(c["interest"][m].get<double>())) << row;
            EXPECT_EQ(cents(row.substr(62, 10)), cents(c["repayment"][m].get<double>())) << row;
            ++lines;
        }
    }
    // The fixed period of credit 1 and the whole of the building-society loan.
    EXPECT_EQ(lines, 120 + 148);
}

TEST_F(SamplePlan, TaxLinesAreTheFiguresOfTheTaxCommand) {
    const CliRun tax = run(cli::runTax, {file()});
    ASSERT_EQ(tax.status, 0) << tax.err;
    const json t = json::parse(tax.out);
    std::vector<std::vector<long long>> printed; // year, then six values, then six values
    for (const std::string& page : textPages({"--sections", "tax"})) {
        const std::vector<std::string> rows = linesOf(page);
        // The table starts at the 28th line and takes three lines a year, of which the first two
        // are read. With r at most 69 that makes up to 15 years a page.
        for (std::size_t r = 27; r + 1 < rows.size() && r < 70; r += 3) {
            // On a page that is not full, an empty line where the next year would begin ends the
            // table.
            if (rows[r].empty())
                break;
            // The first line begins with the year, so a complete entry has 1 + 6 + 6 = 13 numbers.
            // Reading stops at the first thing that is not a whole number; a list cut short this
            // way fails the comparison below.
            std::istringstream summary(rows[r]), detail(rows[r + 1]);
            std::vector<long long> values;
            for (long long v; summary >> v;)
                values.push_back(v);
            for (long long v; detail >> v;)
                values.push_back(v);
            printed.push_back(values);
        }
    }
    // The number of years must agree before the loop uses the printed rows as indexes into the
    // JSON.
    ASSERT_EQ(printed.size(), std::size_t(t["taxYearCount"].get<int>()));
    for (std::size_t a = 0; a < printed.size(); ++a) {
        const json& year = t["years"][a];
        std::vector<long long> expected{year["year"].get<long long>()};
        for (const json& v : year["summary"])
            expected.push_back(v.get<long long>());
        for (const json& v : year["detail"])
            expected.push_back(v.get<long long>());
        EXPECT_EQ(printed[a], expected) << "year index " << a;
    }
}

TEST_F(SamplePlan, PdfHasThePagesOfTheText) {
    // The PDF goes beside the plan file, so the directory should hold exactly two files at the
    // end: Beispiel.dmr and bericht.pdf.
    const std::filesystem::path pdf = dir() / "bericht.pdf";
    const CliRun r = run(cli::runReport, {file(), "--sections", "person,tax", "--pdf", pdf.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    std::size_t pages = 0;
    // The newline in the pattern keeps the page tree node, "/Type /Pages", out of the count. The
    // search depends on the PDF having its page objects uncompressed and with this line ending.
    for (std::size_t at = bytes.find("/Type /Page\n"); at != std::string::npos;
         at = bytes.find("/Type /Page\n", at + 1))
        ++pages;
    EXPECT_EQ(pages, textPages({"--sections", "person,tax"}).size());
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir()), {}), 2);
}

TEST_F(SamplePlan, AnUnwritablePdfFails) {
    // The directory "no" does not exist, so the file cannot be opened. Status 1 sets a failed
    // write apart from bad arguments or input, which give 2.
    const CliRun r = run(cli::runReport, {file(), "--pdf", (dir() / "no" / "x.pdf").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos);
}

struct BadArgs {
    const char* name;
    cli::Args args; // after FILE
};

class ReportArgs : public SamplePlan, public ::testing::WithParamInterface<BadArgs> {};

// Nothing may reach standard output, even where --text was given: the arguments and names have to
// be checked before the first page is printed.
TEST_P(ReportArgs, GiveAMessageAndStatus2) {
    cli::Args args{file()};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const CliRun r = run(cli::runReport, args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(r.err.empty());
}

// UnknownFinancing can be detected only by looking into the plan, which is why these cases run on
// a real file. "person," ends in an empty section name, which is refused rather than ignored.
INSTANTIATE_TEST_SUITE_P(
    Errors, ReportArgs,
    ::testing::Values(BadArgs{"NoOutput", {}}, BadArgs{"BothOutputs", {"--text", "--pdf", "x.pdf"}},
                      BadArgs{"UnknownSection", {"--text", "--sections", "person,rent"}},
                      BadArgs{"EmptySection", {"--text", "--sections", "person,"}},
                      BadArgs{"SectionsWithoutValue", {"--text", "--sections"}},
                      BadArgs{"UnknownOption", {"--text", "--colour"}},
                      BadArgs{"UnknownFinancing", {"--text", "--financing", "Bank Z"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs no plan, so it runs without the fixture that creates one.
TEST(ReportCommand, AMissingFileIsBadInput) {
    const CliRun r = run(cli::runReport, {"/nonexistent/plan.dmr", "--text"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("does not exist"), std::string::npos);
}

} // namespace
