#include "gui/forms/message_box_dialogue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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

} // namespace

void MessageBoxDialogue::beep() {
    QApplication::beep();
}

Answer MessageBoxDialogue::message(std::string_view text, std::string_view caption, Buttons buttons,
                                   Icon icon) {
    QWidget* parent = window_ ? window_.data() : QApplication::activeWindow();
    // The old texts break lines with "\n\r"; a line feed is enough here.
    QString body = fromUtf8(text);
    body.remove(QLatin1Char('\r'));
    QMessageBox box(boxIcon(icon), fromUtf8(caption), body, QMessageBox::NoButton, parent);

    struct Choice {
        const char* label;
        QMessageBox::ButtonRole role;
        Answer answer;
    };
    std::vector<Choice> choices;
    switch (buttons) {
    case Buttons::Ok:
        choices = {{"OK", QMessageBox::AcceptRole, Answer::Ok}};
        break;
    case Buttons::OkCancel:
        choices = {{"OK", QMessageBox::AcceptRole, Answer::Ok},
                   {"Abbrechen", QMessageBox::RejectRole, Answer::Cancel}};
        break;
    case Buttons::YesNo:
        choices = {{"Ja", QMessageBox::YesRole, Answer::Yes},
                   {"Nein", QMessageBox::NoRole, Answer::No}};
        break;
    case Buttons::YesNoCancel:
        choices = {{"Ja", QMessageBox::YesRole, Answer::Yes},
                   {"Nein", QMessageBox::NoRole, Answer::No},
                   {"Abbrechen", QMessageBox::RejectRole, Answer::Cancel}};
        break;
    }
    std::vector<std::pair<QAbstractButton*, Answer>> made;
    made.reserve(choices.size());
    for (const Choice& c : choices)
        made.emplace_back(box.addButton(QString::fromUtf8(c.label), c.role), c.answer);
    box.setDefaultButton(qobject_cast<QPushButton*>(made.front().first));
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
