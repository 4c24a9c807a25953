/*
 * Sets up the folder that holds the program's data and records it in the INI file. setUpDataFolder
 * copies first and rewrites the INI file last, so that a named folder stands for a finished setup
 * and namesDataFolder is enough to skip the work on later starts. Its copies keep whatever is at
 * the destination, which lets an attempt that was cut short be repeated.
 * setUpDataFolderOnFirstStart supplies the folder from the environment and the source from the
 * installation, and turns a failure into a message.
 */
#include "install/core/data_folder.h"

#include <cstdlib>
#include <system_error>

#include "core/base/file_io.h"
#include "core/base/installation.h"
#include "install/core/installer.h"

namespace domora::install {
namespace {

// Looks at the entry itself and not through a link, so a link whose target is gone still counts as
// present.
bool present(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

std::string reasonOf(CopyStatus status) {
    switch (status) {
    case CopyStatus::SourceMissing:
        return kNotFound;
    case CopyStatus::NoMemory:
        return kNoMemory;
    // Ok only completes the switch: callers ask for a reason after a failed copy.
    case CopyStatus::CannotWrite:
    case CopyStatus::Ok:
        break;
    }
    return kNotWritten;
}

// A std::string cannot be built from null, so an unset variable reads as an empty one.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace

std::string dataFolderFailure(const std::filesystem::path& folder, const std::string& reason) {
    std::string text = "Das Datenverzeichnis ";
    if (!folder.empty())
        text += folder.string() + " ";
    return text + "kann nicht eingerichtet werden:\n" + reason +
           "\n\nDie Finanzpläne werden im aktuellen Verzeichnis gespeichert.";
}

// Compares the whole parent path, so a file in a subfolder of the shipped data does not count. The
// manifest's paths must be normalized for this to match, as readManifest leaves them.
bool isShippedDataFile(const std::filesystem::path& rel) {
    return rel.parent_path() == kShippedData && rel.filename() != kSamplePlan &&
           rel.filename() != "domora.ini";
}

bool namesDataFolder(const ProfileText& ini) {
    const std::optional<std::string> path = ini.value(kLocationSection, kLocationPathKey);
    return path && !path->empty();
}

std::optional<ProfileText> withDataFolder(ProfileText ini, const ProfileText& shipped,
                                          const std::filesystem::path& folder,
                                          bool bringsSample) {
    // A missing FILES section and one without keys are treated alike: both mean that the user has
    // no plans listed.
    const auto plans = ini.keys("FILES");
    if (bringsSample && (!plans || plans->empty()))
        for (const std::string& key : shipped.keys("FILES").value_or(std::vector<std::string>{}))
            ini.set("FILES", key, shipped.value("FILES", key).value_or(""));
    if (!ini.set(kLocationSection, kLocationPathKey, folder.string()))
        return std::nullopt;
    return ini;
}

std::filesystem::path userDataFolder(const std::string& xdgDataHome, const std::string& home) {
    const std::filesystem::path xdg = xdgDataHome;
    // An empty or relative path is not absolute: with XDG_DATA_HOME "data" and HOME "/home/u" the
    // result is /home/u/.local/share/domora.
    if (xdg.is_absolute())
        return xdg / "domora";
    const std::filesystem::path h = home;
    if (h.is_absolute())
        return h / ".local/share/domora";
    return {};
}

DataFolderSetup setUpDataFolder(IniStore& ini, const std::filesystem::path& source,
                                const std::filesystem::path& folder, FileCopier& copier) {
    if (namesDataFolder(ini.contents()))
        return {true, false, {}};
    const auto fail = [&](const std::string& reason) {
        return DataFolderSetup{false, false, dataFolderFailure(folder, reason)};
    };
    if (folder.empty() || !folder.is_absolute())
        return fail(kNoTarget);
    // Manifest and INI file are both read before anything is created, so an incomplete source
    // leaves no new folder behind.
    const auto files = readManifest(source);
    const FileBytes shippedIni =
        readFileBounded(source / kShippedData / "domora.ini", kProfileFileMaxBytes);
    if (!files || shippedIni.status != FileBytes::Status::Ok)
        return fail(kNotFound);

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Asks for the result instead of the error code: a folder that was there already is fine, a
    // file of that name is not.
    if (!std::filesystem::is_directory(folder, ec))
        return fail(kNotWritten);
    for (const auto& rel : *files)
        if (isShippedDataFile(rel))
            if (CopyStatus s = copier.copy(source / rel, folder / rel.filename(),
                                           AtDestination::Keep);
                s != CopyStatus::Ok)
                return fail(reasonOf(s));
    // Must be settled before the copy, after which the plan would be found either way. It also
    // decides below whether the plan list may be filled.
    const bool bringsSample = !present(folder / kSamplePlan);
    if (bringsSample)
        if (CopyStatus s = copier.copy(source / kShippedData / kSamplePlan, folder / kSamplePlan,
                                       AtDestination::Keep);
            s != CopyStatus::Ok)
            return fail(reasonOf(s));

    const ProfileText shipped = ProfileText::parse(shippedIni.bytes);
    bool changed = false;
    const bool written = ini.rewrite([&](ProfileText& text) {
        if (namesDataFolder(text))
            return true; // named meanwhile: that one stays
        // Works on a copy, so the text stays unchanged when the folder cannot be named.
        std::optional<ProfileText> named = withDataFolder(text, shipped, folder, bringsSample);
        if (!named)
            return false;
        text = std::move(*named);
        changed = true;
        return true;
    });
    if (!written)
        return fail(kNotWritten);
    // changed is still false here when the folder was named by someone else between the first
    // check and the rewrite.
    return {true, changed, {}};
}

void setUpDataFolderOnFirstStart(IniStore& ini, UserDialogue& dialogue) {
    if (namesDataFolder(ini.contents()))
        return;
    const std::filesystem::path folder = userDataFolder(env("XDG_DATA_HOME"), env("HOME"));
    const std::optional<std::filesystem::path> root = installationRoot(programDirectory());
    FileCopier copier;
    const DataFolderSetup setup = root ? setUpDataFolder(ini, *root, folder, copier)
                                       : DataFolderSetup{false, false,
                                                         dataFolderFailure(folder, kNotFound)};
    if (!setup.ok)
        dialogue.message(setup.message, kCaption, Buttons::Ok, Icon::Exclamation);
}

} // namespace domora::install
