#include "core/base/spreadsheet_csv.h"

#include <cmath>
#include <cstdio>

namespace domora {

namespace {

void appendField(std::string& out, std::string_view field) {
    if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendRow(std::string& out, const std::vector<std::string>& row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0)
            out += ';';
        appendField(out, row[i]);
    }
    out += "\r\n";
}

} // namespace

std::string spreadsheetCsv(const SpreadsheetTable& table) {
    std::string out = "\xEF\xBB\xBF";
    appendRow(out, table.header);
    for (const std::vector<std::string>& row : table.rows)
        appendRow(out, row);
    return out;
}

std::string csvNumber(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0)
        rounded = 0; // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    std::string text = buffer;
    if (const std::size_t dot = text.find('.'); dot != std::string::npos)
        text[dot] = ',';
    return text;
}

} // namespace domora
