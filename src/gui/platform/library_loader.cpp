#include "gui/platform/library_loader.h"

#include <dlfcn.h>

#include <system_error>

#include "core/base/installation.h"

namespace domora::gui {

namespace {

// The agreed C interface of the conditions library.
using ShowTheDatabase = void (*)(unsigned char* kind, void** credit, const char* path);
using ShowMyselfDatabase = void (*)();

} // namespace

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

ConditionsLibrary::ConditionsLibrary(std::function<std::filesystem::path()> dataDirectory,
                                     std::filesystem::path programDirectory)
    : dataDirectory_(std::move(dataDirectory)), programDirectory_(std::move(programDirectory)) {}

bool ConditionsLibrary::ensureLoaded() {
    if (library_.isOpen())
        return true;
    // Only from a folder named absolutely: a relative or missing data path would mean the
    // folder the program was started from, where anybody may have put a library.
    const std::filesystem::path data = dataDirectory_ ? dataDirectory_() : std::filesystem::path{};
    if (data.is_absolute() && library_.open(data / kFileName))
        return true;
    const auto root = installationRoot(programDirectory_);
    return root && root->is_absolute() && library_.open(*root / "lib" / kFileName);
}

bool ConditionsLibrary::showDatabase(std::uint8_t& kind, void** credit, const char* path) {
    auto* show = reinterpret_cast<ShowTheDatabase>(library_.symbol("SHOWTHEDATABASE"));
    if (!show)
        return false;
    unsigned char k = kind;
    show(&k, credit, path);
    kind = k;
    return true;
}

bool ConditionsLibrary::showMyself() {
    auto* show = reinterpret_cast<ShowMyselfDatabase>(library_.symbol("SHOWMYSELFDATABASE"));
    if (!show)
        return false;
    show();
    return true;
}

} // namespace domora::gui
