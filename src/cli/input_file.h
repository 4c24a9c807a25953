#pragma once
// The one reader of the FILE arguments of domora-cli: a regular file of bounded size. A
// directory, pipe or device, a file that is too large or cannot be read gives a message, and
// the command ends with exit status 2.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace domora::cli {

// The bound of videotex page files (`cept screen`, `cept render`).
inline constexpr std::size_t kMaxPageBytes = std::size_t{1} << 20;

// The bound of "ReZ.cfg" files, as the configuration reader has it.
inline constexpr std::size_t kMaxConfigBytes = std::size_t{1} << 20;

// "16 MiB" for a whole number of MiB, else "N bytes": a bound as the messages name it.
std::string sizeText(std::size_t bytes);

// The file's bytes, or nullopt after "domora-cli COMMAND: "PATH" ..." on err.
std::optional<std::string> readInputFile(const std::string& path, std::size_t maxBytes,
                                         std::string_view command, std::ostream& err);

} // namespace domora::cli
