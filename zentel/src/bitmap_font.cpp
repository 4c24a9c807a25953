/*
 * Reads BDF bitmap fonts into a fixed grid of glyph cells, each pixel row being one bit mask.
 * loadBdfFile takes in a whole file and passes its text to parseBdf, which runs a BdfReader over
 * it once, line by line. The header must come first, because it fixes the cell size from which the
 * font's storage is allocated; after that each STARTCHAR leads through glyph() to bitmap(), which
 * sets the pixels. The first problem ends the reading: the reader reports it with its line number,
 * and loadBdfFile puts the path in front.
 */
#include "zentel/bitmap_font.h"

#include <cerrno>
#include <charconv>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentel {

// All positions get their rows at once, blank, in one flat array. The size is not checked here;
// header() has done that for fonts read from a file.
BitmapFont::BitmapFont(std::string familyName, int cellWidth, int cellHeight, int ascent)
    : familyName_(std::move(familyName)), width_(cellWidth), height_(cellHeight), ascent_(ascent),
      rows_(static_cast<std::size_t>(kPositions * cellHeight), 0), present_(kPositions, false) {}

void BitmapFont::setPixel(int position, int x, int y) {
    // Pixels outside the cell are dropped without an error. bitmap() relies on this to clip glyphs
    // whose box juts out of the cell.
    if (position < 0 || position >= kPositions || x < 0 || x >= width_ || y < 0 || y >= height_)
        return;
    // Bit x is column x, so the leftmost pixel is the lowest bit. In a font 10 pixels high, row 2
    // of position 3 is at index 32.
    rows_[static_cast<std::size_t>(position * height_ + y)] |= 1u << x;
}

// Kept apart from the pixels because a glyph such as a space is present without setting one.
void BitmapFont::markPresent(int position) {
    if (position >= 0 && position < kPositions)
        present_[static_cast<std::size_t>(position)] = true;
}

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The carriage return goes too, so files with CRLF line ends read the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits off the first blank-separated word.
std::string_view nextWord(std::string_view& s) {
    // Shortens the caller's view, so repeated calls walk along the line. The word is empty when
    // nothing is left.
    s = trim(s);
    std::size_t end = 0;
    while (end < s.size() && s[end] != ' ' && s[end] != '\t')
        ++end;
    std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

// Needs at least `count` numbers and ignores further words. After a failure `out` may be partly
// filled.
bool readInts(std::string_view s, int* out, int count) {
    for (int i = 0; i < count; ++i) {
        std::string_view w = nextWord(s);
        if (w.empty())
            return false;
        const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out[i]);
        // The number must fill the whole word: "12x" is refused.
        if (ec != std::errc() || p != w.data() + w.size())
            return false;
        // The limit keeps later sums, such as ascent plus descent, far from int overflow.
        if (out[i] < -100000 || out[i] > 100000)
            return false;
    }
    return true;
}

// A property value in double quotes, with "" standing for one quote.
bool readQuoted(std::string_view s, std::string& out) {
    s = trim(s);
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"')
        return false;
    s = s.substr(1, s.size() - 2);
    out.clear();
    // A quote inside must be followed by a second one, which is skipped: "A""B" in the file gives
    // A"B.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') {
            if (i + 1 >= s.size() || s[i + 1] != '"')
                return false;
            ++i;
        }
        out += s[i];
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Serves one pass only, as reading uses up rest_. The text must outlive the reader, which holds
// views into it.
class BdfReader {
public:
    explicit BdfReader(std::string_view text) : rest_(text) {}

    std::optional<BitmapFont> read(std::string& error) {
        if (!header(error))
            return std::nullopt;
        BitmapFont font(family_, width_, ascent_ + descent_, ascent_);
        // Without a CHARS line, header() has already consumed the first STARTCHAR. Its glyph must
        // be read here, or the loop would skip its lines as unknown ones.
        if (startCharPending_ && !glyph(font))
            return fail(error);
        while (nextLine()) {
            // Words are split off a copy, so line_ stays whole. Keywords not handled here are
            // passed over.
            std::string_view args = line_;
            const std::string_view key = nextWord(args);
            if (key == "STARTCHAR") {
                if (!glyph(font))
                    return fail(error);
            } else if (key == "ENDFONT") {
                return font;
            }
        }
        return font; // a missing ENDFONT is forgiven
    }

private:
    bool nextLine() {
        if (rest_.empty())
            return false;
        // A last line without a newline still counts: find() then gives npos and the rest of the
        // text is taken.
        const std::size_t nl = rest_.find('\n');
        line_ = trim(rest_.substr(0, nl));
        rest_.remove_prefix(nl == std::string_view::npos ? rest_.size() : nl + 1);
        ++lineNo_;
        return true;
    }

    // Returns nullopt so that read() can leave with the message in one statement; header() uses it
    // only for the message.
    std::nullopt_t fail(std::string& error) {
        error = "line " + std::to_string(lineNo_) + ": " + problem_;
        return std::nullopt;
    }

    // The false result lets a caller note the reason and give up in one return.
    bool problem(const char* what) {
        problem_ = what;
        return false;
    }

    // Everything up to the first STARTCHAR or CHARS: bounding box and properties.
    bool header(std::string& error) {
        if (!nextLine() || nextWord(line_) != "STARTFONT") {
            problem("not a BDF font (no STARTFONT)");
            fail(error);
            return false;
        }
        // The flags tell a value that was read from the default 0, since an ascent or descent of 0
        // may be meant.
        bool haveBox = false, haveAscent = false, haveDescent = false;
        int box[4] = {0, 0, 0, 0};
        while (nextLine()) {
            std::string_view args = line_;
            const std::string_view key = nextWord(args);
            bool ok = true;
            if (key == "FONTBOUNDINGBOX") {
                ok = readInts(args, box, 4);
                haveBox = ok;
            } else if (key == "FAMILY_NAME") {
                ok = readQuoted(args, family_);
            } else if (key == "FONT_ASCENT") {
                ok = readInts(args, &ascent_, 1);
                haveAscent = ok;
            } else if (key == "FONT_DESCENT") {
                ok = readInts(args, &descent_, 1);
                haveDescent = ok;
            } else if (key == "CHARS") {
                // The glyph count is not used; glyphs are read for as long as they come.
                break;
            } else if (key == "STARTCHAR") {
                startCharPending_ = true;
                break;
            }
            if (!ok) {
                problem("bad value");
                fail(error);
                return false;
            }
        }
        if (!haveBox) {
            problem("no FONTBOUNDINGBOX");
            fail(error);
            return false;
        }
        width_ = box[0];
        // Ascent and descent fall back on the bounding box (width, height, x and y offset). A box
        // of 12 10 0 -2 gives ascent 10 - 2 = 8 and descent 2, so a cell 10 high.
        if (!haveAscent)
            ascent_ = box[1] + box[3];
        if (!haveDescent)
            descent_ = -box[3];
        // The upper limit keeps a pixel row within its bit mask. Negative parts are refused even
        // when their sum would fit.
        if (width_ < 1 || width_ > BitmapFont::kMaxCell || ascent_ < 0 || descent_ < 0 ||
            ascent_ + descent_ < 1 || ascent_ + descent_ > BitmapFont::kMaxCell) {
            problem("cell size outside 1-32 pixels");
            fail(error);
            return false;
        }
        return true;
    }

    // One glyph, from the line after STARTCHAR to ENDCHAR.
    bool glyph(BitmapFont& font) {
        // Stays -1 when no ENCODING comes before BITMAP; the glyph is then checked but not stored.
        int encoding = -1;
        int bbx[4] = {0, 0, 0, 0};
        bool haveBbx = false;
        while (nextLine()) {
            std::string_view args = line_;
            const std::string_view key = nextWord(args);
            if (key == "ENCODING") {
                if (!readInts(args, &encoding, 1))
                    return problem("bad ENCODING");
            } else if (key == "BBX") {
                // Only the box's size is limited. Its offsets may be negative, as for a descender.
                if (!readInts(args, bbx, 4) || bbx[0] < 0 || bbx[1] < 0 ||
                    bbx[0] > BitmapFont::kMaxCell || bbx[1] > BitmapFont::kMaxCell)
                    return problem("bad BBX");
                haveBbx = true;
            } else if (key == "BITMAP") {
                if (!haveBbx)
                    return problem("BITMAP before BBX");
                // bitmap() reads on through ENDCHAR, so the caller goes on with the line after the
                // glyph.
                return bitmap(font, encoding, bbx);
            } else if (key == "ENDCHAR" || key == "STARTCHAR" || key == "ENDFONT") {
                return problem("glyph without BITMAP");
            }
        }
        return problem("file ends inside a glyph");
    }

    bool bitmap(BitmapFont& font, int encoding, const int* bbx) {
        const int w = bbx[0], h = bbx[1];
        // Each row is padded to whole bytes, two digits each: a width of 12 needs 2 bytes, so 4
        // digits.
        const std::size_t digits = static_cast<std::size_t>((w + 7) / 8 * 2);
        // A glyph outside the table is still read and checked to its end, only not kept.
        const bool keep = encoding >= 0 && encoding < BitmapFont::kPositions;
        if (keep)
            font.markPresent(encoding);
        // The glyph's box stands on the baseline, bbx[3] pixels above it.
        const int topRow = ascent_ - (bbx[3] + h);
        // Only ENDCHAR or an error ends the loop; fewer rows than BBX states leave the rest blank.
        // With ascent 8, h 7 and bbx[3] -1, topRow is 8 - 6 = 2, and the glyph fills cell rows 2
        // to 8.
        for (int r = 0;; ++r) {
            if (!nextLine())
                return problem("file ends inside a bitmap");
            if (line_ == "ENDCHAR")
                return true;
            if (r >= h)
                return problem("more bitmap rows than BBX says");
            // Digits beyond the needed ones are ignored.
            if (line_.size() < digits)
                return problem("bitmap row too short");
            for (std::size_t d = 0; d < digits; ++d) {
                const int v = hexDigit(line_[d]);
                if (v < 0)
                    return problem("bitmap row is not hexadecimal");
                for (int bit = 0; bit < 4; ++bit) {
                    // The highest bit of a digit is its leftmost pixel: an A (1010) as the second
                    // digit sets columns 4 and 6. Columns from w on are padding.
                    const int col = static_cast<int>(d) * 4 + bit;
                    if (keep && col < w && (v & (8 >> bit)))
                        font.setPixel(encoding, bbx[2] + col, topRow + r);
                }
            }
        }
    }

    std::string_view rest_;
    std::string_view line_;
    int lineNo_ = 0;
    // Set when header() stopped at a STARTCHAR, whose glyph read() must then take first.
    bool startCharPending_ = false;
    std::string problem_;
    std::string family_;
    int width_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
};

} // namespace

std::optional<BitmapFont> parseBdf(std::string_view text, std::string& error) {
    // Also catches a file of the largest size that grew while loadBdfFile was reading it.
    if (text.size() > BitmapFont::kMaxFileBytes) {
        error = "font file too large";
        return std::nullopt;
    }
    return BdfReader(text).read(error);
}

namespace {

// Closes the descriptor on every way out of loadBdfFile. Copying is barred because two owners
// would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<BitmapFont> loadBdfFile(const std::filesystem::path& path, std::string& error) {
    // Opened without waiting and taken only as a regular file: a pipe or a device under a
    // font's name in a font folder must not hold the terminal up for good.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    // The test is made on the open descriptor, not the path, so it holds for the very file that is
    // read.
    if (!S_ISREG(st.st_mode)) {
        error = path.string() + ": not a regular file";
        return std::nullopt;
    }
    // Read by the file's size (one byte more tells a file that grew meanwhile), so that a
    // small font does not pay for the largest one allowed.
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > BitmapFont::kMaxFileBytes) {
        error = path.string() + ": font file too large";
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t got = 0;
    // A read may deliver less than asked for, so it is repeated until the end of the file or a
    // full buffer; a signal only causes another try.
    while (got < text.size()) {
        const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = "cannot read " + path.string();
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // Cuts off the zero bytes that were not overwritten, so the parser does not see them as text.
    text.resize(got);
    auto font = parseBdf(text, error);
    if (!font)
        error = path.string() + ": " + error;
    return font;
}

} // namespace zentel
