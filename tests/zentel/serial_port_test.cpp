#include <cstdlib>
#include <memory>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include "zentel/serial_line.h"

namespace zentel {
namespace {

// A pseudo-terminal pair; the slave stands in for the COM port.
struct Pty {
    Pty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            slave = ::ptsname(master);
    }
    ~Pty() {
        if (master >= 0)
            ::close(master);
    }
    int master = -1;
    std::string slave;
};

termios settingsOf(const std::string& device) {
    termios t{};
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ::tcgetattr(fd, &t);
    ::close(fd);
    return t;
}

TEST(SerialPort, OpensARawLineWithTheConfiguredFraming) {
    const struct {
        int baud;
        speed_t speed;
        bool twoStopBits;
    } cases[] = {{1200, B1200, true}, {2400, B2400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baud);
        Pty pty;
        ASSERT_FALSE(pty.slave.empty());
        auto line = openSerialPort(pty.slave, c.baud);
        ASSERT_TRUE(line);
        const termios t = settingsOf(pty.slave);
        EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_FALSE(t.c_cflag & PARENB);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStopBits);
        EXPECT_TRUE(t.c_cflag & CRTSCTS);
        EXPECT_FALSE(t.c_iflag & (IXON | IXOFF));
        EXPECT_FALSE(t.c_lflag & (ICANON | ECHO));
        EXPECT_EQ(cfgetospeed(&t), c.speed);

        std::uint8_t buf[8];
        EXPECT_EQ(line->read(buf), 0u); // nothing there: no waiting
        ASSERT_EQ(::write(pty.master, "\x04", 1), 1);
        EXPECT_EQ(line->read(buf), 1u); // a lone byte is there at once
        EXPECT_EQ(buf[0], 0x04);
        EXPECT_TRUE(line->write('A'));
        char echo = 0;
        EXPECT_EQ(::read(pty.master, &echo, 1), 1);
        EXPECT_EQ(echo, 'A');
    }
}

TEST(SerialPort, RefusesWhatIsNoTerminal) {
    EXPECT_FALSE(openSerialPort("/nonexistent/ttyS9", 2400));
    EXPECT_FALSE(openSerialPort("/dev/null", 2400));
}

TEST(SerialPort, ComPortsDefaultToTtySAndFollowTheEnvironment) {
    ::unsetenv("DOMORA_COM1");
    ::setenv("DOMORA_COM3", "/tmp/pty-of-the-test", 1);
    const PortPaths paths = PortPaths::fromEnvironment();
    ::unsetenv("DOMORA_COM3");
    EXPECT_EQ(paths.com[0], "/dev/ttyS0");
    EXPECT_EQ(paths.com[1], "/dev/ttyS1");
    EXPECT_EQ(paths.com[2], "/tmp/pty-of-the-test");
    EXPECT_EQ(paths.com[3], "/dev/ttyS3");
}

TEST(SerialPort, ALineWhoseOtherSideClosedIsGone) {
    auto pty = std::make_unique<Pty>();
    ASSERT_FALSE(pty->slave.empty());
    auto line = openSerialPort(pty->slave, 2400);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->closed());
    pty.reset(); // the modem side goes away
    std::uint8_t buf[8];
    EXPECT_EQ(line->read(buf), 0u);
    EXPECT_TRUE(line->closed());
}

} // namespace
} // namespace zentel
