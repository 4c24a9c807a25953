#pragma once
// The data folder that the INI file names (LOCATION / PATH), and what goes into it: shared by
// the installer and by the program's first start, so that both set it up alike. An INI file
// that names its data folder means a complete setup; it is written last.

#include <filesystem>
#include <optional>
#include <string>

#include "core/base/dialogue.h"
#include "core/base/profile_file.h"
#include "core/plan/ini_store.h"
#include "install/core/file_copy.h"

namespace domora::install {

inline constexpr const char* kSamplePlan = "1.dmr";
inline constexpr const char* kShippedData = "share/domora/data";

// The message of a failed setup: the folder, the reason (one of the installer's messages) and
// what the program does instead.
std::string dataFolderFailure(const std::filesystem::path& folder, const std::string& reason);

// A file of the manifest that the program reads from its data folder (where a data import may
// replace it): the shipped data but for the sample plan and the INI file, which only come with
// a first setup.
bool isShippedDataFile(const std::filesystem::path& rel);

// Whether the INI text names a data folder (a non-empty LOCATION / PATH).
bool namesDataFolder(const ProfileText& ini);

// The INI text naming `folder` as its data folder. When the sample plan is brought into the
// folder, a list without plans gets the shipped list, which names it; the user's own list and
// every other key stay. None when the folder cannot stand in the file (a line break).
std::optional<ProfileText> withDataFolder(ProfileText ini, const ProfileText& shipped,
                                          const std::filesystem::path& folder,
                                          bool bringsSample);

// $XDG_DATA_HOME/domora (when absolute), else HOME/.local/share/domora; empty without either.
std::filesystem::path userDataFolder(const std::string& xdgDataHome, const std::string& home);

struct DataFolderSetup {
    bool ok = false;
    bool done = false;   // the INI file was changed to name the folder
    std::string message; // the failure's message, empty on success
};

// On a start whose INI file names no data folder: makes `folder` and copies into it, from the
// installation at `source`, its shipped data files and the sample plan, never replacing a
// file that is there; then names the folder in the INI file, in one step. An INI file that
// names a folder already is left alone. On a failure the INI file stays as it was, so the next
// start tries again.
DataFolderSetup setUpDataFolder(IniStore& ini, const std::filesystem::path& source,
                                const std::filesystem::path& folder, FileCopier& copier);

// The same for the running program, from its environment and its installation; a failure is
// told through the dialogue, and the program goes on with the folder it has.
void setUpDataFolderOnFirstStart(IniStore& ini, UserDialogue& dialogue);

} // namespace domora::install
