#pragma once
// Dialog 580, the price comparison of the comparison objects, and dialog 590 that adds one,
// drawn over their core logic.

#include <QDialog>

#include "core/valuation/comparison_dialog.h"

class QLabel;
class QPushButton;

namespace domora::gui {
class MessageBoxDialogue;
class TabbedList;
} // namespace domora::gui

namespace dmr_data {

// Runs dialog 590 on the generic dialog host; its kind radios open and close the fields.
class ComparisonDialogWindows : public domora::ComparisonWindows {
public:
    ComparisonDialogWindows(QWidget* parent, domora::gui::MessageBoxDialogue& port)
        : parent_(parent), port_(port) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void run(domora::ComparisonObjectDialog& dialog) override;

private:
    QWidget* parent_;
    domora::gui::MessageBoxDialogue& port_;
};

class ComparisonWindow : public QDialog {
    Q_OBJECT
public:
    ComparisonWindow(domora::ComparisonDialog& dialog, QWidget* parent = nullptr);
    void reject() override;

private:
    template <class F> void act(F&& f);
    void refresh();

    domora::ComparisonDialog& dialog_;
    domora::gui::TabbedList* list_;
    QLabel* averageLabel_;
    QLabel* average_;
    QLabel* deviationAmount_;
    QLabel* deviationPercent_;
    QPushButton* delete_;
};

} // namespace dmr_data
