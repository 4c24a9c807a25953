#pragma once

#include <QMainWindow>

namespace domora::gui {

// The multiple-document frame of the program.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace domora::gui
