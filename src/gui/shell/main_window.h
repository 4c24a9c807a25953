#pragma once

#include <QMainWindow>
#include <QMap>
#include <functional>

#include "core/shell/commands.h"

class QAction;
class QMdiArea;
class QToolBar;

namespace domora::gui {

class HelpViewer;

// The multiple-document frame: menu, tool bar, status bar, help mode.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs a command as the menu does: in help mode it shows its help instead.
    void runCommand(Command id);
    QAction* action(Command id) const { return actions_.value(static_cast<int>(id)); }
    QAction* toolBarAction(int index) const { return toolActions_.value(index); }

    bool helpMode() const { return helpMode_; }
    void setHelpMode(bool on);
    // The context that F1 shows in dialogs; 0 is the index.
    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }
    void showHelp(int context);
    HelpViewer* helpViewer() const { return help_; }

    // Set by the videotex window: while it returns true the program does not close.
    void setVideotexActiveCheck(std::function<bool()> check) { videotexActive_ = std::move(check); }

    QMdiArea* mdiArea() const { return mdi_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildToolBar();
    void toolButtonClicked(int index);
    bool handleHelpModeClick(QObject* watched, const QPoint& globalPos);

    QMdiArea* mdi_;
    QToolBar* toolBar_ = nullptr;
    HelpViewer* help_;
    QMap<int, QAction*> actions_;
    QMap<int, QAction*> toolActions_;
    bool helpMode_ = false;
    int helpContext_ = kHelpIndex;
    std::function<bool()> videotexActive_;
};

} // namespace domora::gui
