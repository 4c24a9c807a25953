#pragma once
// Dialog 500 " Neue Daten": asks for the name of a new entry and, optionally, a model.

#include <QDialog>

#include "core/plan/area_selector.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;

namespace domora::gui {

class NewEntryDialogWindow : public QDialog {
    Q_OBJECT
public:
    NewEntryDialogWindow(const AreaSelector& selector, UserDialogue& ui, QWidget* parent = nullptr);

    const NewEntryDialog& logic() const { return logic_; }
    void accept() override;

private:
    NewEntryDialog logic_;
    UserDialogue& ui_;
    QLineEdit* name_;
    QListWidget* models_;
    QLabel* warning_;
    QTimer* timer_;
};

} // namespace domora::gui
