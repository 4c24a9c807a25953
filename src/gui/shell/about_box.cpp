/*
 * Builds the about box at fixed pixel positions and runs the picture show hidden in it. The box
 * takes over the shared help context while it exists and gives the former one back when destroyed.
 * A left click on the spot creates a PictureShow as a child of the box, which then steps through
 * its pictures on its own timer.
 */
#include "gui/shell/about_box.h"

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace domora::gui {

namespace {

// The id names both the widget and its resource, so 200 shows ":/about/200.svg". The device pixel
// ratio is passed so that the picture is rendered sharp on scaled screens.
QLabel* picture(QWidget* parent, int id, QRect where) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::number(id));
    label->setGeometry(where);
    label->setPixmap(QIcon(QStringLiteral(":/about/%1.svg").arg(id))
                         .pixmap(where.size(), parent->devicePixelRatioF()));
    return label;
}

QLabel* text(QWidget* parent, const QString& s, QRect where, bool bold = false) {
    auto* label = new QLabel(s, parent);
    label->setGeometry(where);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

} // namespace

// previousHelp_ is read in the initializer list, before the body sets the box's own context; the
// other way round the former value would be lost.
AboutBox::AboutBox(HelpContext& help, QWidget* parent)
    : QDialog(parent), help_(help), previousHelp_(help.current()) {
    help_.setCurrent(kHelpContext);
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Info über Domora  "));
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPointSize(8);
    setFont(f);
    // Fixed positions: the spot of the picture show is a place in the client area.
    setFixedSize(340, 280);

    picture(this, 200, {16, 14, 96, 80});
    text(this, QStringLiteral("Velta - Domora"), {128, 20, 200, 18}, true);
    text(this, QStringLiteral(" Version 1.5"), {128, 42, 200, 16});
    text(this, QStringLiteral("© 1995 Velta Software"), {128, 62, 200, 16});
    picture(this, 300, {40, 106, 64, 72});
    picture(this, 301, {138, 106, 64, 72});
    picture(this, 302, {236, 106, 64, 72});
    text(this, QStringLiteral("Finanzplanung für Bauherren und Käufer"), {16, 190, 312, 16});
    text(this, QStringLiteral("Programm und Gestaltung: das Domora-Team"), {16, 208, 312, 16});

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(130, 240, 80, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

AboutBox::~AboutBox() { help_.setCurrent(previousHelp_); }

void AboutBox::mousePressEvent(QMouseEvent* event) {
    // QRect counts both corners as inside, so the spot is 7 by 4 pixels: (301, 247) and (307, 250)
    // hit, (308, 250) misses.
    if (event->button() == Qt::LeftButton && !showOpened_ &&
        kShowSpot.contains(event->position().toPoint()))
        openPictureShow();
    QDialog::mousePressEvent(event);
}

void AboutBox::openPictureShow() {
    // The flag is separate from show_ because a QPointer turns null when its widget is deleted;
    // testing the pointer would let the show open a second time.
    showOpened_ = true;
    show_ = new PictureShow(this);
    show_->setGeometry(120, 90, 100, 133);
    show_->show();
}

PictureShow::PictureShow(QWidget* parent) : QLabel(parent), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("pictureShow"));
    setFrameStyle(QFrame::NoFrame);
    // The first picture comes at once, then the timer's pace; the timer dies with the window.
    connect(timer_, &QTimer::timeout, this, [this] {
        next();
        // Changing the interval of a running timer restarts it, so the first tick after 1 ms is
        // followed by the next 2000 ms later. Later ticks set the same value again.
        timer_->setInterval(kIntervalMs);
    });
    timer_->start(1);
}

void PictureShow::next() {
    // Steps from 1 to 5 and round again: 0 % 5 + 1 is 1, 4 gives 5, and 5 % 5 + 1 is back at 1.
    picture_ = picture_ % kPictures + 1;
    setPixmap(QIcon(QStringLiteral(":/about/%1.svg").arg(picture_))
                  .pixmap(QSize(100, 133), devicePixelRatioF()));
}

} // namespace domora::gui
