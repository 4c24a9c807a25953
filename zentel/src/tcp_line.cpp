#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "zentel/serial_line.h"

namespace zentel {
namespace {

class TcpLine final : public SerialLine {
public:
    explicit TcpLine(int fd) : fd_(fd) {}
    ~TcpLine() override { ::close(fd_); }
    TcpLine(const TcpLine&) = delete;
    TcpLine& operator=(const TcpLine&) = delete;

    std::size_t read(std::span<std::uint8_t> into) override {
        if (into.empty() || closed_)
            return 0;
        for (;;) {
            const ssize_t n = ::recv(fd_, into.data(), into.size(), 0);
            if (n > 0)
                return static_cast<std::size_t>(n);
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                closed_ = true;
            return 0;
        }
    }
    bool write(std::uint8_t b) override {
        if (closed_)
            return false;
        ssize_t n;
        do
            n = ::send(fd_, &b, 1, MSG_NOSIGNAL); // a peer gone must not kill the program
        while (n < 0 && errno == EINTR);
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            closed_ = true;
        return n == 1;
    }
    void discardInput() override {
        std::uint8_t scrap[512];
        while (read(scrap) > 0) {
        }
    }
    int descriptor() const override { return fd_; }
    bool closed() const override { return closed_; }

private:
    int fd_;
    bool closed_ = false;
};

// A non-blocking connect that waits at most timeoutMs; the socket stays non-blocking.
int connectWithin(const addrinfo& a, int timeoutMs) {
    const int fd = ::socket(a.ai_family, a.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            a.ai_protocol);
    if (fd < 0)
        return -1;
    if (::connect(fd, a.ai_addr, a.ai_addrlen) != 0) {
        if (errno != EINPROGRESS) {
            ::close(fd);
            return -1;
        }
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        if (::poll(&p, 1, timeoutMs) != 1 ||
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
            ::close(fd);
            return -1;
        }
    }
    const int on = 1; // typed keys go out at once
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

} // namespace

bool splitHostPort(std::string_view address, std::string& host, std::string& port) {
    std::string_view h;
    std::string_view p;
    if (address.starts_with('[')) {
        const auto close = address.find(']');
        if (close == std::string_view::npos || address.substr(close + 1, 1) != ":")
            return false;
        h = address.substr(1, close - 1);
        p = address.substr(close + 2);
    } else {
        const auto colon = address.rfind(':');
        if (colon == std::string_view::npos)
            return false;
        h = address.substr(0, colon);
        p = address.substr(colon + 1);
        if (h.find(':') != std::string_view::npos)
            return false; // an IPv6 address needs its brackets
    }
    int number = 0;
    const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), number);
    if (h.empty() || p.empty() || ec != std::errc{} || end != p.data() + p.size() || number < 1 ||
        number > 65535)
        return false;
    host = std::string(h);
    port = std::string(p);
    return true;
}

std::unique_ptr<SerialLine> openTcpLine(std::string_view address, int timeoutMs) {
    std::string host;
    std::string port;
    if (!splitHostPort(address, host, port))
        return nullptr;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0)
        return nullptr;
    int fd = -1;
    for (const addrinfo* a = found; a && fd < 0; a = a->ai_next)
        fd = connectWithin(*a, timeoutMs);
    ::freeaddrinfo(found);
    if (fd < 0)
        return nullptr;
    return std::make_unique<TcpLine>(fd);
}

} // namespace zentel
