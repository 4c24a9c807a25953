#pragma once
// The field operations every data-entry page uses: show a value in a control, read it
// back with the product's checks and messages, and put the focus back on a field that
// was refused. They work on a Form and talk to the user only through the dialogue port.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/dialogue.h"
#include "core/base/fixed_string.h"
#include "core/base/month_date.h"
#include "core/base/notation.h"
#include "core/base/packed_int32.h"
#include "core/forms/computation.h"
#include "core/forms/form.h"

namespace domora {

class Fields {
public:
    Fields(Form& form, UserDialogue& port) : form_(form), port_(port) {}

    // While set, numbers are written with one trailing blank: the look of the totals
    // that a page shows but does not read.
    bool computedStyle() const { return computedStyle_; }
    void setComputedStyle(bool on) { computedStyle_ = on; }

    // A negative value or date leaves the control as it is.
    void showNumber(int control, int decimals, std::int32_t value);
    void showText(int control, std::string_view text);
    void showDate(int control, DateForm form, MonthDate date);
    void showPostcode(int control, std::int32_t value); // five digits, leading zeros

    // Each read stores into `target` and returns true, or tells the user, focuses the
    // field and returns false. A number outside its limit is stored before it is refused.
    bool readRequiredNumber(int control, int decimals, std::int32_t& target, NumberLimit limit);
    // An empty field stores `fallback` and shows it (-1 leaves the field empty).
    bool readOptionalNumber(int control, int decimals, std::int32_t& target, std::int32_t fallback,
                            NumberLimit limit);
    // With operand1 not given (negative) the field is a required entry; otherwise what was
    // typed is only checked and the formula's result is stored and shown.
    bool readComputedNumber(int control, int decimals, std::int32_t operand1, std::int32_t operand2,
                            Computation computation, std::int32_t& target, NumberLimit limit);
    // A required number of at most 100 (in units of the field), with its own message.
    bool readPercent(int control, int decimals, std::int32_t& target);
    // The same for a rate that may stay empty: an empty field stores `fallback`.
    bool readOptionalPercent(int control, int decimals, std::int32_t& target,
                             std::int32_t fallback);

    // The same reads into an integer field of a packed record block. The field gets what
    // the read stored, a refused value included.
    bool readRequiredNumber(int control, int decimals, PackedInt32& target, NumberLimit limit);
    bool readOptionalNumber(int control, int decimals, PackedInt32& target, std::int32_t fallback,
                            NumberLimit limit);
    bool readComputedNumber(int control, int decimals, std::int32_t operand1, std::int32_t operand2,
                            Computation computation, PackedInt32& target, NumberLimit limit);
    bool readPercent(int control, int decimals, PackedInt32& target);
    bool readOptionalPercent(int control, int decimals, PackedInt32& target, std::int32_t fallback);
    bool readPostcode(int control, PackedInt32& target, std::int32_t fallback);

    bool readRequiredText(int control, std::string& target);
    void readOptionalText(int control, std::string& target, std::string_view fallback);
    template <std::size_t N> bool readRequiredText(int control, FixedString<N>& target) {
        std::string text;
        if (!readRequiredText(control, text))
            return false;
        target.setText(text);
        return true;
    }
    template <std::size_t N>
    void readOptionalText(int control, FixedString<N>& target, std::string_view fallback) {
        std::string text;
        readOptionalText(control, text, fallback);
        target.setText(text);
    }

    // An empty field stores `fallback`.
    bool readPostcode(int control, std::int32_t& target, std::int32_t fallback);
    bool readDate(int control, DateForm form, MonthDate& target);
    bool readOptionalDate(int control, DateForm form, MonthDate& target, MonthDate fallback);

    bool isChecked(int control) const { return form_.checked(control); }

    // Gives the control the focus; the GUI selects its characters 0 to 20.
    void focusField(int control) { port_.focus(control); }

    Form& form() { return form_; }
    UserDialogue& port() { return port_; }

private:
    enum class Outcome { Ok, Missing, FormatError, OutOfLimit };
    // The control's text as an edit control delivers it: at most 63 characters.
    std::string fieldText(int control) const;
    Outcome readNumber(int control, int decimals, std::int32_t& target, bool required,
                       std::int32_t fallback, NumberLimit limit);
    void reportMissing(int control);
    // A percent above 100 is refused with its own message.
    bool percentOutcome(Outcome outcome);
    bool readDateField(int control, DateForm form, MonthDate& target, bool required,
                       MonthDate fallback);

    Form& form_;
    UserDialogue& port_;
    bool computedStyle_ = false;
};

} // namespace domora
