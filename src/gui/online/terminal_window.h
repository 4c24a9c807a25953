#pragma once
// The Datex-J terminal in the main window: the child window that forwards its events to the
// terminal library and shows the library's pixels, and the SessionBar beside it with the
// keypad, dial and hang-up buttons.

#include <QImage>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>

#include "gui/online/terminal_host.h"
#include "gui/online/videotex_library.h"
#include "zentel/access_config.h"
#include "zentel/zentel.h"

class QSocketNotifier;
class QTimer;

namespace domora::gui {

class SessionBar;

class TerminalWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumClientWidth = 498;
    static constexpr int kMinimumClientHeight = 277;

    // Command 121: opens the terminal unless one is open. The program's access record gets
    // the start page 0x13 "velta" 0x0D first. Null when the library could not be bound.
    static TerminalWindow* open(TerminalHost& main, zentel::AccessConfig& programConfig,
                                const std::string& tcpServer);
    // The open terminal, or null.
    static TerminalWindow* current();

    ~TerminalWindow() override;

    // SessionBar button n (1-16), as its message does.
    void sessionButton(int n);
    SessionBar* sessionBar() const { return bar_; }
    QMdiSubWindow* subWindow() const { return sub_; }
    const QImage& image() const { return image_; }
    bool logonFinished() const { return logonFinished_; }
    // The entries of the bound library (for the page commands).
    const VideotexEntries& entries() const { return btx_; }

signals:
    void logonFinishedChanged();
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TerminalWindow(TerminalHost& main, const zentel::AccessConfig& config,
                   const VideotexEntries& entries, const std::string& tcpServer);
    void setUp();
    void handleMessage(std::uint16_t message);
    void watch(int fd);
    void tick();
    // Ends the session; with `windowGoing` the main window is being destroyed as well.
    void finish(bool windowGoing = false);
    void setMenuState(bool open);
    ZentelHost host();

    TerminalHost& main_;
    zentel::AccessConfig config_;
    VideotexEntries btx_;
    std::string tcpServer_;
    std::string fontDirectory_;
    std::string installDirectory_;
    ZentelHost host_{};
    QPointer<QMdiSubWindow> sub_;
    QPointer<SessionBar> bar_;
    QPointer<QMdiSubWindow> barSub_;
    QImage image_;
    ZentelSurface surface_{};
    QSocketNotifier* notifier_ = nullptr;
    QTimer* timer_ = nullptr;
    QTimer* stepTimer_ = nullptr;
    QRect focusRect_;
    QSize largest_;
    bool logonFinished_ = false;
    bool closing_ = false;
    bool painted_ = false;
    bool resizing_ = false;
};

// Command 121 of the main window: the access record from "ReZ.cfg" in the installation
// directory and the TCP server of the INI store, then TerminalWindow::open.
TerminalWindow* openVideotexTerminal(TerminalHost& main);

class SessionBar : public QWidget {
    Q_OBJECT
public:
    explicit SessionBar(TerminalWindow& terminal, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TerminalWindow& terminal_;
};

} // namespace domora::gui
