#include "cli/input_file.h"

#include <ostream>

#include "core/base/file_io.h"

namespace domora::cli {

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    if (bytes % kMiB == 0)
        return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> readInputFile(const std::string& path, std::size_t maxBytes,
                                         std::string_view command, std::ostream& err) {
    FileBytes file = readFileBounded(path, maxBytes);
    if (file.status == FileBytes::Status::Ok)
        return std::move(file.bytes);
    err << "domora-cli " << command << ": \"" << path << "\" ";
    switch (file.status) {
    case FileBytes::Status::Missing:
        err << "does not exist";
        break;
    case FileBytes::Status::TooLarge:
        err << "is larger than " << sizeText(maxBytes);
        break;
    case FileBytes::Status::NotRegular:
        err << "is not a regular file";
        break;
    default:
        err << "cannot be read";
        break;
    }
    err << '\n';
    return std::nullopt;
}

} // namespace domora::cli
