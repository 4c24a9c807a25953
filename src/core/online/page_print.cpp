#include "core/online/page_print.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "core/base/notation.h"
#include "core/base/rounding.h"
#include "core/base/text_1252.h"
#include "core/forms/field_messages.h"

namespace domora {

namespace {

using C = PrintSetupControl;

constexpr std::int64_t kLargestValue = 1'000'000'000'000;
constexpr std::string_view kWrongNumberCaption = "Falsche Zahleneingabe!";
constexpr std::string_view kNegativeText = "Negative Zahlangabe unzulässig";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Held within int: a factor from elsewhere than the dialog cannot turn a size negative.
int rnd(double v) {
    return static_cast<int>(std::clamp(roundHalfEven(v), double(INT_MIN), double(INT_MAX)));
}

constexpr std::array<ControlSpec, 14> kSetupControls{{
    {.number = 1000, .kind = ControlKind::Heading, .label = "Grafikausdruck", .row = 0},
    {.number = C::PageWidth,
     .kind = ControlKind::Radio,
     .label = "Seitenbreite ausnutzen",
     .row = 1,
     .group = C::PageWidth},
    {.number = C::WholePage,
     .kind = ControlKind::Radio,
     .label = "ganze Druckseite ausnutzen",
     .row = 2,
     .group = C::PageWidth},
    {.number = C::Scale,
     .kind = ControlKind::Radio,
     .label = "skalieren",
     .row = 3,
     .group = C::PageWidth},
    {.number = C::WidthLabel, .kind = ControlKind::Caption, .label = "Breite:", .row = 4, .cells = 1},
    {.number = C::Width,
     .kind = ControlKind::Number,
     .row = 4,
     .widthChars = 8,
     .decimals = 1},
    {.number = C::HeightLabel, .kind = ControlKind::Caption, .label = "Höhe:", .row = 5, .cells = 1},
    {.number = C::Height,
     .kind = ControlKind::Number,
     .row = 5,
     .widthChars = 8,
     .decimals = 1},
    {.number = 1001, .kind = ControlKind::Heading, .label = "Ränder", .row = 6},
    {.number = C::TopMargin,
     .kind = ControlKind::Number,
     .label = "oben und unten:",
     .unit = "mm",
     .row = 7,
     .widthChars = 8},
    {.number = C::SideMargin,
     .kind = ControlKind::Number,
     .label = "links und rechts:",
     .unit = "mm",
     .row = 8,
     .widthChars = 8},
    {.number = 1002, .kind = ControlKind::Heading, .label = "Textausdruck: Ersatzzeichen", .row = 9},
    {.number = C::DrcsReplacement,
     .kind = ControlKind::Text,
     .label = "für spezielle Grafikzeichen:",
     .row = 10,
     .widthChars = 3,
     .maxChars = 2},
    {.number = C::OtherReplacement,
     .kind = ControlKind::Text,
     .label = "für nicht ASCII-Zeichen:",
     .row = 11,
     .widthChars = 3,
     .maxChars = 2},
}};

} // namespace

// ---- number fields ----

SetupNumber readSetupNumber(std::string_view text, int decimals) {
    SetupNumber r;
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && text[i] == ' ')
        ++i;
    while (end > i && text[end - 1] == ' ')
        --end;
    auto fail = [&r](SetupNumber::Status s, std::size_t pos) {
        r.status = s;
        r.errorPos = pos;
        return r;
    };
    if (i == end)
        return fail(SetupNumber::Status::Empty, 0);
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
        if (i == end)
            return fail(SetupNumber::Status::EndsEarly, i);
    } else if (!isDigit(text[i]) && text[i] != ',') {
        return fail(SetupNumber::Status::BadStart, i);
    }
    bool inDecimals = false;
    int places = 0;
    std::int64_t value = 0;
    if (text[i] == ',') {
        inDecimals = true;
        ++i;
    }
    for (; i < end; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (inDecimals && ++places > decimals)
                return fail(SetupNumber::Status::TooManyDecimals, i);
            value = std::min(value * 10 + (c - '0'), kLargestValue);
        } else if (c == '.' && !inDecimals && i + 1 < end) {
            continue; // a thousands dot
        } else if (c == ',' && !inDecimals) {
            inDecimals = true;
        } else {
            return fail(SetupNumber::Status::BadCharacter, i);
        }
    }
    for (; places < decimals; ++places)
        value = std::min(value * 10, kLargestValue);
    r.value = negative ? -value : value;
    return r;
}

std::string setupNumberErrorText(SetupNumber::Status status, int decimals) {
    std::string text;
    switch (status) {
    case SetupNumber::Status::BadStart:
        text = "Die Zahl beginnt mit einem unerlaubten Zeichen (erlaubt: 0-9)!";
        break;
    case SetupNumber::Status::EndsEarly:
        text = "Die Zahl endet zu früh (Ziffer nach Vorzeichen fehlt)!";
        break;
    case SetupNumber::Status::TooManyDecimals:
        text = "Die Zahl hat zu viele Nachkommastellen!";
        break;
    default:
        text = "Die Zahl enthält ein ungültiges Zeichen (erlaubt: 0-9)!";
        break;
    }
    text += "\rZulässig an " + decimalsAllowedText(decimals, " ohne Nachkommastellen.");
    return text;
}

// ---- ReZ_Printer_Setup ----

std::span<const ControlSpec> PrintSetupPage::controls() const {
    return kSetupControls;
}

void PrintSetupPage::enableFactors(bool on) {
    for (int c : {C::WidthLabel, C::Width, C::HeightLabel, C::Height})
        form().setEnabled(c, on);
}

void PrintSetupPage::showFields() {
    const PagePrintSetup& s = record();
    const int mode = s.fitMode >= 1 && s.fitMode <= 3 ? s.fitMode : 1;
    form().checkRadio(C::PageWidth + mode - 1, C::PageWidth, C::Scale);
    auto tenths = [](double f) {
        return static_cast<std::int32_t>(std::clamp(roundHalfEven(f * 10), -1e9, 1e9));
    };
    form().setText(C::Width, formatNumber(tenths(s.widthFactor), 1));
    form().setText(C::Height, formatNumber(tenths(s.heightFactor), 1));
    form().setText(C::TopMargin, formatNumber(s.topMargin, 0));
    form().setText(C::SideMargin, formatNumber(s.sideMargin, 0));
    form().setText(C::DrcsReplacement,
                   utf8From1252(std::string(1, static_cast<char>(s.replacements >> 8))));
    form().setText(C::OtherReplacement,
                   utf8From1252(std::string(1, static_cast<char>(s.replacements & 0xFF))));
    enableFactors(mode == 3);
}

void PrintSetupPage::command(int control) {
    if (control >= C::PageWidth && control <= C::Scale)
        enableFactors(form().checked(C::Scale));
}

bool PrintSetupPage::readNumber(int control, int decimals, std::int64_t& value) {
    UserDialogue& port = env().port;
    const SetupNumber n = readSetupNumber(form().text(control), decimals);
    switch (n.status) {
    case SetupNumber::Status::Ok:
        break;
    case SetupNumber::Status::Empty:
        reportMissingInput(port, control);
        return false;
    default:
        port.beep();
        port.message(setupNumberErrorText(n.status, decimals), kWrongNumberCaption, Buttons::Ok,
                     Icon::Exclamation);
        fields().focusField(control);
        return false;
    }
    if (n.value < 0) {
        port.beep();
        port.message(kNegativeText, "Eingabefehler", Buttons::Ok, Icon::Exclamation);
        fields().focusField(control);
        return false;
    }
    value = n.value;
    form().setText(control, formatNumber(static_cast<std::int32_t>(std::min<std::int64_t>(
                                             value, 2'000'000'000)),
                                         decimals));
    return true;
}

bool PrintSetupPage::readFactor(int control, std::int64_t& tenths) {
    if (!readNumber(control, 1, tenths))
        return false;
    if (tenths <= std::int64_t(kLargestPrintFactor) * 10)
        return true;
    UserDialogue& port = env().port;
    port.beep();
    port.message(kFactorTooLargeText, kWrongNumberCaption, Buttons::Ok, Icon::Exclamation);
    fields().focusField(control);
    return false;
}

bool PrintSetupPage::readReplacement(int control, std::uint8_t& byte) {
    std::string text = cp1252FromUtf8(form().text(control));
    if (text.empty())
        text = " ";
    if (text.size() != 1) {
        env().port.beep();
        fields().focusField(control);
        return false;
    }
    byte = static_cast<std::uint8_t>(text[0]);
    return true;
}

bool PrintSetupPage::accept() {
    PagePrintSetup s = record();
    const int radio = form().checkedRadio(C::PageWidth, C::Scale);
    if (radio != 0)
        s.fitMode = static_cast<std::int16_t>(radio - C::PageWidth + 1);
    if (s.fitMode == 3) {
        std::int64_t width = 0;
        std::int64_t height = 0;
        if (!readFactor(C::Width, width) || !readFactor(C::Height, height))
            return false;
        s.widthFactor = roundHalfEven(static_cast<double>(width) / 10);
        s.heightFactor = roundHalfEven(static_cast<double>(height) / 10);
    }
    std::int64_t top = 0;
    std::int64_t side = 0;
    if (!readNumber(C::TopMargin, 0, top) || !readNumber(C::SideMargin, 0, side))
        return false;
    s.topMargin = static_cast<std::int16_t>(std::min<std::int64_t>(top, INT16_MAX));
    s.sideMargin = static_cast<std::int16_t>(std::min<std::int64_t>(side, INT16_MAX));
    std::uint8_t high = 0;
    std::uint8_t low = 0;
    if (!readReplacement(C::DrcsReplacement, high) || !readReplacement(C::OtherReplacement, low))
        return false;
    s.replacements = static_cast<std::uint16_t>(high << 8 | low);
    record() = s;
    return true;
}

// ---- the page as a picture ----

PrinterGeometry geometryOf(const PrinterState& job) {
    const DeviceCaps& caps = job.caps();
    return {caps.logPixelsX,           caps.logPixelsY,           job.offsetX().toDouble(),
            job.offsetY().toDouble(),  job.pxPerMmX().toDouble(), job.pxPerMmY().toDouble(),
            caps.horzRes,              caps.vertRes};
}

PicturePlacement placePagePicture(const PagePrintSetup& setup, int w, int h,
                                  const PrinterGeometry& p) {
    PicturePlacement out;
    out.x = std::max(0, rnd(setup.sideMargin / 25.4 * p.logPixelsX - p.offsetX * p.pxPerMmX));
    out.y = std::max(0, rnd(setup.topMargin / 25.4 * p.logPixelsY - p.offsetY * p.pxPerMmY));
    if (w <= 0 || h <= 0)
        return out;
    const int aw = std::max(0, p.horzRes - 2 * out.x);
    const int ah = std::max(0, p.vertRes - 2 * out.y);
    double fx = 1;
    double fy = 1;
    switch (setup.fitMode) {
    case 1:
        fx = fy = static_cast<double>(aw) / w;
        break;
    case 2:
        fx = static_cast<double>(aw) / w;
        fy = static_cast<double>(ah) / h;
        break;
    case 3:
        fx = setup.widthFactor;
        fy = setup.heightFactor;
        break;
    default:
        break;
    }
    if (rnd(w * fx) > aw)
        w = rnd(aw / fx);
    if (rnd(h * fy) > ah)
        h = rnd(ah / fy);
    out.sourceWidth = w;
    out.sourceHeight = h;
    out.width = rnd(w * fx);
    out.height = rnd(h * fy);
    return out;
}

namespace {

bool startJob(PrinterState& printer, PageDevice* device, UserDialogue& dialogue) {
    if (printer.startPrintJob(device, false, dialogue))
        return true;
    dialogue.message(kPrintFailedText, kPrintFailedCaption, Buttons::Ok, Icon::Exclamation);
    return false;
}

} // namespace

bool printPagePicture(PrinterState& printer, PageDevice* device, const PixelPicture& page,
                      const PagePrintSetup& setup, UserDialogue& dialogue) {
    if (!startJob(printer, device, dialogue))
        return false;
    const PicturePlacement at =
        placePagePicture(setup, page.width, page.height, geometryOf(printer));
    PixelPicture part = page;
    part.width = std::min(at.sourceWidth, page.width);
    part.height = std::min(at.sourceHeight, page.height);
    if (part.width > 0 && part.height > 0)
        printer.printPicture(at.x, at.y, at.width, at.height, part);
    return printer.endPrintJob();
}

// ---- the page as text ----

std::vector<std::string> pageTextRows(const TerminalScreen& screen, const PagePrintSetup& setup) {
    std::vector<std::string> rows;
    for (int r = 1; r <= 24; ++r)
        rows.push_back(screen.filteredText(1, r, 40, setup.reserved, setup.replacements));
    return rows;
}

bool printPageText(PrinterState& printer, PageDevice* device, const std::vector<std::string>& rows,
                   UserDialogue& dialogue) {
    if (!startJob(printer, device, dialogue))
        return false;
    printer.selectNormalFont();
    for (std::size_t r = 0; r < rows.size(); ++r)
        printer.printText(20, static_cast<int>(r) + 6, utf8From1252(rows[r]));
    return printer.endPrintJob();
}

std::string pageTextFile(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows)
        text += row + "\r\n";
    return text;
}

std::optional<std::filesystem::path> chooseTargetFile(const AskFile& ask, UserDialogue& dialogue) {
    for (;;) {
        std::optional<std::filesystem::path> path = ask();
        if (!path || path->empty())
            return std::nullopt;
        if (!std::ifstream(*path).is_open())
            return path;
        if (dialogue.message(kOverwriteText, "Hinweis", Buttons::OkCancel, Icon::Question) ==
            Answer::Ok)
            return path;
    }
}

void createPageFolders(const std::filesystem::path& installDir) {
    std::error_code ec;
    for (std::string_view folder : {kPagesFolder, kPicturesFolder})
        std::filesystem::create_directories(installDir / std::string(folder), ec);
}

std::filesystem::path nextPictureFile(const std::filesystem::path& folder) {
    return nextPageFile(folder, ".png");
}

std::filesystem::path nextPageFile(const std::filesystem::path& folder, std::string_view extension) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "seite%03d", n);
        std::filesystem::path path = folder / (name + std::string(extension));
        if (!std::filesystem::exists(path, ec) || n >= 99999)
            return path;
    }
}

} // namespace domora
