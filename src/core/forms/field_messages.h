#pragma once
// The texts and captions that the input fields show, the same on every page.

#include <string>
#include <string_view>

#include "core/base/dialogue.h"
#include "core/base/month_date.h"

namespace domora {

inline constexpr std::string_view kWrongInputCaption = "Falsche Eingabe";
inline constexpr std::string_view kMissingInputCaption = "Fehlende Eingabe";
inline constexpr std::string_view kErrorCaption = "Fehler";

inline constexpr std::string_view kMissingInputText =
    "An dieser Stelle muß etwas eingegeben werden!";
inline constexpr std::string_view kPercentTooHighText = "Prozentangabe größer als 100!";

// Beeps, says that the control must not be empty and gives it the focus.
void reportMissingInput(UserDialogue& port, int control);

// The end of a number message: what may follow the digits (`none` without decimals).
std::string decimalsAllowedText(int decimals, std::string_view none);
// "Ungültige Zahlangabe! ..." with the ending for the field's decimals.
std::string numberFormatErrorText(int decimals);
// "Ungültige Datumsangabe! ..." with the pattern of the form.
std::string dateErrorText(DateForm form);

} // namespace domora
