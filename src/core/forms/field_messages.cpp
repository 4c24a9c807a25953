#include "core/forms/field_messages.h"

namespace domora {

void reportMissingInput(UserDialogue& port, int control) {
    port.beep();
    port.message(kMissingInputText, kMissingInputCaption, Buttons::Ok, Icon::Exclamation);
    port.focus(control);
}

std::string decimalsAllowedText(int decimals, std::string_view none) {
    if (decimals <= 0)
        return std::string(none);
    if (decimals == 1)
        return ", ggf. gefolgt von Komma und bis zu einer Nachkommastelle.";
    return ", ggf. gefolgt von Komma und bis zu " + std::to_string(decimals) +
           " Nachkommastellen.";
}

std::string numberFormatErrorText(int decimals) {
    return "Ungültige Zahlangabe! Zulässig an dieser Stelle ist eine Ziffernfolge" +
           decimalsAllowedText(decimals, " ohne Komma und ohne Nachkommastellen.");
}

std::string dateErrorText(DateForm form) {
    std::string text = "Ungültige Datumsangabe! Zulässig an dieser Stelle ist ein Datum der Form ";
    switch (form) {
    case DateForm::DayMonthYear4:
        text += "'TT.MM.JJ' . Das Jahr darf auch 4-stellig angegeben werden.";
        break;
    case DateForm::MonthYear4:
        text += "'MM/JJ' . Das Jahr darf auch 4-stellig angegeben werden.";
        break;
    case DateForm::DayMonthYear2:
        text += "'TT.MM.JJ'.";
        break;
    case DateForm::MonthYear2:
        text += "'MM/JJ'.";
        break;
    }
    return text;
}

} // namespace domora
