#pragma once
// The lenders' conditions library of the credit dialogs, loaded at run time by file name.

#include <filesystem>
#include <functional>

#include "core/base/shared_library.h"
#include "core/credit/lender_database.h"

namespace domora::gui {

// The lenders' conditions library "libdmr_data.so": looked for in the data directory when that
// is an absolute path (a data import may bring a newer one), then in lib/ of the running
// program's installation (or build folder), never in the current folder. A failed load is
// tried again on the next request; once loaded the library stays until unload() or the end of
// the program.
class ConditionsLibrary : public LenderLibrary {
public:
    static constexpr const char* kFileName = "libdmr_data.so";

    // The data directory is asked for at each attempt (the INI store can change it); the
    // program's directory tells the installation.
    ConditionsLibrary(std::function<std::filesystem::path()> dataDirectory,
                      std::filesystem::path programDirectory);

    bool ensureLoaded() override;
    bool showDatabase(std::uint8_t& kind, void** credit, const char* path) override;
    bool showMyself() override;

    bool loaded() const { return library_.isOpen(); }
    const std::filesystem::path& file() const { return library_.file(); }
    // Frees the library (before a data import replaces its files).
    void unload() { library_.close(); }

private:
    std::function<std::filesystem::path()> dataDirectory_;
    std::filesystem::path programDirectory_;
    SharedLibrary library_;
};

} // namespace domora::gui
