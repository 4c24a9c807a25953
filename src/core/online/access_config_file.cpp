#include "core/online/access_config_file.h"

#include <cstdint>
#include <optional>

#include "core/base/file_io.h"
#include "core/online/config_scrambler.h"
#include "zentel/secret_memory.h"

namespace domora {
namespace {

using zentel::AccessConfig;
using zentel::Text40;

class Writer {
public:
    void u8(std::uint8_t v) { out_ += static_cast<char>(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v & 0xFF));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void text(const Text40& t) { text(t, nullptr); }
    void text(const Text40& t, ConfigScrambler* scrambler) {
        Text40 copy = t;
        copy.length = static_cast<std::uint8_t>(copy.bytes().size());
        if (scrambler)
            scrambler->apply({copy.chars, copy.length});
        u8(copy.length);
        out_.append(copy.chars, sizeof copy.chars);
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// Fails (returns nullopt) at the first read past the end, as a short stream does.
class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}
    std::optional<std::uint8_t> u8() {
        if (in_.empty())
            return std::nullopt;
        const auto v = static_cast<std::uint8_t>(in_.front());
        in_.remove_prefix(1);
        return v;
    }
    std::optional<std::uint16_t> u16() {
        const auto lo = u8();
        const auto hi = u8();
        if (!lo || !hi)
            return std::nullopt;
        return static_cast<std::uint16_t>(*lo | (*hi << 8));
    }
    // A length byte beyond the capacity is cut to it, so that unscrambling stays inside.
    bool text(Text40& t, ConfigScrambler* scrambler = nullptr) {
        const auto length = u8();
        if (!length || in_.size() < sizeof t.chars)
            return false;
        in_.copy(t.chars, sizeof t.chars);
        in_.remove_prefix(sizeof t.chars);
        t.length = static_cast<std::uint8_t>(std::min<std::size_t>(*length, sizeof t.chars));
        if (scrambler)
            scrambler->apply({t.chars, t.length});
        return true;
    }

private:
    std::string_view in_;
};

bool readBody(Reader& in, std::string_view keyPhrase, AccessConfig& r) {
    ConfigScrambler scrambler;
    const auto port = in.u16();
    const auto baud = in.u16();
    if (!port || !baud)
        return false;
    r.port = static_cast<std::int16_t>(*port);
    r.baudRate = static_cast<std::int16_t>(*baud);
    for (Text40* t : {&r.initCommand, &r.terminator, &r.dialCommand, &r.phoneNumber, &r.dialSuffix,
                      &r.hangupCommand})
        if (!in.text(*t))
            return false;
    scrambler.prepareKey(keyPhrase);
    if (!in.text(r.connectionId, &scrambler))
        return false;
    scrambler.prepareKey(r.connectionId.bytes());
    if (!in.text(r.subscriberNumber, &scrambler) || !in.text(r.coUserNumber) ||
        !in.text(r.password, &scrambler) || !in.text(r.startPage))
        return false;
    const auto autoLogon = in.u8();
    const auto autoDial = in.u8();
    const auto freeSubscriber = in.u8();
    const auto switches = in.u16();
    if (!autoLogon || !autoDial || !freeSubscriber || !switches)
        return false;
    r.autoLogon = *autoLogon;
    r.autoDial = *autoDial;
    r.freeSubscriber = *freeSubscriber;
    r.switches = *switches;
    return true;
}

} // namespace

std::string encodeAccessConfig(const AccessConfig& r, std::string_view keyPhrase) {
    Writer out;
    ConfigScrambler scrambler;
    out.u16(static_cast<std::uint16_t>(r.version));
    out.u16(static_cast<std::uint16_t>(r.port));
    out.u16(static_cast<std::uint16_t>(r.baudRate));
    for (const Text40* t : {&r.initCommand, &r.terminator, &r.dialCommand, &r.phoneNumber,
                            &r.dialSuffix, &r.hangupCommand})
        out.text(*t);
    scrambler.prepareKey(keyPhrase);
    out.text(r.connectionId, &scrambler);
    scrambler.prepareKey(r.connectionId.bytes());
    out.text(r.subscriberNumber, &scrambler);
    out.text(r.coUserNumber);
    out.text(r.password, &scrambler);
    out.text(r.startPage);
    out.u8(r.autoLogon);
    out.u8(r.autoDial);
    out.u8(r.freeSubscriber);
    out.u16(r.switches);
    return out.take();
}

ConfigLoad decodeAccessConfig(std::string_view bytes, std::string_view keyPhrase,
                              AccessConfig& record) {
    Reader in(bytes);
    const auto version = in.u16();
    if (!version) {
        record = AccessConfig{};
        return ConfigLoad::Defaults;
    }
    if (static_cast<std::int16_t>(*version) != zentel::kAccessConfigVersion) {
        record.version = zentel::kAccessConfigVersion;
        return ConfigLoad::OtherVersion;
    }
    AccessConfig read = record;
    if (!readBody(in, keyPhrase, read)) {
        record = AccessConfig{};
        return ConfigLoad::Defaults;
    }
    read.version = zentel::kAccessConfigVersion;
    record = read;
    return ConfigLoad::Loaded;
}

ConfigLoad loadAccessConfig(const std::filesystem::path& file, std::string_view keyPhrase,
                            AccessConfig& record) {
    // The record is read from the start of the file; anything after it is not looked at.
    constexpr std::size_t kLargestFile = 1 << 20;
    const FileBytes read = readFileBounded(file, kLargestFile);
    zentel::keepSecretsOutOfCoreDumps(); // from here on the secrets lie in memory unscrambled
    return decodeAccessConfig(read.status == FileBytes::Status::Ok ? read.bytes : "", keyPhrase,
                              record);
}

std::string saveAccessConfig(const std::filesystem::path& file, std::string_view keyPhrase,
                             const AccessConfig& record) {
    // Private to the user even when an older file was readable by others; the mode is set on
    // the new file before the secrets are written into it, never through a link at the name.
    if (!writeFileAtomically(file, encodeAccessConfig(record, keyPhrase), FileMode::Private))
        return "cannot be written";
    return "";
}

} // namespace domora
