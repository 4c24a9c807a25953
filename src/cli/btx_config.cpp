// `btx config show REZ.CFG [--reveal]` and `btx config write REZ.CFG` (JSON on stdin).

#include <istream>
#include <ostream>

#include "cli/access_config_json.h"
#include "cli/btx_command.h"
#include "cli/input_file.h"
#include "cli/json_input.h"
#include "core/base/file_io.h"
#include "core/online/access_config_file.h"
#include "core/online/key_phrase.h"

namespace domora::cli {
namespace {

// One object of numbers and texts of at most 40 characters: a few KiB, whatever the layout.
constexpr JsonFormat kConfigFormat{"a configuration", "(top)", 1, std::size_t{64} << 10};

} // namespace

int runBtxConfigShow(const Args& args, Io& io) {
    std::string file;
    bool reveal = false;
    for (const std::string& a : args) {
        if (a == "--reveal")
            reveal = true;
        else if (file.empty() && !a.starts_with("--"))
            file = a;
        else {
            io.err << "domora-cli btx config show: unexpected argument \"" << a << "\"\n";
            return kExitUsage;
        }
    }
    if (file.empty()) {
        io.err << "usage: domora-cli btx config show REZ.CFG [--reveal]\n";
        return kExitUsage;
    }
    // A missing file shows the defaults; a directory, a pipe or a huge file is refused.
    if (readFileBounded(file, kMaxConfigBytes).status != FileBytes::Status::Missing &&
        !readInputFile(file, kMaxConfigBytes, "btx config show", io.err))
        return kExitUsage;
    zentel::AccessConfig record;
    const ConfigLoad loaded = loadAccessConfig(file, accessConfigKeyPhrase(), record);
    if (loaded == ConfigLoad::Defaults)
        io.err << "domora-cli: \"" << file << "\" is missing or short; showing the defaults\n";
    else if (loaded == ConfigLoad::OtherVersion)
        io.err << "domora-cli: \"" << file << "\" has another version; showing the defaults\n";
    io.out << accessConfigToJson(record, reveal).dump(2) << '\n';
    return kExitOk;
}

int runBtxConfigWrite(const Args& args, Io& io) {
    if (args.size() != 1 || args[0].starts_with("--")) {
        io.err << "usage: domora-cli btx config write REZ.CFG < record.json\n";
        return kExitUsage;
    }
    const std::string& file = args[0];
    // Never more than a record can take: the rest of a larger input is left unread.
    std::string text(kConfigFormat.maxBytes + 1, '\0');
    io.in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(io.in.gcount()));
    Json json;
    if (const std::string error = parseCheckedJson(text, kConfigFormat, json); !error.empty()) {
        io.err << "domora-cli btx config write: standard input: " << error << '\n';
        return kExitUsage;
    }
    // Keys left out, and masked secrets, keep what the file holds now.
    const std::string phrase = accessConfigKeyPhrase();
    zentel::AccessConfig record;
    loadAccessConfig(file, phrase, record);
    if (const std::string error = applyAccessConfigJson(json, record); !error.empty()) {
        io.err << "domora-cli btx config write: " << error << '\n';
        return kExitUsage;
    }
    if (const std::string error = saveAccessConfig(file, phrase, record); !error.empty()) {
        io.err << "domora-cli btx config write: \"" << file << "\": " << error << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace domora::cli
