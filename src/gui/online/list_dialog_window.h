#pragma once
// The window of a list dialog (the modem selection, the speed-dial list): the list with its
// tab stops and the dialog's buttons beside it, each named by its control number.

#include <QDialog>
#include <QHash>

#include "core/online/list_dialog.h"

class QPushButton;

namespace domora::gui {

class TabbedList;

class ListDialogWindow : public QDialog {
    Q_OBJECT
public:
    ListDialogWindow(ListDialog& dialog, QWidget* parent = nullptr);
    TabbedList* list() const { return list_; }
    QPushButton* button(int number) const { return buttons_.value(number); }
    void reject() override; // the close box

private:
    template <class F> void act(F&& f);
    void refresh();

    ListDialog& dialog_;
    TabbedList* list_;
    QHash<int, QPushButton*> buttons_;
};

} // namespace domora::gui
