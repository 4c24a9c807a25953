#pragma once
// Why a file named on the command line could not be read, in the commands' messages.

#include "core/base/file_io.h"

namespace domora::cli {

inline const char* whyUnread(FileBytes::Status status) {
    switch (status) {
    case FileBytes::Status::Missing:
        return "does not exist";
    case FileBytes::Status::TooLarge:
        return "is too large";
    default:
        return "cannot be read";
    }
}

} // namespace domora::cli
