#pragma once
// The serial line to the modem. The POSIX port stands in for the old COM ports; tests and
// the replay command put their own lines in its place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace zentel {

class SerialLine {
public:
    virtual ~SerialLine() = default;
    // Whatever has arrived, without waiting; 0 when nothing has.
    virtual std::size_t read(std::span<std::uint8_t> into) = 0;
    // False when the line did not take the byte (the caller may try again).
    virtual bool write(std::uint8_t b) = 0;
    // Throws away what has arrived and not been read.
    virtual void discardInput() = 0;
    // A descriptor that polls readable when bytes have arrived, or -1.
    virtual int descriptor() const { return -1; }
    // The other end has closed the line for good (a TCP peer); nothing more will arrive.
    virtual bool closed() const { return false; }
};

// The device behind each COM number. Defaults /dev/ttyS0 to /dev/ttyS3; any path (a pty,
// a USB adapter) can be set.
struct PortPaths {
    std::array<std::string, 4> com = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};

    // The defaults, each replaced by the environment variable DOMORA_COM1 ... DOMORA_COM4
    // when that is set and not empty.
    static PortPaths fromEnvironment();
};

// Opens the terminal device as a raw line: the baud rate (2400, else 1200), 8 data bits, no
// parity, two stop bits at 1200 baud and one otherwise, hardware flow control, no XON/XOFF,
// reads that never wait. Applying the settings is tried up to 20 times. Returns null when
// the device cannot be opened, is no terminal, or refuses the settings.
std::unique_ptr<SerialLine> openSerialPort(const std::string& device, int baudRate);

} // namespace zentel

namespace zentel {

// "HOST:PORT" ("[v6-address]:PORT" for IPv6) split into its parts; false when it is not of
// that form or the port is not 1-65535.
bool splitHostPort(std::string_view address, std::string& host, std::string& port);

// Connects to a centre that speaks raw CEPT over TCP. Gives up after timeoutMs; null when the
// address is malformed or nobody answers there.
std::unique_ptr<SerialLine> openTcpLine(std::string_view address, int timeoutMs = 5000);

} // namespace zentel
