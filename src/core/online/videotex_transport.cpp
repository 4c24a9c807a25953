#include "core/online/videotex_transport.h"

namespace domora {

std::string videotexTcpServer(const IniStore& ini) {
    return ini.readText(kVideotexSection, kTcpServerKey, "");
}

bool isHostPort(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    std::string_view host = text.substr(0, colon);
    const std::string_view port = text.substr(colon + 1);
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']')
            return false;
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string_view::npos) {
        return false; // an IPv6 address needs its brackets
    }
    for (const char c : host)
        if (c <= ' ' || c == '/' || c == '[' || c == ']' || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    if (port.empty() || port.size() > 5)
        return false;
    int value = 0;
    for (const char c : port) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

bool setVideotexTcpServer(IniStore& ini, std::string_view hostPort) {
    return ini.writeText(kVideotexSection, kTcpServerKey, hostPort);
}

} // namespace domora
