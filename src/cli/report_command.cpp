#include "cli/report_command.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

#include "cli/evaluation_plan.h"
#include "cli/pdf/report_pdf_module.h"
#include "cli/plan_picks.h"
#include "core/base/installation.h"
#include "core/base/scripted_dialogue.h"
#include "core/base/shared_library.h"
#include "core/report/plan_report.h"
#include "core/report/text_page_device.h"

namespace domora::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: domora-cli report FILE.dmr [--person NAME] [--property NAME] [--financing NAME] "
    "[--sections all|person,property,financing,schedules,tax,followup] (--pdf OUT.pdf | --text)\n";

// The PDF module in lib/ of the installation (or build folder), loaded once; null without one.
DomoraWriteReportPdf reportPdfWriter() {
    static SharedLibrary module;
    if (!module.isOpen())
        module.open(installedLibrary(programDirectory(), kReportPdfModule));
    return reinterpret_cast<DomoraWriteReportPdf>(module.symbol(kReportPdfEntry));
}

constexpr std::array<std::string_view, kReportSectionCount> kSectionWords = {
    "person", "property", "financing", "schedules", "tax", "followup"};

std::optional<ReportSections> parseSections(std::string_view list) {
    if (list == "all")
        return ReportSections::all();
    ReportSections sections;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view word = list.substr(0, comma);
        const auto it = std::find(kSectionWords.begin(), kSectionWords.end(), word);
        if (it == kSectionWords.end())
            return std::nullopt;
        sections.on[std::size_t(it - kSectionWords.begin())] = true;
        if (comma == std::string_view::npos)
            return sections;
        list.remove_prefix(comma + 1);
    }
}

} // namespace

int runReport(const Args& args, Io& io) {
    Args rest;
    bool text = false;
    for (const std::string& a : args) {
        if (a == "--text")
            text = true;
        else
            rest.push_back(a);
    }
    constexpr std::array<std::string_view, 2> kValueOptions = {"--sections", "--pdf"};
    const std::optional<PlanArgs> parsed =
        parsePlanArgs(rest, "report", kPickOptions, kValueOptions, kUsage, io.err);
    if (!parsed)
        return kExitUsage;
    ReportSections sections = ReportSections::all();
    std::optional<std::string> pdf;
    for (const auto& [option, value] : parsed->options) {
        if (option == "--pdf") {
            pdf = value;
            continue;
        }
        const std::optional<ReportSections> s = parseSections(value);
        if (!s) {
            io.err << "domora-cli report: --sections wants all or a list of "
                      "person,property,financing,schedules,tax, not \""
                   << value << "\"\n";
            return kExitUsage;
        }
        sections = *s;
    }
    if (text == pdf.has_value()) {
        io.err << "domora-cli report: give either --pdf OUT.pdf or --text\n" << kUsage;
        return kExitUsage;
    }
    std::optional<EvaluationPlan> plan =
        openEvaluationPlan(parsed->file, parsed->picks, "report", io.err);
    if (!plan)
        return kExitUsage;
    for (const std::string& warning : plan->warnings)
        io.err << "domora-cli report: " << warning << '\n';

    Workspace& workspace = *plan->workspace;
    // A plan file does not hold its name; the header shows the file's.
    workspace.plan.name = std::filesystem::path(parsed->file).stem().string();
    ScriptedDialogue dialogue; // the warnings were told above
    if (text) {
        TextPageDevice device;
        if (!runPlanReport(workspace.printer, &device, workspace, sections, dialogue)) {
            io.err << "domora-cli report: the report could not be printed\n";
            return kExitFailure;
        }
        io.out << device.text();
        return kExitOk;
    }
    const DomoraWriteReportPdf writePdf = reportPdfWriter();
    if (!writePdf) {
        io.err << "domora-cli report: no PDF output here (" << kReportPdfModule
               << " is not in lib/ of the installation)\n";
        return kExitFailure;
    }
    if (!writePdf(pdf->c_str(), &workspace, &sections, &dialogue)) {
        io.err << "domora-cli report: cannot write \"" << *pdf << "\"\n";
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace domora::cli
