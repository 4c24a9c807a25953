/*
 * Puts a window of buttons and a keyboard mapping over the core calculator. Button clicks and
 * typed keys are both turned into a key id and go through press, which feeds the calculator and
 * copies its display text into the label; no arithmetic is done here. Apart from that, the window
 * swaps the shared help context in and out as it gains and loses activation.
 */
#include "gui/shell/calculator_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "gui/platform/resources.h"

namespace domora::gui {

namespace {

// A button of the table below. Digits use their character code as id, the other keys the value of
// their CalculatorKey. Rows count from 0 below the display, so the constructor adds 1 to get the
// grid row.
struct KeyButton {
    int id;
    const char* label;
    int row, column;
};

using K = CalculatorKey;

// Laid out as on a pocket calculator, below the display.
constexpr KeyButton kKeys[] = {
    {int(K::Clear), "C", 0, 0},     {int(K::Backspace), "<-", 0, 1}, {int(K::SignChange), "+/-", 0, 2},
    {int(K::Divide), "/", 0, 3},    {'7', "7", 1, 0},                {'8', "8", 1, 1},
    {'9', "9", 1, 2},               {int(K::Times), "*", 1, 3},      {'4', "4", 2, 0},
    {'5', "5", 2, 1},               {'6', "6", 2, 2},                {int(K::Minus), "-", 2, 3},
    {'1', "1", 3, 0},               {'2', "2", 3, 1},                {'3', "3", 3, 2},
    {int(K::Plus), "+", 3, 3},      {'0', "0", 4, 0},                {int(K::Point), ",", 4, 1},
    {int(K::Percent), "%", 4, 2},   {int(K::Equals), "=", 4, 3},
};

// The key a keyboard key stands for; 0 for none. Comma and point are both the decimal key.
int keyOf(const QKeyEvent& event) {
    // These keys are told by key code, before their text is looked at. Return and Enter give the
    // Enter key, which has no button of its own, not the Equals key.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return int(K::Enter);
    case Qt::Key_Backspace:
        return int(K::Backspace);
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return int(K::Clear);
    case Qt::Key_Comma:
        return int(K::Point);
    default:
        break;
    }
    const QString text = event.text();
    // Keys without text, such as Shift alone, and text of several characters stand for no key. The
    // limit of 0x80 keeps the character in ASCII, so the cast to char loses nothing.
    if (text.size() != 1 || text[0].unicode() >= 0x80)
        return 0;
    const char c = static_cast<char>(text[0].toUpper().unicode());
    // An accepted character is returned as its own code: '7' gives 55, and 'c' and 'C' both give
    // 67 after toUpper.
    if ((c >= '0' && c <= '9') || QByteArrayView("+-*/%=._C").contains(c))
        return c;
    return 0;
}

} // namespace

CalculatorWindow::CalculatorWindow(HelpContext& help, QWidget* parent)
    : QDialog(parent), display_(new QLabel(QStringLiteral("0"), this)), help_(help) {
    setWindowTitle(QStringLiteral(" Taschenrechner"));
    setObjectName(QStringLiteral("CALC"));
    setWindowIcon(programIcon("calculator"));
    // The window deletes itself when closed, so it must be created with new and a caller must not
    // use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    display_->setObjectName(QString::number(kCalculatorDisplay));
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    display_->setAutoFillBackground(true);
    QPalette p = display_->palette();
    p.setColor(QPalette::Window, Qt::white);
    display_->setPalette(p);
    // The enlarged font has to be set before the minimum sizes below, which are measured with the
    // display's own font metrics.
    QFont f = display_->font();
    f.setFamily(QStringLiteral("DejaVu Sans Mono"));
    f.setPointSizeF(f.pointSizeF() * 1.3);
    display_->setFont(f);
    // Room for a sign and fifteen characters.
    display_->setMinimumWidth(display_->fontMetrics().horizontalAdvance(QString(17, u'8')) + 12);
    display_->setMinimumHeight(display_->fontMetrics().height() + 10);

    auto* grid = new QGridLayout(this);
    grid->setSpacing(4);
    grid->addWidget(display_, 0, 0, 1, 4);
    for (const KeyButton& k : kKeys) {
        auto* b = new QPushButton(QString::fromLatin1(k.label), this);
        b->setObjectName(QString::number(k.id));
        b->setFocusPolicy(Qt::NoFocus); // the keyboard goes to the window, not a button
        // Buttons in a QDialog are auto-default unless told otherwise, and one of them could then
        // become the button that Enter presses.
        b->setAutoDefault(false);
        b->setMinimumSize(44, 32);
        connect(b, &QPushButton::clicked, this, [this, id = k.id] { press(id); });
        grid->addWidget(b, k.row + 1, k.column);
    }
    // The size is fixed last, when the display and all buttons are in the grid and count in the
    // size hint.
    setFixedSize(sizeHint());
}

// The window can be destroyed while still active; the context is then given back here. If it was
// given back on deactivation, ownsHelp_ is false and a context set since then is left alone.
CalculatorWindow::~CalculatorWindow() {
    if (ownsHelp_)
        help_.setCurrent(previousHelp_);
}

void CalculatorWindow::press(int key) {
    calculator_.press(key);
    display_->setText(QString::fromLatin1(calculator_.display()));
}

// A key that is recognized ends here and does not reach QDialog, which would close the window on
// Escape. Unrecognized keys keep their usual handling.
void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
    // Escape is the clear key here, not the end of the dialog.
    if (const int key = keyOf(*event)) {
        press(key);
        return;
    }
    QDialog::keyPressEvent(event);
}

void CalculatorWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // ownsHelp_ makes each swap happen once per activation. With context 5 current, activation
        // saves 5 and sets 1004, and deactivation restores 5; without the flag a repeated
        // activation event would save 1004 as the previous context and 5 would be lost.
        if (isActiveWindow() && !ownsHelp_) {
            previousHelp_ = help_.current();
            help_.setCurrent(kHelpContext);
            ownsHelp_ = true;
        } else if (!isActiveWindow() && ownsHelp_) {
            help_.setCurrent(previousHelp_);
            ownsHelp_ = false;
        }
    }
    QDialog::changeEvent(event);
}

} // namespace domora::gui
