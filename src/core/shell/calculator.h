#pragma once
// The pocket calculator of the tool bar: four functions, percent, sign change and backspace,
// computed in Real6. A key is its button's id read as a character.

#include <string>

#include "core/base/real6.h"

namespace domora {

// The ids of the calculator's controls; a key's id is the character it stands for.
enum class CalculatorKey : int {
    Backspace = 8,
    Enter = 13,
    Percent = '%',
    Times = '*',
    Plus = '+',
    Minus = '-',
    Point = '.',
    Divide = '/',
    Equals = '=',
    Clear = 'C',
    SignChange = '_',
};
inline constexpr int kCalculatorDisplay = 400;

class Calculator {
public:
    enum class Status { First, Valid, Error };

    Calculator() { clear(); }

    // One key, by its id; letters count as upper case, unknown keys change nothing.
    void press(int key);
    // The text of the display: "Error", or the number with "-" before it when negative and a
    // decimal comma.
    std::string display() const;
    Status status() const { return status_; }

    static constexpr std::size_t kMaxDigits = 15;

private:
    void clear();
    void startNumber();
    void applyOperator(char key);
    void showResult(Real6 value);
    Real6 displayValue() const;

    Status status_ = Status::First;
    std::string number_;
    bool negative_ = false;
    char operator_ = '=';
    Real6 operand_;
};

} // namespace domora
