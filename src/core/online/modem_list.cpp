#include "core/online/modem_list.h"

#include <algorithm>
#include <array>

#include "core/base/file_io.h"
#include "core/base/text_1252.h"
#include "core/online/sized_text.h"

namespace domora {
namespace {

constexpr std::array<std::string ModemEntry::*, 6> kTexts = {
    &ModemEntry::name,         &ModemEntry::baudRate,    &ModemEntry::dialCommand,
    &ModemEntry::resetCommand, &ModemEntry::initCommand, &ModemEntry::hangupCommand};

std::optional<ModemEntry> readEntry(PlanStreamReader& in) {
    ModemEntry entry;
    for (auto text : kTexts)
        entry.*text = readSizedText(in);
    readSizedText(in); // a seventh text, empty when written here
    if (in.failed())
        return std::nullopt;
    return entry;
}

void writeEntry(PlanStreamWriter& out, const ModemEntry& entry) {
    out.typeId(StreamType::ModemEntry);
    for (auto text : kTexts)
        writeSizedText(out, entry.*text);
    writeSizedText(out, "");
}

std::string commandBytes(std::string_view utf8) {
    std::string bytes = cp1252FromUtf8(utf8);
    bytes.resize(std::min(bytes.size(), zentel::Text40::capacity()));
    return bytes;
}

} // namespace

std::optional<ModemList> decodeModemList(std::string_view bytes) {
    PlanStreamReader in(bytes);
    StreamRegistry<ModemEntry> entries;
    entries.add(StreamType::ModemEntry, readEntry);
    std::optional<ModemList> list = readObjectList(in, entries);
    if (in.failed() || !list)
        return std::nullopt;
    return list;
}

std::string encodeModemList(const ModemList& list) {
    PlanStreamWriter out;
    writeObjectList(out, list, writeEntry);
    return out.data();
}

ModemList loadModemList(const std::filesystem::path& installDir) {
    constexpr std::size_t kLargestList = 4 << 20;
    for (const std::string_view name : {kModemListFile, kModemListCopy}) {
        const FileBytes file = readFileBounded(installDir / name, kLargestList);
        if (file.status != FileBytes::Status::Ok)
            continue;
        if (auto list = decodeModemList(file.bytes))
            return *list;
    }
    return {};
}

bool saveModemList(const std::filesystem::path& installDir, const ModemList& list) {
    const std::string bytes = encodeModemList(list);
    return writeFileAtomically(installDir / kModemListFile, bytes) &&
           writeFileAtomically(installDir / kModemListCopy, bytes);
}

void applyModemEntry(const ModemEntry& entry, zentel::AccessConfig& record) {
    record.baudRate = entry.baudRate == "2400" ? 2400 : 1200;
    if (entry.baudRate == "2400" || entry.baudRate == "1200")
        record.switches |= zentel::kWaitForEcho;
    else
        record.switches &= static_cast<std::uint16_t>(~zentel::kWaitForEcho);
    record.startPage.setBytes("");
    record.dialSuffix.setBytes("");
    record.initCommand.setBytes(commandBytes(entry.resetCommand + "|~~" + entry.initCommand));
    record.terminator.setBytes("\r");
    record.dialCommand.setBytes(commandBytes(entry.dialCommand));
    record.hangupCommand.setBytes(commandBytes(entry.hangupCommand));
}

} // namespace domora
