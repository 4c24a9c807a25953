#pragma once
// `--csv` on the commands that print an evaluation's table: the table as the window's
// "Exportieren..." writes it, for a German spreadsheet.

#include <ostream>
#include <string_view>

#include "cli/command.h"
#include "core/base/spreadsheet_csv.h"

namespace domora::cli {

// Takes every `--csv` out of the arguments; true when there was one.
inline bool takeCsvFlag(Args& args) {
    const auto before = args.size();
    std::erase(args, std::string("--csv"));
    return args.size() != before;
}

inline void printCsv(std::ostream& out, const SpreadsheetTable& table) {
    const std::string bytes = spreadsheetCsv(table);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace domora::cli
