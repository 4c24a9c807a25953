#include "core/base/text_1252.h"

#include <cerrno>
#include <iconv.h>
#include <new>

namespace domora {
namespace {

// One iconv conversion descriptor for the life of a call; iconv_t is not thread-safe to share.
class Converter {
public:
    // Without memory for a converter no text can be judged: that is an allocation failure,
    // not a text that Windows-1252 cannot hold.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (!ok() && errno == ENOMEM)
            throw std::bad_alloc();
    }
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false at an unconvertible or malformed sequence,
    // leaving in/inLeft at the offending byte.
    bool run(char*& in, size_t& inLeft, std::string& out) {
        char buf[256];
        while (inLeft > 0) {
            char* o = buf;
            size_t oLeft = sizeof buf;
            const size_t r = iconv(cd_, &in, &inLeft, &o, &oLeft);
            out.append(buf, static_cast<size_t>(o - buf));
            if (r == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

} // namespace

std::string utf8From1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    Converter conv("UTF-8", "WINDOWS-1252");
    std::string in(bytes);
    char* p = in.data();
    size_t left = in.size();
    while (left > 0) {
        if (conv.ok() && conv.run(p, left, out))
            break;
        // An undefined byte (or no converter at all): keep it as its C1/Latin-1 code point.
        appendUtf8(out, static_cast<unsigned char>(*p));
        ++p;
        --left;
    }
    return out;
}

std::string cp1252FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    Converter conv("WINDOWS-1252", "UTF-8");
    std::string in(utf8);
    char* p = in.data();
    size_t left = in.size();
    while (left > 0) {
        if (conv.ok() && conv.run(p, left, out))
            break;
        const auto lead = static_cast<unsigned char>(*p);
        size_t len = utf8SequenceLength(lead);
        if (len > left)
            len = left;
        // C1 code points are the undefined 1252 bytes: give them back as they were.
        if (len == 2 && lead == 0xC2) {
            const auto cont = static_cast<unsigned char>(p[1]);
            if (cont >= 0x80 && cont <= 0x9F) {
                out += static_cast<char>(cont);
                p += 2;
                left -= 2;
                continue;
            }
        }
        out += '?';
        p += len;
        left -= len;
    }
    return out;
}

char lowerCase1252(char c) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<char>(u + 0x20);
    switch (u) {
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
        return static_cast<char>(u + 0x10);
    case 0x9F: // Ÿ
        return static_cast<char>(0xFF);
    default:
        return c;
    }
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    const std::string t = cp1252FromUtf8(text);
    const std::string p = cp1252FromUtf8(prefix);
    if (p.size() > t.size())
        return false;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (lowerCase1252(t[i]) != lowerCase1252(p[i]))
            return false;
    return true;
}

} // namespace domora
