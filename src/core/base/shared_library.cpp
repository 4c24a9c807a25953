#include "core/base/shared_library.h"

#include <dlfcn.h>

#include <system_error>

namespace domora {

SharedLibrary::~SharedLibrary() {
    close();
}

bool SharedLibrary::open(const std::filesystem::path& file) {
    close();
    file_.clear();
    // Only a path with a directory part: dlopen must not search the library path.
    if (!file.has_parent_path())
        return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    // Never unmapped: a library with widgets in it leaves Qt holding pointers into its code
    // and data (meta-type interfaces), which a later use would follow into freed memory.
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle_)
        file_ = file;
    return handle_ != nullptr;
}

void SharedLibrary::close() {
    if (handle_)
        dlclose(handle_);
    handle_ = nullptr;
    file_.clear();
}

void* SharedLibrary::symbol(const char* name) const {
    return handle_ ? dlsym(handle_, name) : nullptr;
}

} // namespace domora
