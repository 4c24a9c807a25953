#pragma once
// The dialogs of printing: the section choice 103 "Velta Domora - Druck", the printer choice
// "Druckerauswahl" and the cancel dialog shown while a job runs. Each widget is named by its
// control number; the rules are core's.

#include <QDialog>
#include <vector>

#include "core/base/dialogue.h"
#include "core/report/print_selection.h"
#include "core/report/printer_choice.h"

class QComboBox;
class QPushButton;

namespace domora::gui {

class PrintModule;

class PrintSelectionDialog : public QDialog {
    Q_OBJECT
public:
    // What OK chose: the printer, or a PDF file ("Als PDF speichern…").
    enum class Target { Printer, Pdf };

    // `pdfDefault`: the PDF button is the default one (the menu's PDF command).
    explicit PrintSelectionDialog(bool pdfDefault, QWidget* parent = nullptr);

    ReportSections sections() const { return selection_.sections(); }
    Target target() const { return target_; }

private:
    void showBoxes();

    PrintSelection selection_;
    Target target_ = Target::Printer;
};

class PrinterChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // `print`: the loaded print module, for the properties of a printer.
    PrinterChoiceDialog(PrinterState& state, std::vector<SystemPrinter> printers,
                        PrintModule& print, UserDialogue& dialogue, QWidget* parent = nullptr);

    QComboBox* combo() const { return combo_; }

    void accept() override;

private:
    std::optional<std::string> selectedEntry() const;

    PrinterState& state_;
    std::vector<SystemPrinter> printers_;
    PrintModule& print_;
    UserDialogue& dialogue_;
    QComboBox* combo_;
};

// "Bitte etwas Geduld!": shows itself while a job runs (the job pumps the events at each
// page); its button beeps and cancels the job.
class PrintCancelDialog : public QDialog {
    Q_OBJECT
public:
    PrintCancelDialog(PrinterState& state, UserDialogue& dialogue, QWidget* parent);
};

} // namespace domora::gui
