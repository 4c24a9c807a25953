#include "core/forms/fields.h"

#include <cstdio>

#include "core/forms/field_messages.h"

namespace domora {

namespace {

// Cuts after `limit` UTF-8 characters (a continuation byte never starts one).
std::string cutToChars(std::string_view utf8, std::size_t limit) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && chars++ == limit)
            return std::string(utf8.substr(0, i));
    }
    return std::string(utf8);
}

std::string_view skipLeadingBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

std::string_view trimBlanks(std::string_view text) {
    text = skipLeadingBlanks(text);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Runs a read on a plain integer and puts what it stored into the packed field.
template <class Read> bool intoPacked(PackedInt32& target, Read read) {
    std::int32_t value = target;
    const bool ok = read(value);
    target = value;
    return ok;
}

} // namespace

std::string Fields::fieldText(int control) const {
    return cutToChars(form_.text(control), kMaxFieldChars);
}

void Fields::showNumber(int control, int decimals, std::int32_t value) {
    if (value < 0)
        return;
    std::string text = formatNumber(value, decimals);
    if (computedStyle_)
        text += ' ';
    form_.setText(control, std::move(text));
}

void Fields::showText(int control, std::string_view text) {
    form_.setText(control, std::string(text));
}

void Fields::showDate(int control, DateForm form, MonthDate date) {
    if (!date.isGiven())
        return;
    form_.setText(control, formatDate(date, form));
}

void Fields::showPostcode(int control, std::int32_t value) {
    if (value < 0)
        return;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%05d", static_cast<int>(value));
    form_.setText(control, buf);
}

void Fields::reportMissing(int control) {
    reportMissingInput(port_, control);
}

Fields::Outcome Fields::readNumber(int control, int decimals, std::int32_t& target, bool required,
                                   std::int32_t fallback, NumberLimit limit) {
    const NumberReading reading = domora::readNumber(fieldText(control), decimals);
    switch (reading.status) {
    case NumberReading::Status::Empty:
        if (required) {
            reportMissing(control);
            return Outcome::Missing;
        }
        target = fallback;
        showNumber(control, decimals, fallback);
        return Outcome::Ok;
    case NumberReading::Status::FormatError:
        port_.beep();
        port_.message(numberFormatErrorText(decimals), kWrongInputCaption, Buttons::Ok,
                      Icon::Exclamation);
        focusField(control);
        return Outcome::FormatError;
    case NumberReading::Status::Ok:
        break;
    }
    target = reading.value;
    if (!withinLimit(reading.value, limit, decimals)) {
        focusField(control);
        return Outcome::OutOfLimit;
    }
    showNumber(control, decimals, reading.value);
    return Outcome::Ok;
}

bool Fields::readRequiredNumber(int control, int decimals, std::int32_t& target,
                                NumberLimit limit) {
    return readNumber(control, decimals, target, true, 0, limit) == Outcome::Ok;
}

bool Fields::readOptionalNumber(int control, int decimals, std::int32_t& target,
                                std::int32_t fallback, NumberLimit limit) {
    return readNumber(control, decimals, target, false, fallback, limit) == Outcome::Ok;
}

bool Fields::readComputedNumber(int control, int decimals, std::int32_t operand1,
                                std::int32_t operand2, Computation computation,
                                std::int32_t& target, NumberLimit limit) {
    if (operand1 < 0)
        return readRequiredNumber(control, decimals, target, limit);
    if (!readOptionalNumber(control, decimals, target, -1, limit))
        return false;
    const auto result = compute(computation, operand1, operand2);
    if (!result) {
        // Too large to store: refused rather than wrapped into a wrong figure.
        port_.beep();
        focusField(control);
        return false;
    }
    target = *result;
    showNumber(control, decimals, target);
    return true;
}

bool Fields::percentOutcome(Outcome outcome) {
    if (outcome == Outcome::OutOfLimit) {
        port_.beep();
        port_.message(kPercentTooHighText, kErrorCaption, Buttons::OkCancel, Icon::Exclamation);
    }
    return outcome == Outcome::Ok;
}

bool Fields::readPercent(int control, int decimals, std::int32_t& target) {
    return percentOutcome(readNumber(control, decimals, target, true, 0, NumberLimit::Percent));
}

bool Fields::readOptionalPercent(int control, int decimals, std::int32_t& target,
                                 std::int32_t fallback) {
    return percentOutcome(
        readNumber(control, decimals, target, false, fallback, NumberLimit::Percent));
}

bool Fields::readRequiredText(int control, std::string& target) {
    const std::string text = fieldText(control);
    if (text.empty()) {
        reportMissing(control);
        return false;
    }
    target = std::string(trimBlanks(text));
    showText(control, target);
    return true;
}

void Fields::readOptionalText(int control, std::string& target, std::string_view fallback) {
    const std::string text = fieldText(control);
    if (skipLeadingBlanks(text).empty()) {
        target = std::string(fallback);
        return;
    }
    target = std::string(trimBlanks(text));
    showText(control, target);
}

bool Fields::readPostcode(int control, std::int32_t& target, std::int32_t fallback) {
    if (skipLeadingBlanks(fieldText(control)).empty()) {
        target = fallback;
        return true;
    }
    std::int32_t value = 0;
    if (readNumber(control, 0, value, true, 0, NumberLimit::None) != Outcome::Ok)
        return false;
    target = value;
    showPostcode(control, value);
    return true;
}

bool Fields::readDateField(int control, DateForm form, MonthDate& target, bool required,
                           MonthDate fallback) {
    const DateReading reading = domora::readDate(fieldText(control), form);
    switch (reading.status) {
    case DateReading::Status::Empty:
        if (required) {
            reportMissing(control);
            return false;
        }
        target = fallback;
        return true;
    case DateReading::Status::Invalid:
        port_.beep();
        port_.message(dateErrorText(form), kWrongInputCaption, Buttons::Ok, Icon::Exclamation);
        focusField(control);
        return false;
    case DateReading::Status::Ok:
        break;
    }
    target = reading.value;
    showDate(control, form, target);
    return true;
}

bool Fields::readDate(int control, DateForm form, MonthDate& target) {
    return readDateField(control, form, target, true, MonthDate());
}

bool Fields::readOptionalDate(int control, DateForm form, MonthDate& target, MonthDate fallback) {
    return readDateField(control, form, target, false, fallback);
}

bool Fields::readRequiredNumber(int control, int decimals, PackedInt32& target, NumberLimit limit) {
    return intoPacked(
        target, [&](std::int32_t& v) { return readRequiredNumber(control, decimals, v, limit); });
}

bool Fields::readOptionalNumber(int control, int decimals, PackedInt32& target,
                                std::int32_t fallback, NumberLimit limit) {
    return intoPacked(target, [&](std::int32_t& v) {
        return readOptionalNumber(control, decimals, v, fallback, limit);
    });
}

bool Fields::readComputedNumber(int control, int decimals, std::int32_t operand1,
                                std::int32_t operand2, Computation computation, PackedInt32& target,
                                NumberLimit limit) {
    return intoPacked(target, [&](std::int32_t& v) {
        return readComputedNumber(control, decimals, operand1, operand2, computation, v, limit);
    });
}

bool Fields::readPercent(int control, int decimals, PackedInt32& target) {
    return intoPacked(target, [&](std::int32_t& v) { return readPercent(control, decimals, v); });
}

bool Fields::readOptionalPercent(int control, int decimals, PackedInt32& target,
                                 std::int32_t fallback) {
    return intoPacked(target, [&](std::int32_t& v) {
        return readOptionalPercent(control, decimals, v, fallback);
    });
}

bool Fields::readPostcode(int control, PackedInt32& target, std::int32_t fallback) {
    return intoPacked(target, [&](std::int32_t& v) { return readPostcode(control, v, fallback); });
}

} // namespace domora
