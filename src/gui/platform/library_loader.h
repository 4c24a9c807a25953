#pragma once
// Libraries loaded at run time by file name (dlopen), their entry points looked up by name;
// and the lenders' conditions library of the credit dialogs on top of that.

#include <filesystem>
#include <functional>

#include "core/credit/lender_database.h"

namespace domora::gui {

// One library, open from open() until close() or destruction. Closing lets go of the handle;
// the library's code stays mapped until the process ends, and opening it again finds it there.
class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Loads the file at this path (nothing is searched); false when it cannot be loaded.
    bool open(const std::filesystem::path& file);
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    // The file that open() loaded; empty while none is open.
    const std::filesystem::path& file() const { return file_; }
    // The entry point of this name, or null.
    void* symbol(const char* name) const;

private:
    void* handle_ = nullptr;
    std::filesystem::path file_;
};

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
