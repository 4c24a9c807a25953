/*
 * Shows the videotex terminal as a child window and connects it to the bound library. Widget
 * events are turned into the library's messages, while the library reaches back through a table of
 * callbacks for titles, timers, sockets and repaints. It draws into a surface that points at the
 * window's own image, which paintEvent then copies to the screen. Opening binds the library,
 * constructs the window and sets it up, in that order; every way of closing ends in finish, which
 * logs off and releases the library once. A session bar beside the terminal sends button presses
 * to it.
 */
#include "gui/online/terminal_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <span>

#include "core/base/installation.h"
#include "core/base/text_1252.h"
#include "core/online/access_config_file.h"
#include "core/online/key_phrase.h"
#include "core/online/videotex_transport.h"
#include "gui/platform/busy_cursor.h"

namespace domora::gui {
namespace {

// The one open terminal, or null. finish clears it early, and the QPointer would clear itself if
// the widget were destroyed.
QPointer<TerminalWindow> gCurrent;

constexpr int kTimerMs = 500;
// The hex escape ends at "v", which is no hex digit. A name starting with a digit or a-f would be
// swallowed by the escape unless the literal were split.
constexpr char kStartPage[] = "\x13velta\r";

struct BarButton {
    int id;
    const char* text;
    int x, y, width, height;
};

// The SessionBar's buttons: ids 101-116; a click is button message id - 100.
constexpr BarButton kBarButtons[] = {
    {101, "1", 4, 4, 24, 20},      {102, "2", 32, 4, 24, 20},     {103, "3", 60, 4, 24, 20},
    {104, "4", 4, 28, 24, 20},     {105, "5", 32, 28, 24, 20},    {106, "6", 60, 28, 24, 20},
    {107, "7", 4, 52, 24, 20},     {108, "8", 32, 52, 24, 20},    {109, "9", 60, 52, 24, 20},
    {110, "*", 4, 76, 24, 20},     {111, "0", 32, 76, 24, 20},    {112, "#", 60, 76, 24, 20},
    {113, "19", 4, 100, 38, 20},   {114, "DCT", 46, 100, 38, 20}, {115, "Dial", 3, 124, 38, 21},
    {116, "Hangup", 45, 124, 38, 21},
};

// The commands that need an open terminal.
constexpr Command kPageCommands[] = {Command::PrintPageGraphic,  Command::PrintPageText,
                                     Command::PrintPageTextFile, Command::SavePagePicture,
                                     Command::SavePagePicture2,  Command::SpeedDial};
constexpr Command kAllPageCommands[] = {Command::PrintPageGraphic, Command::PrintPageText,
                                        Command::PrintPageTextFile, Command::SavePagePicture,
                                        Command::SavePagePicture2, Command::SpeedDial};

// The pointer must be the TerminalWindow* that host() stores in user; a void* cannot be adjusted
// from a base class.
TerminalWindow& self(void* user) {
    return *static_cast<TerminalWindow*>(user);
}

// A null text gives an empty string.
QString fromTerminal(const char* text) {
    return QString::fromStdString(utf8From1252(text ? text : ""));
}

// The virtual key of the old platform for the keys the library acts on; 0 for others.
std::uint16_t virtualKey(int key) {
    switch (key) {
    case Qt::Key_End:
        return ZENTEL_VK_END;
    case Qt::Key_Home:
        return ZENTEL_VK_HOME;
    case Qt::Key_Left:
        return ZENTEL_VK_LEFT;
    case Qt::Key_Up:
        return ZENTEL_VK_UP;
    case Qt::Key_Right:
        return ZENTEL_VK_RIGHT;
    case Qt::Key_Down:
        return ZENTEL_VK_DOWN;
    case Qt::Key_F5:
        return ZENTEL_VK_F5;
    case Qt::Key_F6:
        return ZENTEL_VK_F6;
    case Qt::Key_F7:
        return ZENTEL_VK_F7;
    case Qt::Key_F8:
        return ZENTEL_VK_F8;
    default:
        return 0;
    }
}

// Packs the position into one number, x in the low 16 bits and y in the high: (10, 20) becomes
// 0x0014000A. The masks keep a negative x, as when dragging out of the window, from spilling into
// y: -1 becomes 0xFFFF.
ZentelMessage mouseMessage(std::uint16_t message, QPoint at) {
    return {message, 0,
            static_cast<std::uint32_t>(at.x() & 0xFFFF) |
                static_cast<std::uint32_t>(at.y() & 0xFFFF) << 16};
}

} // namespace

TerminalWindow* openVideotexTerminal(TerminalHost& main) {
    Workspace& ws = main.workspace();
    zentel::AccessConfig config; // the defaults when there is no file
    loadAccessConfig(ws.dataDirectory / "ReZ.cfg", accessConfigKeyPhrase(), config);
    // Without an ini the server name stays empty, which the library is given as null.
    const std::string tcp = ws.ini ? videotexTcpServer(*ws.ini) : std::string();
    return TerminalWindow::open(main, config, tcp);
}

TerminalWindow* TerminalWindow::current() {
    return gCurrent.data();
}

// At most one terminal exists: a second call returns the open one and ignores its arguments.
// Returns null when the library cannot be bound.
TerminalWindow* TerminalWindow::open(TerminalHost& main, zentel::AccessConfig& programConfig,
                                     const std::string& tcpServer) {
    if (gCurrent)
        return gCurrent;
    // This changes the caller's own record, and does so before the constructor takes it, so that
    // the library's init already sees the start page.
    programConfig.startPage.setBytes(kStartPage);
    VideotexEntries entries;
    bool bound = false;
    {
        // The block ends the hourglass before the window is built.
        BusyCursor busy;
        bound = VideotexLibrary::instance().bind(entries, main.dialogue());
    }
    if (!bound)
        return nullptr;
    auto* t = new TerminalWindow(main, programConfig, entries, tcpServer);
    t->setUp();
    return t;
}

TerminalWindow::TerminalWindow(TerminalHost& main, const zentel::AccessConfig& config,
                               const VideotexEntries& entries, const std::string& tcpServer)
    : main_(main), config_(config), btx_(entries), tcpServer_(tcpServer) {
    setObjectName(QStringLiteral("terminalWindow"));
    // Qt need not clear the background first, because paintEvent fills the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a pressed button must arrive too, since the library picks the cursor from
    // them.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    if (const auto shared = sharedDataDirectory())
        fontDirectory_ = (*shared / "fonts").string();
    installDirectory_ = main.workspace().dataDirectory.string();
    btx_.init(&config_);
    gCurrent = this;
}

TerminalWindow::~TerminalWindow() {
    // With windowGoing set, finish still logs off and releases the library but leaves the menu and
    // the closed signal alone. After an ordinary close it returns at once.
    sub_ = nullptr; // being destroyed with us: no more titles for it
    finish(true);
}

// Builds the table through which the library calls back. The lambdas capture nothing, so they
// convert to plain function pointers; the window travels in user instead. The directory and server
// pointers refer to member strings, which must stay unchanged while the library may read them.
ZentelHost TerminalWindow::host() {
    ZentelHost h{};
    h.user = this;
    h.setTitle = [](void* u, const char* title) {
        if (self(u).sub_)
            self(u).sub_->setWindowTitle(fromTerminal(title));
    };
    // Queued, so the message is handled after the library call that posted it has returned. Qt
    // drops it if the window is destroyed first. Only the message number is kept.
    h.postMessage = [](void* u, std::uint16_t message, std::uint16_t, std::uint32_t) {
        TerminalWindow* t = &self(u);
        QMetaObject::invokeMethod(t, [t, message] { t->handleMessage(message); },
                                  Qt::QueuedConnection);
    };
    // Null until the first resize has made an image, and again after finish.
    h.surface = [](void* u) { return self(u).surface_.pixels ? &self(u).surface_ : nullptr; };
    h.repaint = [](void* u, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t ht) {
        self(u).update(QRect(x, y, w, ht));
    };
    h.watchDescriptor = [](void* u, std::int32_t fd) { self(u).watch(fd); };
    h.startTimer = [](void* u, std::int32_t ms) { self(u).stepTimer_->start(ms); };
    h.messageBox = [](void* u, const char* text, const char* caption) {
        self(u).main_.dialogue().message(utf8From1252(text), utf8From1252(caption), Buttons::Ok,
                                         Icon::Exclamation);
    };
    h.setCursor = [](void* u, std::int32_t shape) {
        self(u).setCursor(shape == ZENTEL_CURSOR_HAND   ? Qt::PointingHandCursor
                          : shape == ZENTEL_CURSOR_WAIT ? Qt::WaitCursor
                                                        : Qt::ArrowCursor);
    };
    // Right and bottom are exclusive: 10 to 20 covers pixels 10 to 19. An empty width removes the
    // rectangle. The old and the new place are both repainted, one pixel larger on each side,
    // because drawRect draws its right and bottom edges just outside the rectangle.
    h.focusRect = [](void* u, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        TerminalWindow& w = self(u);
        w.update(w.focusRect_.adjusted(-1, -1, 1, 1));
        w.focusRect_ = r > l ? QRect(QPoint(l, t), QPoint(r - 1, b - 1)) : QRect();
        w.update(w.focusRect_.adjusted(-1, -1, 1, 1));
    };
    h.fontDirectory = fontDirectory_.empty() ? nullptr : fontDirectory_.c_str();
    h.installDirectory = installDirectory_.empty() ? nullptr : installDirectory_.c_str();
    h.tcpServer = tcpServer_.empty() ? nullptr : tcpServer_.c_str();
    h.beep = [](void* u) { self(u).main_.dialogue().beep(); };
    // "TCP-Server..." may have chosen another server since: the next dial uses it.
    h.currentTcpServer = [](void* u) -> const char* {
        // The name is stored in the member before its pointer is returned, so the pointer lasts
        // beyond this call, until the string is next changed.
        TerminalWindow& w = self(u);
        Workspace& ws = w.main_.workspace();
        if (ws.ini)
            w.tcpServer_ = videotexTcpServer(*ws.ini);
        return w.tcpServer_.empty() ? nullptr : w.tcpServer_.c_str();
    };
    return h;
}

// Places the terminal and its bar in the child-window area, then hands the window to the library.
// The timers must exist before setUpWindow, because the library may start stepTimer_ through the
// host table.
void TerminalWindow::setUp() {
    QMdiArea* mdi = main_.mdiArea();
    sub_ = mdi->addSubWindow(this, Qt::SubWindow | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    sub_->setObjectName(QStringLiteral("terminalSubWindow"));
    sub_->setAttribute(Qt::WA_DeleteOnClose);
    sub_->setWindowTitle(QStringLiteral("Datex-J"));
    // Closing the frame reaches sub_ rather than this widget, so eventFilter has to watch for it.
    sub_->installEventFilter(this);
    largest_ = QSize(mdi->viewport()->width() - 5, mdi->viewport()->height() - 15);
    sub_->setMinimumSize(QSize(kMinimumClientWidth, kMinimumClientHeight));
    sub_->setGeometry(0, 0, kMinimumClientWidth, kMinimumClientHeight);
    // What title and borders add around the contents, so that largest_ limits the client area and
    // not the frame.
    const QSize frame = sub_->size() - sub_->contentsRect().size();
    sub_->setMaximumSize(largest_ + frame);

    timer_ = new QTimer(this);
    timer_->setInterval(kTimerMs);
    connect(timer_, &QTimer::timeout, this, &TerminalWindow::tick);
    stepTimer_ = new QTimer(this);
    stepTimer_->setSingleShot(true);
    connect(stepTimer_, &QTimer::timeout, this, [this] { btx_.timer(); });

    // Kept in a member, as the library receives its address and not a copy made here.
    host_ = host();
    btx_.setUpWindow(&host_); // its result is not used: the library has said what is wrong
    bar_ = new SessionBar(*this);
    barSub_ = mdi->addSubWindow(bar_, Qt::SubWindow | Qt::WindowTitleHint);
    barSub_->setObjectName(QStringLiteral("sessionBarSubWindow"));
    barSub_->setWindowTitle(QStringLiteral("Datex-J"));
    barSub_->setGeometry(kMinimumClientWidth, 0, 90, 172);
    // The buttons' places are those of a 90 x 172 window with a thin frame: ours is wider.
    barSub_->resize(QSize(90, 150) + barSub_->size() - barSub_->contentsRect().size());
    // It opens as large as the frame allows beside the bar; the library then takes the
    // largest cell size that fits (resizeEvent).
    const QSize room(mdi->viewport()->width() - barSub_->width(), mdi->viewport()->height());
    // The maximum is applied last and so wins over the minimum. With bounds of 400 and 700, room
    // for 300 gives 400 and room for 900 gives 700.
    sub_->resize(room.expandedTo(sub_->minimumSize()).boundedTo(sub_->maximumSize()));
    timer_->start();

    setMenuState(true);
    // The check reads gCurrent and captures nothing, so it may still be called after this window
    // is gone.
    main_.setVideotexActiveCheck([] { return gCurrent != nullptr; });
    sub_->show();
    barSub_->show();
    setFocus();
}

// Opening the terminal and using its page exclude each other: while it is open the access command
// is off and the page commands are on, and the reverse once it has closed. Commands without a menu
// action are skipped.
void TerminalWindow::setMenuState(bool open) {
    if (QAction* a = main_.action(Command::VideotexAccess))
        a->setEnabled(!open);
    for (const Command c : open ? std::span<const Command>(kPageCommands)
                                : std::span<const Command>(kAllPageCommands))
        if (QAction* a = main_.action(c))
            a->setEnabled(open);
}

// ---- events ------------------------------------------------------------------------------

void TerminalWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!image_.isNull())
        painter.drawImage(0, 0, image_);
    if (focusRect_.isValid()) {
        QPen pen(Qt::white, 1, Qt::DotLine);
        painter.setPen(pen);
        // White combined by exclusive or inverts what lies below, so the dotted line shows on
        // light and dark colours alike.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.drawRect(focusRect_);
    }
    if (!painted_ && !closing_) { // the library dials on its first paint
        painted_ = true;
        // Queued so that the library runs after this painter has finished. painted_ is set
        // beforehand, so further paint events queue no second call. The surface is looked up when
        // the call runs, so a resize in between is respected.
        QMetaObject::invokeMethod(
            this, [this] { btx_.paint(surface_.pixels ? &surface_ : nullptr, nullptr); },
            Qt::QueuedConnection);
    }
}

void TerminalWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (closing_)
        return;
    // In and out: the library gets the offered size and leaves in w and h the size its layout
    // takes.
    std::int16_t w = static_cast<std::int16_t>(width());
    std::int16_t h = static_cast<std::int16_t>(height());
    btx_.newSize(&w, &h);
    if (!resizing_ && sub_ && (w < width() || h < height())) {
        // Larger than the layout allows: back to the top left with the size it takes.
        resizing_ = true;
        const QSize frame = sub_->size() - size();
        sub_->setGeometry(QRect(QPoint(0, 0), QSize(w, h) + frame));
        resizing_ = false;
    }
    if (sub_ && barSub_) { // the bar stays beside the terminal, where it can be reached
        barSub_->move(std::max(kMinimumClientWidth, sub_->geometry().right() + 1), 0);
        barSub_->raise();
    }
    // The surface points into image_, so the two must be replaced together, and the library is
    // told to repaint since the new image starts black. Before the first paint it is not called,
    // because that paint makes it dial.
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::black);
    surface_ = {reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(), image_.height(),
                static_cast<std::int32_t>(image_.bytesPerLine() / 4)};
    if (painted_)
        btx_.paint(&surface_, nullptr);
    update();
}

void TerminalWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setFocus();
}

void TerminalWindow::keyPressEvent(QKeyEvent* event) {
    // The keys known to virtualKey go out as key messages and skip the text path. A key with
    // neither a mapping nor text goes on to QWidget, which lets a parent have it.
    if (const std::uint16_t vk = virtualKey(event->key())) {
        const ZentelMessage m{0x0100, vk, 0};
        btx_.wmKey(&m);
        return;
    }
    // The library takes a character as its code point (up to U+FFFF, C1 controls excepted)
    // and refuses with a beep what has no videotex form.
    const QList<uint> characters = event->text().toUcs4();
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF gives one beep and not two.
    for (const uint c : characters) {
        if (c > 0xFFFF || (c >= 0x80 && c <= 0x9F)) {
            main_.dialogue().beep();
            continue;
        }
        const ZentelMessage m{0x0102, static_cast<std::uint16_t>(c), 0};
        btx_.wmChar(&m);
    }
    if (characters.isEmpty())
        QWidget::keyPressEvent(event);
}

void TerminalWindow::mouseMoveEvent(QMouseEvent* event) {
    const ZentelMessage m = mouseMessage(0x0200, event->position().toPoint());
    btx_.mouseMove(&m);
    const ZentelMessage cursor{0x0020, 0, 0};
    // When the library sets no cursor of its own, the arrow replaces the one left from the
    // previous place.
    if (!btx_.wmSetCursor(&cursor))
        setCursor(Qt::ArrowCursor);
}

void TerminalWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    setFocus();
    const ZentelMessage m = mouseMessage(0x0201, event->position().toPoint());
    // The library gets the position before the button itself; the last argument of wmLButton is 0
    // for a press and 1 for a release.
    btx_.mouseMove(&m);
    btx_.wmLButton(&m, 0);
}

void TerminalWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const ZentelMessage m = mouseMessage(0x0202, event->position().toPoint());
    btx_.wmLButton(&m, 1);
}

void TerminalWindow::handleMessage(std::uint16_t message) {
    // A decode message may still be queued when the window closes and must not reach the library
    // after done(). The end of the logon is let through, as finish reports it with closing_
    // already set.
    if (message == ZENTEL_MSG_DECODE && !closing_) {
        const ZentelMessage m{message, 0, 0};
        btx_.oneBtxMessage(&m);
    } else if (message == ZENTEL_MSG_LOGON_FINISHED) {
        // The old program broadcast this to every top-level window; none of ours needs it.
        logonFinished_ = true;
        emit logonFinishedChanged();
    }
}

// Keeps at most one notifier: a new descriptor replaces the old one, and a negative one only ends
// the watching.
void TerminalWindow::watch(int fd) {
    delete notifier_;
    notifier_ = nullptr;
    if (fd < 0)
        return;
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        const ZentelMessage m{0x0044, 0, 0};
        btx_.serInput(&m);
    });
}

void TerminalWindow::tick() {
    // Stopped during the call, so an event loop nested in it, such as a message box, cannot start
    // another tick. The next interval counts from the end of the call.
    timer_->stop();
    btx_.timer();
    timer_->start();
}

// n is the button's id less 100, from 1 to 16. The text goes out led by its length: button 13
// sends the bytes 2, '1', '9'. Buttons 15 and 16 call the library directly and leave the text
// empty, so a string of length 0 follows.
void TerminalWindow::sessionButton(int n) {
    setFocus();
    std::string text;
    switch (n) {
    case 10:
        text = "\x13";
        break;
    case 11:
        text = "0";
        break;
    case 12:
        text = "\x1c"; // the terminator, as the centres take it
        break;
    case 13:
        text = "19";
        break;
    case 14:
        text = "\x1a";
        break;
    case 15:
        btx_.logOn();
        break;
    case 16:
        btx_.logOff();
        break;
    default:
        text = std::to_string(n); // 1-9 the digit
        break;
    }
    unsigned char prefixed[256] = {static_cast<unsigned char>(text.size())};
    std::copy(text.begin(), text.end(), prefixed + 1);
    btx_.stringOut(prefixed);
}

// ---- closing -----------------------------------------------------------------------------

bool TerminalWindow::eventFilter(QObject* watched, QEvent* event) {
    // Runs before the frame handles its own close event. The base class's answer is returned, so
    // the close then goes on.
    if (event->type() == QEvent::Close && watched == sub_)
        finish();
    return QWidget::eventFilter(watched, event);
}

void TerminalWindow::closeEvent(QCloseEvent* event) {
    finish();
    QWidget::closeEvent(event);
}

// Ends the session exactly once, whether the frame, the widget or the destructor asks first;
// closing_ turns later calls away. It is set before anything else is taken down, so events
// arriving meanwhile no longer resize or decode.
void TerminalWindow::finish(bool windowGoing) {
    if (closing_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    closing_ = true;
    // From here on the close check lets the program end, and open may create a new terminal.
    if (gCurrent == this)
        gCurrent = nullptr;
    handleMessage(ZENTEL_MSG_LOGON_FINISHED);
    // The timers are null if the window is destroyed before setUp has made them.
    if (timer_)
        timer_->stop();
    if (stepTimer_)
        stepTimer_->stop();
    setEnabled(false);
    // Log off first: done() releases the library. Only then are the socket watch and the surface
    // given up, which the library may use until that point.
    btx_.logOff();
    btx_.done();
    watch(-1);
    surface_ = {};
    if (barSub_)
        barSub_->close();
    barSub_ = nullptr;
    QApplication::restoreOverrideCursor();
    if (windowGoing)
        return;
    // Left out when the destructor is running, as the main window may be going down as well.
    setMenuState(false);
    emit closed();
}

// ---- the session bar ------------------------------------------------------------------------

SessionBar::SessionBar(TerminalWindow& terminal, QWidget* parent)
    : QWidget(parent), terminal_(terminal) {
    setObjectName(QStringLiteral("sessionBar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(90, 150);
    // Small button texts, as the old bar had: "Hangup" fits its 38 pixels.
    setStyleSheet(QStringLiteral("QPushButton { padding: 0px; font-size: 10px; }"));
    for (const BarButton& b : kBarButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), this);
        button->setObjectName(QStringLiteral("sessionButton%1").arg(b.id));
        button->setGeometry(b.x, b.y, b.width, b.height);
        // A click must not take the keyboard from the terminal.
        button->setFocusPolicy(Qt::NoFocus);
        // The number is copied because b ends with the loop: id 114 gives 14. The call is queued
        // on the terminal, so it runs after the click has been dealt with and is dropped if the
        // terminal is destroyed first.
        connect(button, &QPushButton::clicked, this, [this, n = b.id - 100] {
            TerminalWindow* t = &terminal_;
            QMetaObject::invokeMethod(t, [t, n] { t->sessionButton(n); }, Qt::QueuedConnection);
        });
    }
}

// A click beside the buttons hands the keyboard back to the terminal.
void SessionBar::mousePressEvent(QMouseEvent*) {
    terminal_.setFocus();
}

// Qt reports the second press of a double click here and not as a press, so it needs the same
// treatment.
void SessionBar::mouseDoubleClickEvent(QMouseEvent*) {
    terminal_.setFocus();
}

} // namespace domora::gui
