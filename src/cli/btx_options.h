#pragma once
// The arguments shared by the btx subcommands that run a terminal session.

#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "zentel/access_config.h"

namespace domora::cli {

struct BtxOptions {
    std::string file; // the one positional argument, if the command takes one
    std::string config;
    std::string port;
    std::string tcp;
    bool reveal = false;
};

// Accepts only the given options ("--config", "--port", "--tcp" take a value); a positional argument
// is taken when `usage` names one (it begins with a word in capitals after the command).
bool parseBtxOptions(const Args& args, std::initializer_list<std::string_view> allowed,
                     std::string_view usage, BtxOptions& options, Io& io);

// The record of --config (read with the key phrase setting), or the defaults without it.
// False, with a message, when the file given cannot be read.
bool loadConfigOption(const BtxOptions& options, zentel::AccessConfig& config,
                      std::string_view command, Io& io);

} // namespace domora::cli
