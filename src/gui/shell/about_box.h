#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>

#include "core/forms/help_context.h"


class QTimer;

namespace domora::gui {

// The about box 999: version, maker, pictures and credits, and, behind a small spot, a
// picture show that only opens the first time the spot is clicked.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(HelpContext& help, QWidget* parent = nullptr);
    ~AboutBox() override;

    static constexpr int kDialogId = 999;
    static constexpr int kHelpContext = 1100;
    // The spot, in pixels of the dialog's client area, both corners inside.
    static constexpr QRect kShowSpot{QPoint(301, 247), QPoint(307, 250)};

    // The picture show's window, once opened.
    QWidget* pictureShow() const { return show_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void openPictureShow();

    HelpContext& help_;
    int previousHelp_;
    QPointer<QWidget> show_;
    bool showOpened_ = false;
};

// The picture show: bitmaps 1 to 5 in turn, the first at once, then one every two seconds.
class PictureShow : public QLabel {
    Q_OBJECT
public:
    explicit PictureShow(QWidget* parent);
    int picture() const { return picture_; }
    static constexpr int kPictures = 5;
    static constexpr int kIntervalMs = 2000;

private:
    void next();

    QTimer* timer_;
    int picture_ = 0; // 1-5 once shown
};

} // namespace domora::gui
