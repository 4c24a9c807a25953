#pragma once
// Tables for a German spreadsheet: UTF-8 with a byte-order mark, fields separated by ";",
// numbers with a decimal comma, one header row, CR LF at the end of every row. A field that
// holds ";", '"' or a line break is quoted, its quotes doubled.

#include <string>
#include <string_view>
#include <vector>

namespace domora {

struct SpreadsheetTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// The table as the bytes of a CSV file.
std::string spreadsheetCsv(const SpreadsheetTable& table);

// A number with `decimals` digits after a comma, halves away from zero, no group separators
// (spreadsheets read "1234,56", and "1.234,56" only in some): "-1234,50", "0", "7,25".
std::string csvNumber(double value, int decimals);

} // namespace domora
