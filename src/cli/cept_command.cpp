#include "cli/cept_command.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/input_file.h"
#include "core/base/text_1252.h"
#include "zentel/page_decoder.h"
#include "zentel/screen_text.h"
#include "zentel/telesoftware.h"

namespace domora::cli {
namespace {

using nlohmann::ordered_json;

// '#' for a defined DRCS, '.' for any other cell that is not text.
constexpr std::uint16_t kReplacements = '#' << 8 | '.';

std::string rowText(const zentel::Presentation& p, int row) {
    return utf8From1252(
        zentel::stringFromScreenFilter(p.screen, p.drcs, 1, row, zentel::kColumns, kReplacements));
}

ordered_json cellJson(const zentel::CellView& c) {
    return ordered_json{
        {"char", c.code},       {"diacritic", c.diacritic}, {"setMode", c.setMode},
        {"size", c.size},       {"flashMode", c.flashMode}, {"flashRate", c.flashRate},
        {"lining", c.lining},   {"protect", c.protect},     {"polarity", c.polarity},
        {"conceal", c.conceal}, {"rowBg", c.rowBackground}, {"charBg", c.charBackground},
        {"fg", c.foreground}};
}

std::string hexByte(int value, const char* format) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string colourText(const zentel::Rgb& c) {
    return "#" + hexByte(c.red, "%02x") + hexByte(c.green, "%02x") + hexByte(c.blue, "%02x");
}

ordered_json screenJson(const zentel::Presentation& p) {
    using namespace zentel;
    ordered_json json;
    json["cursor"] = {p.state.cursor.column, p.state.cursor.row};
    json["cursorVisible"] = p.state.cursorVisible();
    ordered_json rows = ordered_json::array();
    ordered_json cells = ordered_json::array();
    for (int row = 1; row <= kRows; ++row) {
        rows.push_back(rowText(p, row));
        ordered_json line = ordered_json::array();
        for (const CellView& cell : p.screen.effectiveRow(row))
            line.push_back(cellJson(cell));
        cells.push_back(std::move(line));
    }
    json["rows"] = std::move(rows);
    json["cells"] = std::move(cells);
    ordered_json clut = ordered_json::array();
    for (const Rgb& c : p.clut.colours)
        clut.push_back(colourText(c));
    json["clut"] = std::move(clut);
    json["dclut"] = p.dclut.entries;
    ordered_json drcs = ordered_json::object();
    for (int code = kDrcsFirstCode; code < kDrcsFirstCode + kDrcsCount; ++code) {
        const DrcsCharacter& c = p.drcs[code];
        if (!c.defined())
            continue;
        ordered_json planes = ordered_json::array();
        for (int plane = 0; plane < c.planeCount && plane < kDrcsMaxPlanes; ++plane)
            planes.push_back(c.planes[plane]);
        drcs[hexByte(code, "0x%02x")] = ordered_json{{"width", c.width},
                                                     {"height", c.height},
                                                     {"planes", c.planeCount},
                                                     {"rows", std::move(planes)}};
    }
    json["drcs"] = std::move(drcs);
    return json;
}

// The files a stream carries, received into the directory given; refusals go to standard error.
class FileReport final : public zentel::TelesoftwareHost {
public:
    explicit FileReport(std::ostream& err) : err_(err) {}
    void telesoftwareStatus(std::string_view status, bool) override {
        if (status == zentel::kBadNameStatus || status == zentel::kNotSavedStatus ||
            status == zentel::kWrongSizeStatus || status == zentel::kCutOffStatus) {
            err_ << "domora-cli cept screen: telesoftware" << status << '\n';
            ++failures;
        }
    }
    void fileReceived(const zentel::ReceivedFile& file) override { files.push_back(file); }
    std::vector<zentel::ReceivedFile> files;
    int failures = 0; // files refused, dropped or not saved

private:
    std::ostream& err_;
};

// Quotes and backslashes of a name behind a backslash, so that the line reads back unambiguously.
std::string escapedName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

std::string localTimeText(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

ordered_json filesJson(const std::vector<zentel::ReceivedFile>& files) {
    ordered_json list = ordered_json::array();
    for (const zentel::ReceivedFile& f : files)
        list.push_back(
            ordered_json{{"name", f.name}, {"size", f.size}, {"date", localTimeText(f.modified)}});
    return list;
}

} // namespace

void printScreenText(const zentel::Presentation& p, std::ostream& out) {
    for (int row = 1; row <= zentel::kRows; ++row)
        out << rowText(p, row) << '\n';
}

int runCept(const Args& args, Io& io) {
    if (!args.empty() && args[0] == "screen")
        return runCeptScreen(Args(args.begin() + 1, args.end()), io);
    if (!args.empty() && args[0] == "render")
        return runCeptRender(Args(args.begin() + 1, args.end()), io);
    io.err << "domora-cli cept: expected \"screen\" or \"render\"\n";
    return kExitUsage;
}

int runCeptScreen(const Args& args, Io& io) {
    std::optional<std::string> path;
    std::optional<std::filesystem::path> tsw;
    bool json = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--tsw" && i + 1 < args.size() && !tsw) {
            tsw = args[++i];
        } else if (!path && !arg.starts_with("--")) {
            path = arg;
        } else {
            io.err << "domora-cli cept screen: unexpected argument \"" << arg << "\"\n";
            return kExitUsage;
        }
    }
    if (!path || (tsw && tsw->empty())) {
        io.err << "domora-cli cept screen: expected FILE [--json] [--tsw DIR]\n";
        return kExitUsage;
    }
    const auto file = readInputFile(*path, kMaxPageBytes, "cept screen", io.err);
    if (!file)
        return kExitUsage;
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file->data()),
                                              file->size());

    auto presentation = std::make_unique<zentel::Presentation>();
    auto page = std::make_unique<zentel::PageBuffer>();
    zentel::PageDecoder decoder(*presentation, *page);
    FileReport report(io.err);
    std::unique_ptr<zentel::TelesoftwareReceiver> receiver;
    if (tsw) {
        std::error_code ec;
        std::filesystem::create_directory(*tsw, ec);
        if (!std::filesystem::is_directory(*tsw, ec)) {
            io.err << "domora-cli cept screen: cannot receive into \"" << tsw->string() << "\"\n";
            return kExitFailure;
        }
        receiver = std::make_unique<zentel::TelesoftwareReceiver>(*tsw, report);
        decoder.setTransparentDataSink(receiver.get());
    }
    zentel::decodeBytes(decoder, *page, bytes);
    if (receiver)
        receiver->abandon(); // the stream ended before a file's end block
    decoder.setTransparentDataSink(nullptr);

    if (json) {
        ordered_json screen = screenJson(*presentation);
        if (tsw)
            screen["files"] = filesJson(report.files);
        io.out << screen.dump(2) << '\n';
    } else {
        printScreenText(*presentation, io.out);
        for (const zentel::ReceivedFile& f : report.files)
            io.out << "received \"" << escapedName(f.name) << "\" " << f.size << " bytes "
                   << localTimeText(f.modified) << '\n';
    }
    return report.failures > 0 ? kExitFailure : kExitOk;
}

} // namespace domora::cli
