/*
 * Evaluates keys strictly from left to right, without precedence: 2 + 3 * 4 = gives 20. An
 * operator key first completes the operator still pending, then becomes the pending one itself,
 * with the displayed number as its left operand. The number lives as text, edited key by key and
 * parsed when a value is needed. The status tells whether the next digit starts a new number or
 * extends the current one.
 */
#include "core/shell/calculator.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace domora {

namespace {

bool isOperator(int key) {
    switch (key) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '=':
    case '%':
    case static_cast<int>(CalculatorKey::Enter):
        return true;
    default:
        return false;
    }
}

} // namespace

void Calculator::clear() {
    status_ = Status::First;
    number_ = "0";
    negative_ = false;
    // With '=' pending, the first number entered passes through unchanged.
    operator_ = '=';
    operand_ = Real6();
}

// The first digit, point or backspace after a result begins a new number.
void Calculator::startNumber() {
    if (status_ != Status::First)
        return;
    status_ = Status::Valid;
    number_ = "0";
    negative_ = false;
}

void Calculator::press(int key) {
    // toupper is defined only for unsigned char values and EOF, hence the range check.
    if (key >= 0 && key < 256)
        key = std::toupper(key);
    if (key == static_cast<int>(CalculatorKey::Clear)) {
        clear();
        return;
    }
    // Tested after Clear, which is the only key that leaves the error state.
    if (status_ == Status::Error)
        return;
    if (key >= '0' && key <= '9') {
        startNumber();
        // A lone zero gives way to the digit, so 0 then 5 reads "5", while "0." is kept.
        if (number_ == "0")
            number_.clear();
        if (number_.size() < kMaxDigits)
            number_ += static_cast<char>(key);
    } else if (key == '.') {
        startNumber();
        if (number_.find('.') == std::string::npos && number_.size() < kMaxDigits)
            number_ += '.';
    } else if (key == static_cast<int>(CalculatorKey::Backspace)) {
        // After a result this resets the number to "0" instead of shortening the result.
        startNumber();
        if (number_.size() == 1)
            number_ = "0";
        else
            number_.pop_back();
    } else if (key == static_cast<int>(CalculatorKey::SignChange)) {
        // Does not start a new number: a result can be negated and used as the next operand, but a
        // sign pressed before the first digit is lost.
        negative_ = !negative_;
    } else if (isOperator(key)) {
        applyOperator(static_cast<char>(key));
    }
}

Real6 Calculator::displayValue() const {
    double value = 0.0;
    // The number holds digits and at most one point: from_chars reads all of it.
    std::from_chars(number_.data(), number_.data() + number_.size(), value);
    const Real6 r(value);
    return negative_ ? -r : r;
}

void Calculator::applyOperator(char key) {
    // Without a new number only the pending operator is replaced, so 5 + * 3 = gives 15.
    if (status_ == Status::Valid) {
        status_ = Status::First;
        Real6 r = displayValue();
        // After plus or minus the percentage is taken of the left operand: 200 + 10 % adds 20 and
        // gives 220. After times or divide it is a plain hundredth: 200 * 10 % gives 20.
        if (key == '%') {
            if (operator_ == '+' || operator_ == '-')
                r = operand_ * r / Real6(100);
            else if (operator_ == '*' || operator_ == '/')
                r = r / Real6(100);
        }
        switch (operator_) {
        case '+':
            showResult(operand_ + r);
            break;
        case '-':
            showResult(operand_ - r);
            break;
        case '*':
            showResult(operand_ * r);
            break;
        case '/':
            if (r.isZero())
                status_ = Status::Error;
            else
                showResult(operand_ / r);
            break;
        default:
            showResult(r);
            break;
        }
    }
    operator_ = key;
    // Read back from the display, so later steps use the shortened number: 2 / 3 goes on as
    // 0.6666666667.
    operand_ = displayValue();
}

// Written with ten decimals; a result too long for the display is an error, otherwise its
// trailing zeros (and a bare point) go and it is cut to the display's width.
void Calculator::showResult(Real6 value) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%15.10f", value.toDouble());
    std::string s(text, n > 0 && n < static_cast<int>(sizeof text) ? std::size_t(n) : 0);
    s.erase(0, s.find_first_not_of(' '));
    negative_ = !s.empty() && s.front() == '-';
    if (negative_)
        s.erase(0, 1);
    // 26 characters are 15 whole digits, the point and ten decimals.
    if (s.empty() || s.size() > 26) {
        status_ = Status::Error;
        return;
    }
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
    }
    number_ = s.substr(0, kMaxDigits);
}

std::string Calculator::display() const {
    if (status_ == Status::Error)
        return "Error";
    std::string shown = negative_ ? "-" + number_ : number_;
    // On screen in German notation; the number keeps its point.
    if (const std::size_t point = shown.find('.'); point != std::string::npos)
        shown[point] = ',';
    return shown;
}

} // namespace domora
