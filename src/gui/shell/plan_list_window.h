#pragma once
// Dialogs 106 and 107 drawn over their core logic: the list of saved plans and field 103.

#include "core/plan/plan_operations.h"

class QWidget;

namespace domora::gui {

class PlanListWindows : public PlanDialogs {
public:
    explicit PlanListWindows(QWidget* parent) : parent_(parent) {}
    void run(SavePlanDialog& dialog) override;
    void run(OpenPlanDialog& dialog) override;
    void run(DeletePlanDialog& dialog) override;

private:
    QWidget* parent_;
};

} // namespace domora::gui
