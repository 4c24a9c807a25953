// `btx config show REZ.CFG [--reveal]` and `btx config write REZ.CFG` (JSON on stdin).

#include <istream>
#include <iterator>
#include <ostream>

#include "cli/access_config_json.h"
#include "cli/btx_command.h"
#include "cli/input_file.h"
#include "core/base/file_io.h"
#include "core/online/access_config_file.h"
#include "core/online/key_phrase.h"

namespace domora::cli {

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
    const std::string text{std::istreambuf_iterator<char>(io.in), {}};
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        io.err << "domora-cli btx config write: standard input is not valid JSON\n";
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
