/*
 * Builds the dialogs of printing in code and passes what the user does in them to the core rules.
 * The section dialog sends clicks to its PrintSelection and redraws the boxes from it; after exec
 * the caller reads the sections and the target. The printer dialog works on a PrinterState owned
 * by the caller and hands the choice to choosePrinter on OK. The cancel dialog shares the running
 * job's PrinterState, through which its button asks for the abort. Widgets that stand for a
 * numbered control carry that number as their object name, by which showBoxes finds the check
 * boxes again.
 */
#include "gui/print/print_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/print/print_module.h"

namespace domora::gui {
namespace {

// The length is passed because a string_view need not end in a zero byte.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QPushButton* namedButton(QDialogButtonBox* box, const QString& label, int id,
                         QDialogButtonBox::ButtonRole role) {
    QPushButton* b = box->addButton(label, role);
    b->setObjectName(QString::number(id));
    return b;
}

} // namespace

PrintSelectionDialog::PrintSelectionDialog(bool pdfDefault, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(kPrintSelectionDialog));
    setWindowTitle(text(kPrintSelectionTitle));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(text(kPrintSelectionLabel), this);
    auto* boxes = new QVBoxLayout(group);
    for (const PrintSelectionBox& b : kPrintSelectionBoxes) {
        auto* check = new QCheckBox(text(b.label), group);
        check->setObjectName(QString::number(b.control));
        if (b.control == PrintSelectionControl::All)
            boxes->addSpacing(6);
        boxes->addWidget(check);
        // The signal is clicked, not toggled: showBoxes calls setChecked, which emits toggled but
        // not clicked, so redrawing the boxes does not come back here. The id is copied into the
        // lambda because `b` ends with the loop pass.
        connect(check, &QCheckBox::clicked, this, [this, id = b.control](bool checked) {
            selection_.clicked(id, checked);
            showBoxes();
        });
    }
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = namedButton(buttons, QStringLiteral("OK"), 1, QDialogButtonBox::AcceptRole);
    QPushButton* pdf = buttons->addButton(QStringLiteral("Als PDF speichern…"),
                                          QDialogButtonBox::AcceptRole);
    pdf->setObjectName(QStringLiteral("pdf"));
    namedButton(buttons, QStringLiteral("Abbrechen"), 2, QDialogButtonBox::RejectRole);
    (pdfDefault ? pdf : ok)->setDefault(true);
    // OK and PDF both have the accept role, so the box's accepted signal could not tell them
    // apart. Each button is therefore connected by itself and sets target_ before the dialog
    // closes.
    connect(ok, &QPushButton::clicked, this, [this] {
        target_ = Target::Printer;
        QDialog::accept();
    });
    connect(pdf, &QPushButton::clicked, this, [this] {
        target_ = Target::Pdf;
        QDialog::accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// The selection holds the truth and the boxes only mirror it. All of them are set, not just the
// one clicked, so that whatever a click changes elsewhere in the form shows as well.
void PrintSelectionDialog::showBoxes() {
    for (const PrintSelectionBox& b : kPrintSelectionBoxes)
        if (auto* check = findChild<QCheckBox*>(QString::number(b.control)))
            check->setChecked(selection_.form().checked(b.control));
}

// The dialog takes over the printer list but keeps references to the state, the module and the
// dialogue, which must outlive it.
PrinterChoiceDialog::PrinterChoiceDialog(PrinterState& state, std::vector<SystemPrinter> printers,
                                         PrintModule& print, UserDialogue& dialogue,
                                         QWidget* parent)
    : QDialog(parent), state_(state), printers_(std::move(printers)), print_(print),
      dialogue_(dialogue), combo_(new QComboBox(this)) {
    setWindowTitle(text(kPrinterChoiceTitle));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(text(kPrinterChoiceLabel), this));
    combo_->setObjectName(QString::number(kPrinterChoiceCombo));
    combo_->setMinimumContentsLength(40);
    // The combo box is filled in the order of `entries`, so the index that currentPrinterEntry
    // finds in this list is also the row in the box.
    const std::vector<std::string> entries = printerChoiceEntries(printers_);
    for (const std::string& e : entries)
        combo_->addItem(QString::fromStdString(e));
    combo_->setCurrentIndex(currentPrinterEntry(entries, state_));
    layout->addWidget(combo_);
    auto* buttons = new QDialogButtonBox(this);
    namedButton(buttons, QStringLiteral("OK"), 1, QDialogButtonBox::AcceptRole)->setDefault(true);
    namedButton(buttons, QStringLiteral("Abbrechen"), 2, QDialogButtonBox::RejectRole);
    // The action role keeps this button from accepting or rejecting the dialog, which stays open
    // behind the properties.
    QPushButton* properties = namedButton(buttons, QStringLiteral("Einrichten..."),
                                          kPrinterSetupButton, QDialogButtonBox::ActionRole);
    connect(properties, &QPushButton::clicked, this, [this] {
        // A temporary state carries the highlighted printer to the properties dialog, so looking
        // at the properties leaves state_ alone until OK. Without a selection the entry is split
        // from an empty string.
        PrinterState chosen;
        const PrinterEntry e = splitPrinterEntry(selectedEntry().value_or(std::string()));
        chosen.device = e.device;
        chosen.port = e.port;
        chosen.available = print_.canOpenPrinter(e.device);
        print_.showProperties(chosen, this);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &PrinterChoiceDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// A combo box without a current row, such as an empty one, has index -1; that gives no entry,
// which differs from an entry with empty text.
std::optional<std::string> PrinterChoiceDialog::selectedEntry() const {
    if (combo_->currentIndex() < 0)
        return std::nullopt;
    return combo_->currentText().toStdString();
}

// Passes the choice to choosePrinter together with whether that printer can be opened. The test of
// `entry` comes first, so without a selection nothing is dereferenced and the flag is false. The
// dialog closes with Accepted whatever choosePrinter made of the choice.
void PrinterChoiceDialog::accept() {
    const std::optional<std::string> entry = selectedEntry();
    choosePrinter(state_, entry, printers_,
                  entry && print_.canOpenPrinter(splitPrinterEntry(*entry).device), dialogue_);
    QDialog::accept();
}

// The state and the dialogue are captured by reference and must outlive the dialog. The button
// does not close it: it marks the state as aborted, and the window goes when its owner destroys
// it.
PrintCancelDialog::PrintCancelDialog(PrinterState& state, UserDialogue& dialogue, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("PrtAbortDlg"));
    setWindowTitle(QStringLiteral("\"Velta\" druckt..."));
    // Shown without waiting; the program's other windows take no input meanwhile.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Bitte etwas Geduld!"), this));
    layout->addWidget(new QLabel(QStringLiteral("Ich bin mit einem Ausdruck beschäftigt..."), this));
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("2"));
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    connect(cancel, &QPushButton::clicked, this, [&state, &dialogue] {
        dialogue.beep();
        state.abort();
    });
    show();
}

} // namespace domora::gui
