#pragma once
// The monthly data import, dialog 12345 "aktuelle Daten importieren", without a display: the
// sources (the mounted removable media and the telesoftware folder "tsw"), the import script
// of the chosen source and its arguments, and the spinner shown while it runs.

#include <cstdint>
#include <ctime>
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
inline constexpr std::string_view kNotStartedText =
    "Das Importprogramm konnte nicht gestartet werden.\r\nImportieren von Daten nicht möglich.";
// "Abbrechen" or closing the window while the script runs.
inline constexpr std::string_view kStopQuestionText =
    "Das Importprogramm läuft noch.\r\nSoll es abgebrochen werden?";
inline constexpr std::string_view kQuestionCaption = "Frage";
inline constexpr std::string_view kStoppedText =
    "Das Importprogramm wurde abgebrochen.\r\nDie Daten wurden möglicherweise nicht "
    "vollständig übernommen.";

struct DataImportControl {
    enum Id : int { Sources = 12345, Status = 12346, Timer = 12347 };
};

struct ImportSource {
    std::string entry;            // as the list shows it: "[-NAME-]" or "[tsw]", UTF-8
    std::filesystem::path folder; // ends with "/"; the medium's real name, whatever its bytes
    bool telesoftware = false;    // the folder that centres fill
};

// Where removable media are mounted: /media/USER and /run/media/USER (udisks), or the folder
// $DOMORA_MEDIA_DIR names.
std::vector<std::filesystem::path> removableMediaFolders();

// One entry per folder found in the media folders (sorted by name), then "[tsw]" for the
// data directory's "tsw/". A medium's name that is no UTF-8 is shown as Windows-1252 (as old
// media name themselves); control characters show as "?".
std::vector<ImportSource> importSources(const std::vector<std::filesystem::path>& mediaFolders,
                                        const std::filesystem::path& dataDirectory);

// The entry selected when the dialog opens: the first medium; none without one. The folder of
// received telesoftware is never chosen for the user: what a centre sent runs only when asked.
std::optional<std::size_t> preselectedSource(const std::vector<ImportSource>& sources);

// A script that arrived by telesoftware, as the user is shown it before it runs.
struct ReceivedScript {
    std::string name; // UTF-8
    std::uint64_t size = 0;
    std::time_t modified = 0;
    std::string centre; // UTF-8; empty when no record of the terminal tells it
};

// The script's name, size and date from the file, and the centre from the record the terminal
// wrote when it received that very file; none when the script is no regular file.
std::optional<ReceivedScript> receivedScript(const std::filesystem::path& script);

// The question asked before such a script runs (caption "Achtung"; "Nein" is the default).
std::string receivedScriptQuestion(const ReceivedScript& script);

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
