#include "gui/forms/message_box_dialogue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "core/base/wrap_at_blanks.h"

#include "core/base/message_lines.h"

namespace domora::gui {

namespace {

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Stop:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Where the line-breaking rules allow a break that is not at a blank ("localhost:|20000",
// "Zins-|satz").
bool breaksInsideWords(const QString& text) {
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < text.size();
         at = breaks.toNextBoundary()) {
        const QChar before = text.at(at - 1);
        if (!before.isSpace() && !(breaks.boundaryReasons() & QTextBoundaryFinder::MandatoryBreak))
            return true;
    }
    return false;
}

// A message box wraps a text wider than half its screen (at most 500 pixels) wherever the
// line-breaking rules allow, inside a value too. Such a text is filled at blanks to that
// width, less the icon's, and needs no more breaks; other texts break at blanks anyway.
QString wrappedAtBlanks(const QString& text, const QMessageBox& box) {
    if (!breaksInsideWords(text))
        return text;
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int iconAndMargins =
        box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box) + 60;
    const int width = std::min(screenWidth / 2, 500) - iconAndMargins;
    const QFontMetrics metrics(box.font());
    const std::string wrapped =
        wrapAtBlanks(text.toStdString(), width, [&metrics](std::string_view line) {
            return metrics.horizontalAdvance(fromUtf8(line));
        });
    return QString::fromStdString(wrapped);
}

} // namespace

void MessageBoxDialogue::beep() {
    QApplication::beep();
}

Answer MessageBoxDialogue::message(std::string_view text, std::string_view caption, Buttons buttons,
                                   Icon icon) {
    // Enter gives the first answer: OK or Yes.
    const Answer first =
        buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    return ask(text, caption, buttons, icon, first);
}

Answer MessageBoxDialogue::ask(std::string_view text, std::string_view caption, Buttons buttons,
                               Icon icon, Answer defaultAnswer) {
    QWidget* parent = window_ ? window_.data() : QApplication::activeWindow();
    const QString body = fromUtf8(messageLines(text));
    QMessageBox box(boxIcon(icon), fromUtf8(caption), body, QMessageBox::NoButton, parent);
    box.setText(wrappedAtBlanks(body, box));

    struct Choice {
        QMessageBox::StandardButton button;
        const char* label; // with its mnemonic, whether or not Qt's translations are loaded
        Answer answer;
    };
    std::vector<Choice> choices;
    const Choice ok{QMessageBox::Ok, "OK", Answer::Ok};
    const Choice cancel{QMessageBox::Cancel, "Abbrechen", Answer::Cancel};
    const Choice yes{QMessageBox::Yes, "&Ja", Answer::Yes};
    const Choice no{QMessageBox::No, "&Nein", Answer::No};
    switch (buttons) {
    case Buttons::Ok:
        choices = {ok};
        break;
    case Buttons::OkCancel:
        choices = {ok, cancel};
        break;
    case Buttons::YesNo:
        choices = {yes, no};
        break;
    case Buttons::YesNoCancel:
        choices = {yes, no, cancel};
        break;
    }
    std::vector<std::pair<QAbstractButton*, Answer>> made;
    made.reserve(choices.size());
    for (const Choice& c : choices) {
        QPushButton* b = box.addButton(c.button);
        b->setText(QString::fromUtf8(c.label));
        made.emplace_back(b, c.answer);
        if (c.answer == defaultAnswer)
            box.setDefaultButton(b);
    }
    // Escape: the last button (Cancel, or No when there is no Cancel); OK alone for Ok.
    box.setEscapeButton(made.back().first);

    box.exec();
    for (const auto& [button, answer] : made)
        if (box.clickedButton() == button)
            return answer;
    return made.back().second;
}

void MessageBoxDialogue::focus(int control) {
    if (focusHandler_)
        focusHandler_(control);
}

} // namespace domora::gui
