#pragma once
// Which way the terminal reaches its centre: the modem on the configured COM port (the old
// service), or a revived Btx server that sends raw CEPT over TCP. The TCP address is a
// setting of our own in the private INI store, so that "ReZ.cfg" keeps its layout.

#include <string>
#include <string_view>

#include "core/plan/ini_store.h"

namespace domora {

inline constexpr std::string_view kVideotexSection = "Datex-J";
inline constexpr std::string_view kTcpServerKey = "TcpServer";

// "HOST:PORT", or empty for the modem.
std::string videotexTcpServer(const IniStore& ini);
// Whether the text is HOST:PORT: a name or address (an IPv6 address in brackets) and a port of
// 1-65535.
bool isHostPort(std::string_view text);
bool setVideotexTcpServer(IniStore& ini, std::string_view hostPort);

} // namespace domora
