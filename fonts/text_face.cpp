#include "text_face.h"

namespace fonttool {
namespace {

TextCell blank() {
    return {};
}
TextCell character(std::vector<char32_t> choices) {
    return {TextCell::Kind::Character, std::move(choices)};
}
TextCell accent(char32_t bare, char32_t accented) {
    return {TextCell::Kind::Accent, {bare, accented}};
}

// The supplementary set, codes 0x20-0x7F. Unused positions are blank.
TextCell g2(int code) {
    static const char32_t kSigns[] = {// 0x20-0x3F
                                      U' ', U'¡', U'¢', U'£', U'$', U'¥', U'#', U'§',
                                      U'¤', U'‘', U'“', U'«', U'←', U'↑', U'→', U'↓',
                                      U'°', U'±', U'²', U'³', U'×', U'µ', U'¶', U'·',
                                      U'÷', U'’', U'”', U'»', U'¼', U'½', U'¾', U'¿'};
    if (code >= 0x20 && code <= 0x3F)
        return character({kSigns[code - 0x20]});
    switch (code) {
    case 0x41:
        return accent(U'A', U'À'); // grave
    case 0x42:
        return accent(U'A', U'Á'); // acute
    case 0x43:
        return accent(U'A', U'Â'); // circumflex
    case 0x44:
        return accent(U'A', U'Ã'); // tilde
    case 0x45:
        return accent(U'A', U'Ā'); // macron
    case 0x46:
        return accent(U'A', U'Ă'); // breve
    case 0x47:
        return accent(U'C', U'Ċ'); // dot above
    case 0x48:                     // diaeresis
    case 0x49:
        return accent(U'A', U'Ä'); // umlaut, drawn as the diaeresis
    case 0x4A:
        return accent(U'A', U'Å'); // ring
    case 0x4B:
        return accent(U'C', U'Ç'); // cedilla
    case 0x4C:
        return character({U'_'}); // non-spacing underline
    case 0x4D:
        return accent(U'O', U'Ő'); // double acute
    case 0x4E:
        return accent(U'A', U'Ą'); // ogonek
    case 0x4F:
        return accent(U'C', U'Č'); // caron
    case 0x50:
        return character({U'―', U'—'});
    case 0x51:
        return character({U'¹'});
    case 0x52:
        return character({U'®'});
    case 0x53:
        return character({U'©'});
    case 0x54:
        return character({U'™'});
    case 0x55:
        return character({U'♪'});
    case 0x5C:
        return character({U'⅛'});
    case 0x5D:
        return character({U'⅜'});
    case 0x5E:
        return character({U'⅝'});
    case 0x5F:
        return character({U'⅞'});
    default:
        break;
    }
    static const char32_t kLetters[] = {// 0x60-0x7E; 0x65 is unused
                                        U'Ω', U'Æ', U'Đ', U'ª', U'Ħ', 0,    U'Ĳ', U'Ŀ',
                                        U'Ł', U'Ø', U'Œ', U'º', U'Þ', U'Ŧ', U'Ŋ', U'ŉ',
                                        U'ĸ', U'æ', U'đ', U'ð', U'ħ', U'ı', U'ĳ', U'ŀ',
                                        U'ł', U'ø', U'œ', U'ß', U'þ', U'ŧ', U'ŋ'};
    if (code >= 0x60 && code <= 0x7E && kLetters[code - 0x60] != 0) {
        if (code == 0x60)
            return character({U'\u2126', U'\u03A9'}); // ohm sign, else capital omega
        return character({kLetters[code - 0x60]});
    }
    return blank();
}

} // namespace

TextCell textCellAt(int position) {
    if (position >= 0x20 && position <= 0x7E) // the primary set: ASCII
        return character({static_cast<char32_t>(position)});
    if (position == 0x7F)
        return character({U'■'});
    if (position >= 0x80 && position <= 0xDF)
        return g2(position - 0x60);
    return blank();
}

} // namespace fonttool
