#pragma once
// The monthly data import, dialog 12345 "aktuelle Daten importieren", without a display: the
// sources (the mounted removable media and the telesoftware folder "tsw"), the import script
// of the chosen source and its arguments, and the spinner shown while it runs.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace domora {

inline constexpr std::string_view kImportScript = "dmr_imp.sh";
inline constexpr std::string_view kTswEntry = "[tsw]";
inline constexpr std::string_view kNoSourceText =
    "Kein Laufwerk vorhanden\r\nImportieren von Daten nicht möglich.";
inline constexpr std::string_view kAttentionCaption2 = "Achtung";
inline constexpr std::string_view kNoScriptText =
    "Auf dem gewählten Datenträger gibt es kein Importprogramm (dmr_imp.sh).\r\n"
    "Importieren von Daten nicht möglich.";
inline constexpr std::string_view kImportFailedText =
    "Das Importprogramm wurde mit einem Fehler beendet.\r\nDie Daten wurden möglicherweise "
    "nicht vollständig übernommen.";

struct DataImportControl {
    enum Id : int { Sources = 12345, Status = 12346, Timer = 12347 };
};

struct ImportSource {
    std::string entry;            // as the list shows it: "[-NAME-]" or "[tsw]"
    std::filesystem::path folder; // ends with "/"
};

// Where removable media are mounted: /media/USER and /run/media/USER (udisks), or the folder
// $DOMORA_MEDIA_DIR names.
std::vector<std::filesystem::path> removableMediaFolders();

// One entry per folder found in the media folders (sorted by name), then "[tsw]" for the
// data directory's "tsw/".
std::vector<ImportSource> importSources(const std::vector<std::filesystem::path>& mediaFolders,
                                        const std::filesystem::path& dataDirectory);

// The script and its arguments: SOURCE/dmr_imp.sh SOURCE DATA/ (the data directory with a
// trailing "/"). Run as an argument list, never through a shell's command line.
struct ImportCommand {
    std::filesystem::path script;
    std::vector<std::string> arguments;
    // The command line as the user would type it, for messages and tests.
    std::string line() const;
};
ImportCommand importCommand(const ImportSource& source, const std::filesystem::path& dataDirectory);

// "-", "\", "|", "/" by phase; advancing goes 0, 1, 2, 3, 0, ...
class Spinner {
public:
    void reset() { phase_ = 0; }
    void advance() { phase_ = (phase_ + 1) % 4; }
    int phase() const { return phase_; }
    std::string_view text() const;

private:
    int phase_ = 0;
};

// The data directory with a trailing "/" (empty: the current directory, "./").
std::string directoryWithSlash(const std::filesystem::path& directory);

} // namespace domora
