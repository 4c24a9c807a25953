// The exports of libzentel.so: a thin shim over one process-wide Terminal.

#include <cstring>
#include <memory>
#include <string>

#include "zentel/terminal.h"
#include "zentel/zentel.h"

namespace {

// Empty until BTXINIT. The exports that use it test it first, so a call without a terminal does
// nothing or gives back zeros or an empty text.
std::unique_ptr<zentel::Terminal> gTerminal;
// One length byte and at most 255 text bytes. BTXSTRINGAT and both BTXSTRINGFROMSCREEN forms share
// it, so each of these calls overwrites the text the host got before.
unsigned char gText[256]; // the last length-prefixed text returned

// Copies the text, so the argument may be a temporary. The length has to fit one byte: a text of
// 300 bytes is cut to 255. No zero is written behind the text, and older bytes may follow it, so
// the host must go by the length.
const unsigned char* returned(std::string_view text) {
    const std::size_t n = std::min<std::size_t>(text.size(), 255);
    gText[0] = static_cast<unsigned char>(n);
    std::memcpy(gText + 1, text.data(), n);
    return gText;
}

// The view points into the caller's buffer and copies nothing. Zero bytes inside the text count
// like others, as only text[0] sets the length; null gives an empty text.
std::string_view prefixed(const unsigned char* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text + 1), text[0])
                : std::string_view();
}

zentel::Terminal* terminal() {
    return gTerminal.get();
}

} // namespace

extern "C" {

void BTXINIT(const void* accessConfig) {
    zentel::AccessConfig config;
    // Null keeps the configuration as constructed. Otherwise the record must hold at least sizeof
    // config bytes, since that many are copied.
    if (accessConfig)
        std::memcpy(&config, accessConfig, sizeof config);
    gTerminal.reset(); // a second BTXINIT without BTXDONE starts afresh
    // Without the reset before it, this line would build the new terminal while the old one still
    // lived, as the assignment destroys the old one last.
    gTerminal = std::make_unique<zentel::Terminal>(config);
}

void BTXPAINT(ZentelSurface* dc, const void*) {
    if (auto* t = terminal())
        t->paint(dc);
}

void BTXDONE(void) {
    // Returns at once: the hang-up goes out on the library's own thread.
    zentel::Terminal::finishInBackground(std::move(gTerminal));
}

int BTXSETUPWINDOW(const ZentelHost* window) {
    auto* t = terminal();
    // The result is 0 when there is no terminal or no host structure.
    return t && window ? t->setUpWindow(*window) : 0;
}

void BTXWMCHAR(const ZentelMessage* message) {
    if (auto* t = terminal(); t && message)
        t->character(message->wParam);
}

void BTXWMKEY(const ZentelMessage* message) {
    if (auto* t = terminal(); t && message)
        t->key(message->wParam);
}

void BTXSERINPUT(const ZentelMessage*) {
    if (auto* t = terminal())
        t->serialInput();
}

void BTXMOUSEMOVE(const ZentelMessage* message) {
    // The words are signed, so a mouse left of or above the client area keeps its negative
    // position: lParam 0xFFFE0010 gives x 16 and y -2.
    if (auto* t = terminal(); t && message)
        t->mouseMove(static_cast<std::int16_t>(message->lParam & 0xFFFF),
                     static_cast<std::int16_t>(message->lParam >> 16));
}

void BTXONEBTXMSG(const ZentelMessage*) {
    if (auto* t = terminal())
        t->decodeMessage();
}

int BTXWMSETCURSOR(const ZentelMessage*) {
    auto* t = terminal();
    return t && t->setCursor();
}

void BTXWMLBUTTON(const ZentelMessage*, int released) {
    if (auto* t = terminal())
        t->leftButton(released != 0);
}

const unsigned char* BTXSTRINGAT(int column, int row) {
    auto* t = terminal();
    return returned(t ? t->stringAt(column, row) : "");
}

void BTXSTRINGOUT(const unsigned char* text) {
    if (auto* t = terminal())
        t->stringOut(prefixed(text));
}

void BTXCURSORAT(std::int16_t* column, std::int16_t* row) {
    // Without a terminal the host gets the values of a default Position. Either pointer may be
    // null when only the other value is wanted.
    const zentel::Position p = terminal() ? terminal()->cursorAt() : zentel::Position{};
    if (column)
        *column = static_cast<std::int16_t>(p.column);
    if (row)
        *row = static_cast<std::int16_t>(p.row);
}

void BTXSTRINGOUTANDWAIT(const unsigned char* text) {
    if (auto* t = terminal())
        t->stringOutAndWait(prefixed(text));
}

void BTXLOGOFF(void) {
    if (auto* t = terminal())
        t->logOff();
}

void BTXLOGON(void) {
    if (auto* t = terminal())
        t->logOn();
}

void BTXNEWSIZE(std::int16_t* width, std::int16_t* height) {
    auto* t = terminal();
    if (!t || !width || !height)
        return;
    // The terminal works on int copies, which are written back afterwards, so the host reads its
    // size from the same two variables.
    int w = *width;
    int h = *height;
    t->newSize(w, h);
    *width = static_cast<std::int16_t>(w);
    *height = static_cast<std::int16_t>(h);
}

void BTXSETMOUSEACTION(const ZentelHost* receiver, int action) {
    // Only the low byte of the action counts: 0x0102 acts as 2.
    if (auto* t = terminal())
        t->setMouseAction(receiver, action & 0xFF);
}

const unsigned char* BTXSTRINGFROMSCREEN(int column, int row, int count) {
    return BTXSTRINGFROMSCREENFILTER(column, row, count, 0, 0x2020);
}

// The fourth argument is ignored, and only the low 16 bits of the replacements reach the terminal.
const unsigned char* BTXSTRINGFROMSCREENFILTER(int column, int row, int count, int,
                                               int replacements) {
    auto* t = terminal();
    return returned(t ? t->stringFromScreen(column, row, count,
                                            static_cast<std::uint16_t>(replacements))
                      : "");
}

// Does nothing, but must stay: it fills ordinal 22, and the next one fills ordinal 23.
void BTXREADPICTUREBYTES(void) {}

void BTXWRITEPICTUREBYTES(void) {}

void BTXCATCHSCREEN(ZentelSurface* dc) {
    if (auto* t = terminal(); t && dc)
        t->catchScreen(*dc);
}

void BTXRAENDER(std::int16_t* left, std::int16_t* top) {
    // Zeros are the answer when there is no terminal.
    int l = 0;
    int t = 0;
    if (auto* term = terminal())
        term->margins(l, t);
    if (left)
        *left = static_cast<std::int16_t>(l);
    if (top)
        *top = static_cast<std::int16_t>(t);
}

void BTXTIMER(void) {
    if (auto* t = terminal())
        t->timer();
}

} // extern "C"

namespace {
// Brings the differing signatures to one pointer type for the table. A caller must cast an entry
// back to its export's own type before calling it.
template <typename F> ZentelEntry entry(F f) {
    return reinterpret_cast<ZentelEntry>(f);
}
} // namespace

extern "C" {

// The position is the contract with hosts that bind by ordinal: BTXTIMER at index 25 is ordinal
// 26. Reordering or removing an entry would make them call the wrong function. The extern
// declaration in the header gives this const object its external linkage.
const ZentelOrdinals ZENTEL_ORDINALS = {
    ZENTEL_ORDINAL_COUNT,
    {entry(BTXINIT), entry(BTXPAINT), entry(BTXDONE), entry(BTXSETUPWINDOW), entry(BTXWMCHAR),
     entry(BTXWMKEY), entry(BTXSERINPUT), entry(BTXMOUSEMOVE), entry(BTXONEBTXMSG),
     entry(BTXWMSETCURSOR), entry(BTXWMLBUTTON), entry(BTXSTRINGAT), entry(BTXSTRINGOUT),
     entry(BTXCURSORAT), entry(BTXSTRINGOUTANDWAIT), entry(BTXLOGOFF), entry(BTXLOGON),
     entry(BTXNEWSIZE), entry(BTXSETMOUSEACTION), entry(BTXSTRINGFROMSCREEN),
     entry(BTXSTRINGFROMSCREENFILTER), entry(BTXREADPICTUREBYTES), entry(BTXWRITEPICTUREBYTES),
     entry(BTXCATCHSCREEN), entry(BTXRAENDER), entry(BTXTIMER)}};

} // extern "C"
