#pragma once
// Where an installation keeps what it ships: found from the running program's own place, so
// that a tree copied elsewhere still runs and no path of the build is compiled in. The same
// layout serves the build folder, an installed tree and a copied one:
//   ROOT/bin/...             the programs (in a build folder: anywhere below ROOT)
//   ROOT/lib/...             the shared libraries
//   ROOT/share/domora/...    fonts, shipped data, icons

#include <filesystem>
#include <optional>
#include <string>

namespace domora {

// The folder of the running program; empty when it cannot be told.
std::filesystem::path programDirectory();

// The nearest of the folder and its ancestors that holds share/domora; none without one.
std::optional<std::filesystem::path> installationRoot(const std::filesystem::path& from);

// ROOT/lib/NAME, a private library of the installation that holds the program directory;
// empty without an installation or when its root is not absolute (that would be looked for
// from the current folder).
std::filesystem::path installedLibrary(const std::filesystem::path& programDirectory,
                                       const std::string& fileName);

// ROOT/share/domora of the running program; none without one.
std::optional<std::filesystem::path> sharedDataDirectory();

// A file of shipped data (lenders' conditions, regional prices, ...): the copy in the data
// directory, where the installer puts it and the data import replaces it, else the one the
// installation ships in share/domora/data, else the data directory's path all the same.
std::filesystem::path shippedDataFile(const std::filesystem::path& dataDirectory,
                                      const std::string& name);
// The absolute folder of that file; an empty data directory is the current one.
std::filesystem::path shippedDataFolder(const std::filesystem::path& dataDirectory,
                                        const std::string& name);

} // namespace domora
