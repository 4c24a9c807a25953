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
    // Only a path with a directory part: dlopen must not search the library path.
    if (!file.has_parent_path())
        return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle_ != nullptr;
}

void SharedLibrary::close() {
    if (handle_)
        dlclose(handle_);
    handle_ = nullptr;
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
    std::filesystem::path data = dataDirectory_ ? dataDirectory_() : std::filesystem::path{};
    if (data.empty())
        data = std::filesystem::current_path();
    if (library_.open(std::filesystem::absolute(data) / kFileName))
        return true;
    if (programDirectory_.empty())
        return false;
    if (library_.open(programDirectory_ / kFileName))
        return true;
    // An installed tree keeps its libraries in lib/ beside bin/.
    const auto root = installationRoot(programDirectory_);
    return root && library_.open(*root / "lib" / kFileName);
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
