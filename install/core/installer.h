#pragma once
// The installation's steps, each only after every earlier one succeeded:
//  1. the files of the distribution's manifest, from the source tree to the same places below
//     the target, and its shipped data (share/domora/data, but for the sample plan and the
//     INI file) also into the target itself, the data directory;
//  2. the videotex fonts into the user's font folder (replacing files of the same name), and
//     the font cache refreshed when fc-cache is there;
//  3. only when the Windows directory holds no domora.ini yet, or one without LOCATION / PATH:
//     the sample plan into the target (the data directory; kept when one is there already);
//  4. the desktop's program group, made anew;
//  5. with step 3, the INI file with LOCATION / PATH = the target, in one step and last, so
//     that an INI file naming its data folder means a complete installation.
// Temporaries that interrupted installations left beside these files go first. An empty
// target is refused; a relative source or target is taken from the current folder.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "install/core/desktop_entries.h"
#include "install/core/file_copy.h"

namespace domora::install {

inline constexpr const char* kManifest = "share/domora/manifest.txt";
inline constexpr const char* kTargetPreset = "~/.local/opt/domora";

inline constexpr const char* kCaption = "Domora";
inline constexpr const char* kNotFound = "Datei kann nicht gefunden werden !";
inline constexpr const char* kNotWritten = "Datei kann nicht geschrieben werden !";
inline constexpr const char* kNoMemory = "Nicht genügend Speicher !";
inline constexpr const char* kNoTarget = "Kein Zielverzeichnis angegeben !";

struct InstallPaths {
    std::filesystem::path source;
    std::filesystem::path target;
    std::filesystem::path windowsDirectory;
    std::filesystem::path userFonts;
    DesktopFolders desktop;
};

// The folders of the user's environment (HOME, XDG_DATA_HOME, XDG_CONFIG_HOME, DOMORA_WINDIR),
// for the given source and target.
InstallPaths userInstallPaths(std::filesystem::path source, std::filesystem::path target);

// A folder as typed: a leading "~/" is the home folder, a trailing "/" goes and a relative
// folder is taken from the current one; nothing typed is an empty path.
std::filesystem::path typedFolder(const std::string& text);

// The distribution folder an installer program in it was started from: the nearest of its
// folder's ancestors that holds the manifest; none when there is none.
std::optional<std::filesystem::path> distributionOf(const std::filesystem::path& programDir);

struct InstallHooks {
    // Before each file is copied (to show it).
    std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)> copying;
    // Runs a program with its arguments (no shell); unset: fc-cache is not run.
    std::function<void(const std::vector<std::string>& argv)> run;
};

// Runs a program found on PATH with its arguments (no shell) and waits for it; a program that
// is not there is no error.
void runAndWait(const std::vector<std::string>& argv);

struct InstallResult {
    bool ok = false;
    std::string message; // the failure's message, empty on success
};

// The manifest's relative paths; none when it cannot be read. A line that would lead out of
// the tree (absolute, or with "..") is not taken.
std::optional<std::vector<std::filesystem::path>> readManifest(const std::filesystem::path& source);

InstallResult runInstallation(const InstallPaths& paths, const InstallHooks& hooks,
                              FileCopier& copier);

} // namespace domora::install
