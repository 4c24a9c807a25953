#include "core/online/data_import.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <cstdlib>
#include <limits>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "core/base/file_io.h"
#include "core/base/notation.h"
#include "core/base/text_1252.h"
#include "zentel/telesoftware_origin.h"

namespace domora {

namespace {

// Whether the bytes are well-formed UTF-8 (iconv from UTF-8 refuses anything else).
bool isUtf8(std::string_view s) {
    const iconv_t cd = ::iconv_open("UTF-8", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string in(s);
    char* from = in.data();
    std::size_t left = in.size();
    bool ok = true;
    while (ok && left > 0) {
        char buffer[256];
        char* to = buffer;
        std::size_t room = sizeof buffer;
        ok = ::iconv(cd, &from, &left, &to, &room) != static_cast<std::size_t>(-1) || errno == E2BIG;
    }
    ::iconv_close(cd);
    return ok;
}

// A name as the user can read it: UTF-8 as it is, anything else as Windows-1252; control
// characters as "?".
std::string readableName(std::string_view bytes) {
    std::string text = isUtf8(bytes) ? std::string(bytes) : utf8From1252(bytes);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return text;
}

std::string sizeText(std::uint64_t size) {
    if (size > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return std::to_string(size);
    return formatNumber(static_cast<std::int32_t>(size), 0);
}

std::string dateText(std::time_t t) {
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return "?";
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &tm);
    return text;
}

std::string userName() {
    if (const char* user = std::getenv("USER"); user && *user)
        return user;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
        return pw->pw_name;
    return {};
}

} // namespace

std::vector<std::filesystem::path> removableMediaFolders() {
    if (const char* set = std::getenv("DOMORA_MEDIA_DIR"); set && *set)
        return {set};
    const std::string user = userName();
    if (user.empty())
        return {};
    return {std::filesystem::path("/media") / user, std::filesystem::path("/run/media") / user};
}

std::string directoryWithSlash(const std::filesystem::path& directory) {
    std::string s = directory.empty() ? std::string(".") : directory.string();
    if (s.back() != '/')
        s += '/';
    return s;
}

std::vector<ImportSource> importSources(const std::vector<std::filesystem::path>& mediaFolders,
                                        const std::filesystem::path& dataDirectory) {
    std::vector<ImportSource> sources;
    for (const std::filesystem::path& folder : mediaFolders) {
        std::error_code ec;
        std::vector<ImportSource> found;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code dirError;
            if (!it->is_directory(dirError))
                continue;
            const std::string name = readableName(it->path().filename().string());
            found.push_back({"[-" + name + "-]", directoryWithSlash(it->path())});
        }
        std::sort(found.begin(), found.end(),
                  [](const ImportSource& a, const ImportSource& b) { return a.entry < b.entry; });
        sources.insert(sources.end(), found.begin(), found.end());
    }
    sources.push_back({std::string(kTswEntry), directoryWithSlash(dataDirectory) + "tsw/", true});
    return sources;
}

std::optional<std::size_t> preselectedSource(const std::vector<ImportSource>& sources) {
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (!sources[i].telesoftware)
            return i;
    return std::nullopt;
}

std::optional<ReceivedScript> receivedScript(const std::filesystem::path& script) {
    struct stat st {};
    if (::stat(script.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    ReceivedScript r{readableName(script.filename().string()),
                     static_cast<std::uint64_t>(st.st_size),
                     st.st_mtime,
                     {}};
    const FileBytes record = readFileBounded(
        script.parent_path() / std::string(zentel::kOriginFolder) / script.filename(), 4096);
    if (record.status != FileBytes::Status::Ok)
        return r;
    // Only the record of this very file counts; one left from another is no origin.
    const std::optional<zentel::FileOrigin> origin = zentel::parseOrigin(record.bytes);
    if (origin && origin->size == r.size && origin->modified == st.st_mtime &&
        origin->inode == static_cast<std::uint64_t>(st.st_ino))
        r.centre = readableName(origin->centre);
    return r;
}

std::string receivedScriptQuestion(const ReceivedScript& script) {
    return "Dieses Importprogramm kam per Telesoftware von einer Datex-J Zentrale:\r\n\r\n"
           "Datei: " +
           script.name + "\r\nGröße: " + sizeText(script.size) +
           " Bytes\r\nDatum: " + dateText(script.modified) +
           "\r\nZentrale: " + (script.centre.empty() ? std::string("unbekannt") : script.centre) +
           "\r\n\r\nEin Importprogramm kann alles tun, was Sie selbst auf diesem Rechner tun "
           "können.\r\nFühren Sie es nur aus, wenn Sie es erwartet haben und der Zentrale "
           "vertrauen.\r\n\r\nSoll das Importprogramm ausgeführt werden?";
}

ImportCommand importCommand(const ImportSource& source,
                            const std::filesystem::path& dataDirectory) {
    const std::string folder = directoryWithSlash(source.folder);
    return {folder + std::string(kImportScript), {folder, directoryWithSlash(dataDirectory)}};
}

std::string ImportCommand::line() const {
    std::string text = script.string();
    for (const std::string& a : arguments)
        text += ' ' + a;
    return text;
}

std::string_view Spinner::text() const {
    static constexpr std::string_view kPhases[] = {"-", "\\", "|", "/"};
    return kPhases[phase_];
}

} // namespace domora
