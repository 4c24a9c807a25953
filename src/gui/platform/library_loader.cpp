#include "gui/platform/library_loader.h"

#include "core/base/installation.h"

namespace domora::gui {

namespace {

// The agreed C interface of the conditions library.
using ShowTheDatabase = void (*)(unsigned char* kind, void** credit, const char* path);
using ShowMyselfDatabase = void (*)();

} // namespace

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
    return library_.open(installedLibrary(programDirectory_, kFileName));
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
