#include "cli/btx_options.h"

#include <algorithm>
#include <ostream>

#include "cli/input_file.h"
#include "core/online/access_config_file.h"
#include "core/online/key_phrase.h"

namespace domora::cli {

bool parseBtxOptions(const Args& args, std::initializer_list<std::string_view> allowed,
                     std::string_view usage, BtxOptions& options, Io& io) {
    const bool takesFile = usage.find(" FILE") != std::string_view::npos;
    const auto allows = [&](std::string_view o) {
        return std::find(allowed.begin(), allowed.end(), o) != allowed.end();
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--config" || a == "--port" || a == "--tcp") && allows(a)) {
            if (i + 1 == args.size()) {
                io.err << "domora-cli: " << a << " needs a value\n";
                return false;
            }
            (a == "--config" ? options.config : a == "--port" ? options.port : options.tcp) =
                args[++i];
        } else if (a == "--reveal" && allows(a)) {
            options.reveal = true;
        } else if (takesFile && options.file.empty() && !a.starts_with("--")) {
            options.file = a;
        } else {
            io.err << "domora-cli: unexpected argument \"" << a << "\"\n";
            io.err << "usage: domora-cli " << usage << '\n';
            return false;
        }
    }
    if (takesFile && options.file.empty()) {
        io.err << "usage: domora-cli " << usage << '\n';
        return false;
    }
    return true;
}

bool loadConfigOption(const BtxOptions& options, zentel::AccessConfig& config,
                      std::string_view command, Io& io) {
    if (options.config.empty())
        return true;
    if (!readInputFile(options.config, kMaxConfigBytes, command, io.err))
        return false;
    if (loadAccessConfig(options.config, accessConfigKeyPhrase(), config) != ConfigLoad::Loaded)
        io.err << "domora-cli " << command << ": \"" << options.config
               << "\" is short or of another version; using the defaults\n";
    return true;
}

} // namespace domora::cli
