// Page bytes with telesoftware through the page decoder into a reception directory, in chunks
// of varying size. Nothing may crash, and nothing but regular files may appear, all of them
// inside the reception directory.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <system_error>

#include "zentel/page_decoder.h"
#include "zentel/telesoftware.h"

namespace {

namespace fs = std::filesystem;

class QuietHost final : public zentel::TelesoftwareHost {
public:
    void telesoftwareStatus(std::string_view, bool) override {}
};

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

// One installation directory for the run, removed at its end.
struct TemporaryInstall {
    TemporaryInstall() {
        std::string pattern = (fs::temp_directory_path() / "tsw-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        path = pattern;
    }
    ~TemporaryInstall() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

const fs::path& installDirectory() {
    static const TemporaryInstall install;
    return install.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const fs::path& install = installDirectory();
    const fs::path tsw = zentel::setUpReceptionDirectory(install);
    {
        QuietHost host;
        zentel::TelesoftwareReceiver receiver(tsw, host);
        auto presentation = std::make_unique<zentel::Presentation>();
        auto page = std::make_unique<zentel::PageBuffer>();
        zentel::PageDecoder decoder(*presentation, *page);
        decoder.setTransparentDataSink(&receiver);
        const std::size_t chunk = 1 + data[0] * 13u;
        std::span<const std::uint8_t> rest(data + 1, size - 1);
        while (!rest.empty()) {
            const std::size_t n = std::min(chunk, rest.size());
            zentel::decodeBytes(decoder, *page, rest.first(n));
            rest = rest.subspan(n);
        }
        decoder.setTransparentDataSink(nullptr);
    }
    for (const auto& e : fs::directory_iterator(install))
        check(e.path().filename() == zentel::kReceptionFolder);
    for (const auto& e : fs::directory_iterator(tsw)) {
        check(e.symlink_status().type() == fs::file_type::regular);
        fs::remove(e.path());
    }
    return 0;
}
