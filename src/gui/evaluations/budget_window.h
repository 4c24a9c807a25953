#pragma once
// "Finanzierungsrahmen": the largest financing the household can carry, with the floor of
// the monthly reserve and the years checked as the user sets them.

#include <QDialog>

#include "core/base/dialogue.h"
#include "core/shell/workspace.h"

class QLabel;
class QSpinBox;
class QPushButton;

namespace domora::gui {

class BudgetWindow : public QDialog {
    Q_OBJECT
public:
    BudgetWindow(Workspace& workspace, UserDialogue& dialogue, QWidget* parent);
    ~BudgetWindow() override;

    QSpinBox* reserveFloor() const { return floor_; }
    QSpinBox* years() const { return years_; }
    // Computes the budget for the inputs as they are and shows it.
    void calculate();

protected:
    bool event(QEvent* event) override;

private:
    Workspace& workspace_;
    UserDialogue& dialogue_;
    int previousHelp_;
    QSpinBox* floor_;
    QSpinBox* years_;
    QLabel* current_;
    QLabel* total_;
    QLabel* months_;
    QLabel* tightestMonth_;
    QLabel* tightestReserve_;
    QLabel* credits_;
    QLabel* note_;
};

// The command "Finanzierungsrahmen...": with all three areas picked, prepares the evaluation
// and opens the window (it deletes itself when closed); else beeps and returns null.
BudgetWindow* openBudgetWindow(Workspace& workspace, UserDialogue& dialogue, QWidget* parent);

} // namespace domora::gui
