#pragma once
// The windows of the valuation module: the list dialog "OBJEKTLISTE", the object dialog
// "OBJEKTDLG" (on the generic dialog host) and the regional price dialog "DARODOKONDITIONEN",
// each drawn over its core logic.

#include <QDialog>
#include <functional>

#include "core/valuation/valuation_module.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace domora::gui {

class MessageBoxDialogue;
class TabbedList;

using HelpCallback = std::function<void(int)>;

// Runs the dialogs of the module as modal windows over `parent`.
class ValuationDialogWindows : public ValuationWindows {
public:
    ValuationDialogWindows(QWidget* parent, MessageBoxDialogue& port, HelpCallback onHelp)
        : parent_(parent), port_(port), onHelp_(std::move(onHelp)) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void run(ObjectDialog& dialog) override;
    void run(RegionalPriceDialog& dialog) override;

private:
    QWidget* parent_;
    MessageBoxDialogue& port_;
    HelpCallback onHelp_;
};

class ObjectListWindow : public QDialog {
    Q_OBJECT
public:
    ObjectListWindow(ValuationModule& module, QWidget* parent = nullptr);
    TabbedList* list() const { return list_; }
    void reject() override; // the close box ends the module like "Beenden"

private:
    template <class F> void act(F&& f);
    void refresh();

    ValuationModule& module_;
    TabbedList* list_;
    QLabel* average_;
    QLabel* deviation_;
};

class RegionalPriceWindow : public QDialog {
    Q_OBJECT
public:
    RegionalPriceWindow(RegionalPriceDialog& dialog, QWidget* parent = nullptr);
    void reject() override;

private:
    template <class F> void act(F&& f);
    void refresh();

    RegionalPriceDialog& dialog_;
    TabbedList* list_;
    QPushButton* ok_;
};

// Command 115: opens the module on the workspace's places and runs it until it ends.
void runValuationModule(QWidget* parent, const ValuationPlaces& places, HelpContext& help,
                        UserDialogue& port, HelpCallback onHelp);

} // namespace domora::gui
