#include "install/core/installer.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <system_error>

#include "core/base/file_io.h"
#include "core/base/profile_file.h"
#include "core/base/windows_directory.h"

namespace domora::install {
namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// An XDG base folder: the variable when it holds an absolute path, else HOME/fallback.
std::filesystem::path xdgHome(const char* variable, const char* fallback) {
    const std::filesystem::path set = env(variable);
    if (set.is_absolute())
        return set;
    return std::filesystem::path(env("HOME")) / fallback;
}

// Shipped data that the program reads from its data directory (the target), where a data
// import may replace it; the sample plan and the INI file only come with a first installation.
bool isDataFile(const std::filesystem::path& rel) {
    return rel.parent_path() == "share/domora/data" && rel.filename() != "1.dmr" &&
           rel.filename() != "domora.ini";
}

bool isFontFile(const std::filesystem::path& rel) {
    return rel.parent_path() == "share/domora/fonts" && rel.extension() == ".bdf";
}

InstallResult failure(CopyStatus status) {
    switch (status) {
    case CopyStatus::SourceMissing:
        return {false, kNotFound};
    case CopyStatus::CannotWrite:
        return {false, kNotWritten};
    case CopyStatus::NoMemory:
        return {false, kNoMemory};
    case CopyStatus::Ok:
        break;
    }
    return {true, {}};
}

class Steps {
public:
    Steps(const InstallPaths& paths, const InstallHooks& hooks, FileCopier& copier)
        : paths_(paths), hooks_(hooks), copier_(copier) {}

    CopyStatus copy(const std::filesystem::path& from, const std::filesystem::path& to) {
        if (hooks_.copying)
            hooks_.copying(from, to);
        return copier_.copy(from, to);
    }

    InstallResult run() {
        const auto files = readManifest(paths_.source);
        if (!files)
            return {false, kNotFound};
        for (const auto& rel : *files)
            if (auto s = copy(paths_.source / rel, paths_.target / rel); s != CopyStatus::Ok)
                return failure(s);

        for (const auto& rel : *files)
            if (isDataFile(rel))
                if (auto s = copy(paths_.source / rel, paths_.target / rel.filename());
                    s != CopyStatus::Ok)
                    return failure(s);

        for (const auto& rel : *files)
            if (isFontFile(rel))
                if (auto s = copy(paths_.source / rel, paths_.userFonts / rel.filename());
                    s != CopyStatus::Ok)
                    return failure(s);
        if (hooks_.run)
            hooks_.run({"fc-cache", paths_.userFonts.string()});

        if (InstallResult r = firstInstallation(); !r.ok)
            return r;
        return desktopGroup();
    }

private:
    // An existing INI file, and with it the user's plan list, is left alone.
    InstallResult firstInstallation() {
        const std::filesystem::path ini = paths_.windowsDirectory / "domora.ini";
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(ini, ec)))
            return {true, {}};
        const std::filesystem::path data = paths_.source / "share/domora/data";
        if (auto s = copy(data / "1.dmr", paths_.target / "1.dmr"); s != CopyStatus::Ok)
            return failure(s);
        if (auto s = copy(data / "domora.ini", ini); s != CopyStatus::Ok)
            return failure(s);
        const FileBytes copied = readFileBounded(ini, kProfileFileMaxBytes);
        ProfileText text = ProfileText::parse(copied.bytes);
        if (copied.status != FileBytes::Status::Ok ||
            !text.set("LOCATION", "PATH", paths_.target.string()) ||
            !writeFileAtomically(ini, text.serialize()))
            return {false, kNotWritten};
        return {true, {}};
    }

    // Made anew on every installation: the old group goes first.
    InstallResult desktopGroup() {
        const auto files = install::desktopGroup(paths_.desktop, paths_.target);
        for (const DesktopFile& f : files) {
            std::error_code ec;
            std::filesystem::remove(f.path, ec);
        }
        for (const DesktopFile& f : files) {
            std::error_code ec;
            std::filesystem::create_directories(f.path.parent_path(), ec);
            if (!writeFileAtomically(f.path, f.text))
                return {false, kNotWritten};
        }
        return {true, {}};
    }

    const InstallPaths& paths_;
    const InstallHooks& hooks_;
    FileCopier& copier_;
};

} // namespace

void runAndWait(const std::vector<std::string>& argv) {
    if (argv.empty())
        return;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

InstallPaths userInstallPaths(std::filesystem::path source, std::filesystem::path target) {
    InstallPaths p;
    p.source = std::move(source);
    p.target = std::move(target);
    p.windowsDirectory =
        windowsDirectory(env("DOMORA_WINDIR"), env("XDG_CONFIG_HOME"), env("HOME"));
    const std::filesystem::path data = xdgHome("XDG_DATA_HOME", ".local/share");
    const std::filesystem::path config = xdgHome("XDG_CONFIG_HOME", ".config");
    p.userFonts = data / "fonts";
    p.desktop = {data / "applications", data / "desktop-directories",
                 config / "menus/applications-merged"};
    return p;
}

std::filesystem::path typedFolder(const std::string& text) {
    std::string s = text;
    if (s == "~" || s.starts_with("~/"))
        s = env("HOME") + s.substr(1);
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

std::optional<std::filesystem::path> distributionOf(const std::filesystem::path& programDir) {
    if (programDir.empty())
        return std::nullopt;
    for (std::filesystem::path dir = programDir;; dir = dir.parent_path()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / kManifest, ec))
            return dir;
        if (dir == dir.parent_path())
            return std::nullopt;
    }
}

std::optional<std::vector<std::filesystem::path>> readManifest(const std::filesystem::path& source) {
    const FileBytes manifest = readFileBounded(source / kManifest, 1u << 20);
    if (manifest.status != FileBytes::Status::Ok)
        return std::nullopt;
    std::vector<std::filesystem::path> files;
    std::string_view rest = manifest.bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty())
            continue;
        const std::filesystem::path rel(line);
        bool inside = rel.is_relative();
        for (const auto& part : rel)
            inside = inside && part != "..";
        if (inside)
            files.push_back(rel.lexically_normal());
    }
    return files;
}

InstallResult runInstallation(const InstallPaths& paths, const InstallHooks& hooks,
                              FileCopier& copier) {
    return Steps(paths, hooks, copier).run();
}

} // namespace domora::install
