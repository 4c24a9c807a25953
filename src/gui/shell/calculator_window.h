#pragma once

#include <QDialog>

#include "core/forms/help_context.h"
#include "core/shell/calculator.h"

class QLabel;

namespace domora::gui {

// The pocket calculator: a modeless window of key buttons (each named by its key's id) over
// the core calculator, and the keyboard of a pocket calculator.
class CalculatorWindow : public QDialog {
    Q_OBJECT
public:
    // While the window is active, F1 shows the calculator's topic in help.
    CalculatorWindow(HelpContext& help, QWidget* parent = nullptr);
    ~CalculatorWindow() override;

    static constexpr int kHelpContext = 1004;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void press(int key);

    Calculator calculator_;
    QLabel* display_;
    HelpContext& help_;
    int previousHelp_ = 0;
    bool ownsHelp_ = false;
};

} // namespace domora::gui
