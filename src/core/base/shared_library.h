#pragma once
// Libraries loaded at run time by file name (dlopen), their entry points looked up by name:
// the modules of the program (print, PDF) and the lenders' conditions library.

#include <filesystem>

namespace domora {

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

} // namespace domora
