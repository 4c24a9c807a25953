#pragma once
// Whole-file reads with a size bound, and writes that replace a file in one step, so that a
// crash or a full disk never leaves half a file where a good one was.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace domora {

struct FileBytes {
    enum class Status { Ok, Missing, TooLarge, Unreadable };
    Status status = Status::Missing;
    std::string bytes; // filled only with Ok
};

// Reads a regular file of at most maxBytes. Never blocks on a pipe or a device.
FileBytes readFileBounded(const std::filesystem::path& path, std::size_t maxBytes);

// Writes the bytes to a temporary file beside the target, flushes it to the disk and renames it
// over the target. On failure the target is left as it was and no temporary file remains.
// A file that is replaced keeps its permissions; a new one is private to the user.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace domora
