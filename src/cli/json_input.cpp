#include "cli/json_input.h"

#include <set>
#include <utility>

#include "cli/input_file.h"
#include "core/base/text_1252.h"

namespace domora::cli {
namespace {

// Builds the document as nlohmann's own parser does, refusing on the way what no file of the
// format holds, so that hostile nesting or huge arrays never reach memory.
class CheckedSax {
public:
    CheckedSax(Json& result, const JsonFormat& format) : dom_(result, false), format_(format) {}

    bool null() { return value() && dom_.null(); }
    bool boolean(bool v) { return value() && dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return value() && dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return value() && dom_.number_float(v, s);
    }
    bool string(Json::string_t& v) { return value() && dom_.string(v); }
    bool binary(Json::binary_t& v) { return value() && dom_.binary(v); }
    bool start_object(std::size_t n) { return open(true) && dom_.start_object(n); }
    bool start_array(std::size_t n) { return open(false) && dom_.start_array(n); }
    bool end_object() {
        frames_.pop_back();
        return dom_.end_object();
    }
    bool end_array() {
        frames_.pop_back();
        return dom_.end_array();
    }
    bool key(Json::string_t& k) {
        Frame& f = frames_.back();
        if (!f.keys.insert(k).second)
            return fail(pathTo(k) + ": given twice");
        f.key = k;
        return dom_.key(k);
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        if (error.empty())
            error = "not valid JSON";
        return false;
    }

    std::string error;

private:
    struct Frame {
        bool object = false;
        std::size_t elements = 0;
        std::string key;
        std::set<std::string, std::less<>> keys;
    };

    bool fail(std::string text) {
        error = std::move(text);
        return false;
    }
    // The path of the value being read; `key` is a key of the innermost object not yet taken.
    std::string pathTo(std::string_view key = {}) const {
        std::string path;
        for (std::size_t i = 1; i < frames_.size(); ++i) {
            const Frame& outer = frames_[i - 1];
            if (outer.object)
                path += (path.empty() ? "" : ".") + outer.key;
            else
                path += "[" + std::to_string(outer.elements - 1) + "]";
        }
        if (!key.empty())
            path += (path.empty() ? "" : ".") + std::string(key);
        return path.empty() ? format_.root : path;
    }
    // Counts a value in the array it stands in.
    bool value() {
        if (frames_.empty() || frames_.back().object)
            return true;
        if (++frames_.back().elements > kMaxJsonArrayLength)
            return fail(pathTo() + ": more than " + std::to_string(kMaxJsonArrayLength) +
                        " elements");
        return true;
    }
    bool open(bool object) {
        if (!value())
            return false;
        if (frames_.size() >= format_.maxDepth) {
            frames_.push_back({});
            return fail(pathTo() + ": nested deeper than " + format_.name + " can be");
        }
        frames_.push_back(Frame{object, 0, {}, {}});
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    const JsonFormat& format_;
    std::vector<Frame> frames_;
};

} // namespace

std::string parseCheckedJson(std::string_view text, const JsonFormat& format, Json& out) {
    if (text.size() > format.maxBytes)
        return std::string("larger than ") + sizeText(format.maxBytes) + ", more than " +
               format.name + " can take";
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    Json parsed;
    CheckedSax sax(parsed, format);
    if (!Json::sax_parse(text, &sax) || parsed.is_discarded())
        return sax.error.empty() ? "not valid JSON" : sax.error;
    out = std::move(parsed);
    return {};
}

bool integerIn(const Json& j, std::int64_t low, std::int64_t high, std::int64_t& out, Reading r) {
    const auto outOfRange = [&] {
        return r.fail("expected an integer from " + std::to_string(low) + " to " +
                      std::to_string(high));
    };
    if (!j.is_number_integer())
        return r.fail("expected an integer");
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(high))
            return outOfRange();
        out = static_cast<std::int64_t>(u);
        return true;
    }
    out = j.get<std::int64_t>();
    if (out < low || out > high)
        return outOfRange();
    return true;
}

std::optional<unsigned char> forbiddenControl(std::string_view bytes, std::string_view allowed) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 || u == 0x7F) && allowed.find(c) == std::string_view::npos)
            return u;
    }
    return std::nullopt;
}

bool readText(const Json& j, std::size_t maxChars, std::string& bytes, Reading r,
              std::string_view allowedControls) {
    if (!j.is_string())
        return r.fail("expected a string");
    const auto& text = j.get_ref<const std::string&>();
    bytes = cp1252FromUtf8(text);
    if (utf8From1252(bytes) != text)
        return r.fail("has characters outside Windows-1252");
    if (bytes.size() > maxChars)
        return r.fail("is longer than " + std::to_string(maxChars) + " characters");
    if (forbiddenControl(bytes, allowedControls))
        return r.fail("holds a control character");
    return true;
}

bool onlyKnownKeys(const Json& j, const std::vector<std::string_view>& known, Reading r) {
    for (const auto& item : j.items())
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
            return r.fail("unknown key \"" + item.key() + "\"");
    return true;
}

} // namespace domora::cli
