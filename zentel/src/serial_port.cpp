#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "zentel/serial_line.h"

namespace zentel {
namespace {

class PosixSerialPort final : public SerialLine {
public:
    explicit PosixSerialPort(int fd) : fd_(fd) {}
    ~PosixSerialPort() override { ::close(fd_); }
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

    std::size_t read(std::span<std::uint8_t> into) override {
        if (into.empty())
            return 0;
        for (;;) {
            const ssize_t n = ::read(fd_, into.data(), into.size());
            if (n > 0)
                return static_cast<std::size_t>(n);
            if (n < 0 && errno == EINTR)
                continue;
            // Nothing there (EAGAIN; a raw line also reads 0 then), or the line is gone: the
            // modem side of a pty has closed, or the device hung up.
            pollfd p{fd_, POLLIN, 0};
            gone_ = (n < 0 && errno == EIO) || (::poll(&p, 1, 0) == 1 && (p.revents & POLLHUP));
            return 0;
        }
    }
    bool closed() const override { return gone_; }
    bool write(std::uint8_t b) override {
        ssize_t n;
        do
            n = ::write(fd_, &b, 1);
        while (n < 0 && errno == EINTR);
        return n == 1;
    }
    void discardInput() override { ::tcflush(fd_, TCIFLUSH); }
    int descriptor() const override { return fd_; }

private:
    int fd_;
    bool gone_ = false;
};

termios lineSettings(termios t, int baudRate) {
    ::cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
    t.c_cflag |= CS8 | CREAD | CLOCAL | CRTSCTS;
    if (baudRate != 2400)
        t.c_cflag |= CSTOPB;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const speed_t speed = baudRate == 2400 ? B2400 : B1200;
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    return t;
}

} // namespace

PortPaths PortPaths::fromEnvironment() {
    PortPaths paths;
    for (std::size_t i = 0; i < paths.com.size(); ++i) {
        const std::string name = "DOMORA_COM" + std::to_string(i + 1);
        if (const char* set = std::getenv(name.c_str()); set && *set)
            paths.com[i] = set;
    }
    return paths;
}

std::unique_ptr<SerialLine> openSerialPort(const std::string& device, int baudRate) {
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    termios current{};
    if (!::isatty(fd) || ::tcgetattr(fd, &current) != 0) {
        ::close(fd);
        return nullptr;
    }
    const termios wanted = lineSettings(current, baudRate);
    for (int attempt = 0; attempt < 20; ++attempt)
        if (::tcsetattr(fd, TCSANOW, &wanted) == 0)
            return std::make_unique<PosixSerialPort>(fd);
    ::close(fd);
    return nullptr;
}

} // namespace zentel
