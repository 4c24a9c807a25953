#pragma once
// `domora-cli cept ...`: CEPT videotex pages decoded by the terminal library.

#include <iosfwd>

#include "cli/command.h"
#include "zentel/presentation.h"

namespace domora::cli {

int runCept(const Args& args, Io& io);

// `cept screen FILE [--json] [--tsw DIR]`: the screen after decoding the file's bytes, and
// the telesoftware files they carry, received into DIR.
int runCeptScreen(const Args& args, Io& io);

// `cept render FILE --png OUT.png [--size WIDTHxHEIGHT] [--no-colour] [--no-size]
// [--no-drcs]`: the page drawn as a terminal window of that client size shows it.
int runCeptRender(const Args& args, Io& io);

// The screen as `cept screen` prints it: 24 lines of 40 characters, UTF-8.
void printScreenText(const zentel::Presentation& p, std::ostream& out);

} // namespace domora::cli
