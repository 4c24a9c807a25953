/*
 * Installs a distribution for one user and works out the paths this needs. runInstallation makes
 * source and target absolute and hands over to Steps, which copies the manifest's files, then the
 * data files and fonts to their second places, makes the menu group and writes the INI file last.
 * The first failure ends the run and leaves what was already copied; since the INI file then does
 * not yet name the target, a repeated run can complete the work. The remaining functions turn
 * typed text, environment and program location into the folders to use.
 */
#include "install/core/installer.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#include "core/base/file_io.h"
#include "core/base/profile_file.h"
#include "core/base/windows_directory.h"
#include "install/core/data_folder.h"

namespace domora::install {
namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// An XDG base folder: the variable when it holds an absolute path, else HOME/fallback.
std::filesystem::path xdgHome(const char* variable, const char* fallback) {
    // A relative value is ignored, as the XDG rules ask; an unset variable gives an empty path and
    // falls through the same way.
    const std::filesystem::path set = env(variable);
    if (set.is_absolute())
        return set;
    return std::filesystem::path(env("HOME")) / fallback;
}

// The extension is compared with its case, so a name ending in ".BDF" is not taken for a font.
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

// The state of one run. It holds references only, so paths, hooks and copier must outlive it.
// Sharing one copier means that a drop to the small block lasts for all later files.
class Steps {
public:
    Steps(const InstallPaths& paths, const InstallHooks& hooks, FileCopier& copier)
        : paths_(paths), hooks_(hooks), copier_(copier) {}

    // The hook is optional and is called before the copy, so it also hears of a file that then
    // fails. A file already at the destination is replaced.
    CopyStatus copy(const std::filesystem::path& from, const std::filesystem::path& to) {
        if (hooks_.copying)
            hooks_.copying(from, to);
        return copier_.copy(from, to);
    }

    InstallResult run() {
        if (paths_.target.empty())
            return {false, kNoTarget};
        // Read before the first change, so a source without a readable manifest leaves the target
        // untouched.
        const auto files = readManifest(paths_.source);
        if (!files)
            return {false, kNotFound};
        // A copy clears leftovers only beside its own destination. Doing it for all of them up
        // front also covers files that this run may leave alone, such as an existing INI file.
        removeLeftovers(*files);
        for (const auto& rel : *files)
            if (auto s = copy(paths_.source / rel, paths_.target / rel); s != CopyStatus::Ok)
                return failure(s);

        // These files arrive twice: under their manifest path, and directly in the target, which
        // the INI file names as the data folder. For example, share/domora/data/x.dat also becomes
        // x.dat in the target.
        for (const auto& rel : *files)
            if (isShippedDataFile(rel))
                if (auto s = copy(paths_.source / rel, paths_.target / rel.filename());
                    s != CopyStatus::Ok)
                    return failure(s);

        for (const auto& rel : *files)
            if (isFontFile(rel))
                if (auto s = copy(paths_.source / rel, paths_.userFonts / rel.filename());
                    s != CopyStatus::Ok)
                    return failure(s);
        // Runs once all fonts are in place. The hook's outcome does not affect the installation.
        if (hooks_.run)
            hooks_.run({"fc-cache", paths_.userFonts.string()});

        // Stays empty when an existing INI file is to be left alone; then nothing is written at
        // the end.
        std::optional<ProfileText> ini;
        if (InstallResult r = prepareIni(ini); !r.ok)
            return r;
        if (InstallResult r = desktopGroup(); !r.ok)
            return r;
        // Last: an INI file that names the data folder tells every later installation that
        // this one was complete, so nothing may fail after it is written.
        if (ini && !writeIni(*ini))
            return {false, kNotWritten};
        return {true, {}};
    }

private:
    std::filesystem::path iniFile() const { return paths_.windowsDirectory / "domora.ini"; }
    std::filesystem::path samplePlan() const { return paths_.target / kSamplePlan; }
    std::filesystem::path shippedData() const { return paths_.source / kShippedData; }

    // Temporaries that interrupted installations left beside the files this one writes.
    void removeLeftovers(const std::vector<std::filesystem::path>& files) const {
        for (const auto& rel : files) {
            removeCopyLeftovers(paths_.target / rel);
            if (isShippedDataFile(rel))
                removeCopyLeftovers(paths_.target / rel.filename());
            if (isFontFile(rel))
                removeCopyLeftovers(paths_.userFonts / rel.filename());
        }
        removeCopyLeftovers(samplePlan());
        removeCopyLeftovers(iniFile());
        for (const DesktopFile& f : install::desktopGroup(paths_.desktop, paths_.target))
            removeCopyLeftovers(f.path);
    }

    // The INI file that this installation writes at its end, if any. A first installation (no
    // INI file yet) writes the shipped one and brings the sample plan. An existing INI file, and
    // with it the user's plan list, is left alone, unless it names no data folder (the program
    // was started before an installation was complete, or one was cut off): then the target
    // goes into it, and the sample plan into the target when it has none.
    InstallResult prepareIni(std::optional<ProfileText>& ini) {
        // Needed even when the user has an INI file, because its empty plan list may have to be
        // filled from the shipped one.
        const FileBytes shippedBytes =
            readFileBounded(shippedData() / "domora.ini", kProfileFileMaxBytes);
        if (shippedBytes.status != FileBytes::Status::Ok)
            return {false, kNotFound};
        const ProfileText shipped = ProfileText::parse(shippedBytes.bytes);
        std::error_code ec;
        bool copySample = true;
        ProfileText text = shipped;
        if (std::filesystem::exists(std::filesystem::symlink_status(iniFile(), ec))) {
            const FileBytes old = readFileBounded(iniFile(), kProfileFileMaxBytes);
            // An INI file that is there but cannot be read is not overwritten, and the
            // installation still succeeds.
            if (old.status != FileBytes::Status::Ok)
                return {true, {}};
            text = ProfileText::parse(old.bytes);
            if (namesDataFolder(text))
                return {true, {}};
            // Only this branch spares a plan already in the target; a first installation replaces
            // it.
            copySample =
                !std::filesystem::exists(std::filesystem::symlink_status(samplePlan(), ec));
        }
        // Comes before the sample plan is copied, so a target that cannot stand in the INI file
        // fails without that copy.
        ini = withDataFolder(std::move(text), shipped, paths_.target, copySample);
        if (!ini)
            return {false, kNotWritten};
        // The plan must be there before the INI file is written, since the list in that file may
        // name it.
        if (copySample)
            if (auto s = copy(shippedData() / kSamplePlan, samplePlan()); s != CopyStatus::Ok)
                return failure(s);
        return {true, {}};
    }

    // In one step, so that no INI file without its data folder is ever seen.
    bool writeIni(const ProfileText& ini) {
        std::error_code ec;
        // An error is not looked at here: without the folder the write below fails and reports it.
        std::filesystem::create_directories(paths_.windowsDirectory, ec);
        // Names the shipped file as the source, although the text written is the one prepareIni
        // put together.
        if (hooks_.copying)
            hooks_.copying(shippedData() / "domora.ini", iniFile());
        return writeFileAtomically(iniFile(), ini.serialize());
    }

    // Made anew on every installation: the old group goes first.
    InstallResult desktopGroup() {
        // The qualified name is needed, as this method hides the free function of the same name.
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

// Gives no result: a command that cannot be started or that ends with an error goes unnoticed by
// the caller.
void runAndWait(const std::vector<std::string>& argv) {
    if (argv.empty())
        return;
    std::vector<char*> args;
    // The pointers lead into the strings of argv, which must stay unchanged until the process is
    // started. The list has to end with a null pointer.
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return;
    int status = 0;
    // A signal can interrupt the wait; without another try the function would return while the
    // command still runs.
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
    // Only the user's own home is expanded; "~name/x" stays an ordinary relative path. With HOME
    // "/home/u", "~/domora//" becomes "/home/u/domora//" and then loses both slashes.
    if (s == "~" || s.starts_with("~/"))
        s = env("HOME") + s.substr(1);
    // The size check keeps "/" itself from being trimmed to nothing.
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    // An empty path is what the installation refuses as having no target.
    if (s.empty())
        return {};
    // The desktop entries and the INI file need the folder itself, wherever they are read.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(s, ec);
    return ec ? std::filesystem::path() : absolute;
}

std::optional<std::filesystem::path> distributionOf(const std::filesystem::path& programDir) {
    if (programDir.empty())
        return std::nullopt;
    // Climbs from the program's folder to the nearest one holding a manifest: from /m/dist/bin it
    // finds /m/dist. The root is its own parent, which ends the search.
    for (std::filesystem::path dir = programDir;; dir = dir.parent_path()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / kManifest, ec))
            return dir;
        if (dir == dir.parent_path())
            return std::nullopt;
    }
}

std::optional<std::vector<std::filesystem::path>>
readManifest(const std::filesystem::path& source) {
    // The manifest is read up to a limit of 1 MiB.
    const FileBytes manifest = readFileBounded(source / kManifest, 1u << 20);
    if (manifest.status != FileBytes::Status::Ok)
        return std::nullopt;
    std::vector<std::filesystem::path> files;
    std::string_view rest = manifest.bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without a line break is taken as well: the search finds no end, substr gives
        // all that is left, and the rest becomes empty.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty())
            continue;
        const std::filesystem::path rel(line);
        // An absolute line would replace the folder it is joined to, and ".." could lead out of
        // it. Such lines are skipped without failing the whole manifest, even one like "a/../b"; a
        // name like "a..b" passes.
        bool inside = rel.is_relative();
        for (const auto& part : rel)
            inside = inside && part != "..";
        // Normalizing turns "./share//domora/fonts/a.bdf" into "share/domora/fonts/a.bdf", which
        // the comparisons of parent paths depend on.
        if (inside)
            files.push_back(rel.lexically_normal());
    }
    return files;
}

InstallResult runInstallation(const InstallPaths& paths, const InstallHooks& hooks,
                              FileCopier& copier) {
    // This copy lives until run returns, as Steps refers to it.
    InstallPaths absolute = paths;
    std::error_code ec;
    // Empty paths are left empty, so that run can still tell a missing target from the current
    // directory.
    for (std::filesystem::path* p : {&absolute.source, &absolute.target})
        if (!p->empty() && p->is_relative())
            *p = std::filesystem::absolute(*p, ec);
    return Steps(absolute, hooks, copier).run();
}

} // namespace domora::install
