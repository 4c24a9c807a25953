#pragma once
// Dialogs 350 (mortgages), 351 (building societies) and 352 (life insurers): the list of the
// lenders' conditions of one credit kind, drawn over its core logic.

#include <QDialog>

#include "core/conditions/conditions_dialog.h"

class QPushButton;

namespace domora::gui {
class TabbedList;
}

namespace dmr_data {

class ConditionsWindow : public QDialog {
    Q_OBJECT
public:
    ConditionsWindow(domora::ConditionsDialog& dialog, QWidget* parent = nullptr);
    void reject() override;

private:
    template <class F> void act(F&& f);
    void refresh();

    domora::ConditionsDialog& dialog_;
    domora::gui::TabbedList* list_;
    QPushButton* ok_;
};

} // namespace dmr_data
