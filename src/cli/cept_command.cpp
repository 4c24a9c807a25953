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

#include "cli/input_file.h"
#include "cli/json_writer.h"
#include "core/base/text_1252.h"
#include "zentel/page_decoder.h"
#include "zentel/screen_text.h"
#include "zentel/telesoftware.h"

namespace domora::cli {
namespace {

// '#' for a defined DRCS, '.' for any other cell that is not text.
constexpr std::uint16_t kReplacements = '#' << 8 | '.';

std::string rowText(const zentel::Presentation& p, int row) {
    return utf8From1252(
        zentel::stringFromScreenFilter(p.screen, p.drcs, 1, row, zentel::kColumns, kReplacements));
}

void writeCell(JsonWriter& w, const zentel::CellView& c) {
    w.beginObject();
    w.member("char", c.code);
    w.member("diacritic", c.diacritic);
    w.member("setMode", c.setMode);
    w.member("size", c.size);
    w.member("flashMode", c.flashMode);
    w.member("flashRate", c.flashRate);
    w.member("lining", c.lining);
    w.member("protect", c.protect);
    w.member("polarity", c.polarity);
    w.member("conceal", c.conceal);
    w.member("rowBg", c.rowBackground);
    w.member("charBg", c.charBackground);
    w.member("fg", c.foreground);
    w.endObject();
}

std::string hexByte(int value, const char* format) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string colourText(const zentel::Rgb& c) {
    return "#" + hexByte(c.red, "%02x") + hexByte(c.green, "%02x") + hexByte(c.blue, "%02x");
}

template <class Numbers> void writeNumbers(JsonWriter& w, const Numbers& numbers) {
    w.beginArray();
    for (const auto n : numbers)
        w.value(n);
    w.endArray();
}

// The members of the screen object, in their documented order.
void writeScreen(JsonWriter& w, const zentel::Presentation& p) {
    using namespace zentel;
    w.key("cursor");
    w.beginArray();
    w.value(p.state.cursor.column);
    w.value(p.state.cursor.row);
    w.endArray();
    w.member("cursorVisible", p.state.cursorVisible());
    w.key("rows");
    w.beginArray();
    for (int row = 1; row <= kRows; ++row)
        w.value(rowText(p, row));
    w.endArray();
    w.key("cells");
    w.beginArray();
    for (int row = 1; row <= kRows; ++row) {
        w.beginArray();
        for (const CellView& cell : p.screen.effectiveRow(row))
            writeCell(w, cell);
        w.endArray();
    }
    w.endArray();
    w.key("clut");
    w.beginArray();
    for (const Rgb& c : p.clut.colours)
        w.value(colourText(c));
    w.endArray();
    w.key("dclut");
    writeNumbers(w, p.dclut.entries);
    w.key("drcs");
    w.beginObject();
    for (int code = kDrcsFirstCode; code < kDrcsFirstCode + kDrcsCount; ++code) {
        const DrcsCharacter& c = p.drcs[code];
        if (!c.defined())
            continue;
        w.key(hexByte(code, "0x%02x"));
        w.beginObject();
        w.member("width", c.width);
        w.member("height", c.height);
        w.member("planes", c.planeCount);
        w.key("rows");
        w.beginArray();
        for (int plane = 0; plane < c.planeCount && plane < kDrcsMaxPlanes; ++plane)
            writeNumbers(w, c.planes[plane]);
        w.endArray();
        w.endObject();
    }
    w.endObject();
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

void writeFiles(JsonWriter& w, const std::vector<zentel::ReceivedFile>& files) {
    w.beginArray();
    for (const zentel::ReceivedFile& f : files) {
        w.beginObject();
        w.member("name", f.name);
        w.member("size", f.size);
        w.member("date", localTimeText(f.modified));
        w.endObject();
    }
    w.endArray();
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
        {
            JsonWriter w(io.out, 2);
            w.beginObject();
            writeScreen(w, *presentation);
            if (tsw) {
                w.key("files");
                writeFiles(w, report.files);
            }
            w.endObject();
        }
        io.out << '\n';
    } else {
        printScreenText(*presentation, io.out);
        for (const zentel::ReceivedFile& f : report.files)
            io.out << "received \"" << escapedName(f.name) << "\" " << f.size << " bytes "
                   << localTimeText(f.modified) << '\n';
    }
    return report.failures > 0 ? kExitFailure : kExitOk;
}

} // namespace domora::cli
