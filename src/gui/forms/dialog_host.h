#pragma once
// The one window of a data-entry dialog or wizard: it shows the current page of a
// WizardRun (a plain dialog is a run of one page), swaps the page when the run moves,
// and offers the buttons the page allows: "<<", ">>", the calculator, "OK", "Abbrechen".
// All decisions are the run's; the window only copies texts and forwards presses.

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <functional>
#include <span>
#include <vector>

#include "core/forms/control_declaration.h"
#include "core/forms/wizard_run.h"

class QPushButton;
class QVBoxLayout;

namespace domora::gui {

class FittingScrollArea;
class FormView;
class MessageBoxDialogue;

class DialogHost : public QDialog {
    Q_OBJECT
public:
    // `port` must be the port the run's pages talk to; the host takes over its focus
    // and message-box parent while it lives.
    DialogHost(WizardRun& run, MessageBoxDialogue& port, QWidget* parent = nullptr);
    ~DialogHost() override;

    // The controls of every page the run can show: the window takes the size of the
    // largest at once and keeps it, instead of growing page by page.
    void fitPages(const std::vector<std::span<const ControlSpec>>& pages);

    // What the page buttons do, as if clicked.
    void press(PageButton button);

    FormView* view() const { return view_; }
    QPushButton* button(PageButton b) const { return buttons_.value(static_cast<int>(b)); }

signals:
    // F1: the help topic of the page that shows.
    void helpRequested(int context);

public slots:
    // Escape and the window's close box cancel the whole run.
    void reject() override;

private:
    void showCurrentPage();
    void refresh();
    void applyPendingFocus();
    // A command of the page (its own button, a double-clicked line) or a new selection.
    void pageCommand(int control);
    void pageSelection(int control);

    WizardRun& run_;
    MessageBoxDialogue& port_;
    QVBoxLayout* layout_;
    FittingScrollArea* scroll_ = nullptr;
    FormView* view_ = nullptr;
    const WizardPageBase* shownPage_ = nullptr;
    QHash<int, QPushButton*> buttons_;
    // The page's own command in the button row, beside "Berechnen".
    QPushButton* pageButton_ = nullptr;
    // Wide enough for the title (with its page number) beside the window's buttons.
    void fitTitle();

    int pendingFocus_ = 0;
    bool sized_ = false;
    // The port's window and focus handler of a host underneath, given back on close.
    QPointer<QWidget> previousWindow_;
    std::function<void(int)> previousFocus_;
    QSize pageSize_; // of the largest page, once fitPages ran
};

} // namespace domora::gui
