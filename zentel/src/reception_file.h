#pragma once
// The reception directory, opened once, and the temporary file that a telesoftware transfer
// fills. Everything is created relative to the directory's descriptor and never through a
// symbolic link, so that nothing planted in the directory can send a write elsewhere.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "zentel/telesoftware.h"

namespace zentel {

class ReceptionFile {
public:
    explicit ReceptionFile(const std::filesystem::path& directory);
    // Removes the temporary file of an unfinished transfer.
    ~ReceptionFile();
    ReceptionFile(const ReceptionFile&) = delete;
    ReceptionFile& operator=(const ReceptionFile&) = delete;

    // Creates the temporary file afresh; what stood under its name before (a previous
    // transfer's file, a symbolic link) is removed first.
    bool create();
    bool open() const { return fd_ >= 0; }
    // The bytes appended since create().
    std::uint64_t size() const { return size_; }
    // A failed write is remembered; the transfer cannot be finished then.
    void append(std::span<const std::uint8_t> bytes);
    // Dates the file (when given), closes it and renames it to `name`, which replaces a file
    // of that name only now, and records the centre it came from (when known; see
    // telesoftware_origin.h). On failure the temporary file is removed.
    std::optional<ReceivedFile> finish(const std::string& name,
                                       std::optional<std::time_t> modified,
                                       std::string_view centre = {});
    // Closes and removes the temporary file.
    void discard();

private:
    void close();

    int directory_ = -1;
    int fd_ = -1;
    bool failed_ = false;
    std::uint64_t size_ = 0;
};

} // namespace zentel
