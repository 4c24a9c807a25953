#pragma once
// Whole-file reads with a size bound, and writes that replace a file in one step, so that a
// crash or a full disk never leaves half a file where a good one was.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace domora {

struct FileBytes {
    enum class Status { Ok, Missing, TooLarge, NotRegular, Unreadable };
    Status status = Status::Missing;
    std::string bytes; // filled only with Ok
};

// Reads a regular file of at most maxBytes. Never blocks on a pipe or a device; a directory,
// pipe or device is NotRegular.
FileBytes readFileBounded(const std::filesystem::path& path, std::size_t maxBytes);

enum class FileMode {
    Keep,    // a replaced file keeps its permissions; a new one is private to the user
    Private, // readable and writable by the user only, whatever the old file allowed
};

// Writes the bytes to a temporary file beside the target, flushes it to the disk and renames it
// over the target. On failure the target is left as it was and no temporary file remains.
// The temporary file has no name while it is written (where the file system allows), so that
// a crash leaves nothing behind; it is named ".NAME.domora-save" for the rename, and one of that
// name that an earlier crash left is removed (never one that a running save holds locked: that
// save's neighbour takes a random name beside it). The folder is never read, so a save costs
// the same in a folder of any size. Permissions are set on the new file only: a symbolic link
// at the target is replaced, and the file it points to is left alone.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         FileMode mode = FileMode::Keep);

} // namespace domora
