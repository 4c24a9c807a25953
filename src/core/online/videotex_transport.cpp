#include "core/online/videotex_transport.h"

namespace domora {

std::string videotexTcpServer(const IniStore& ini) {
    return ini.readText(kVideotexSection, kTcpServerKey, "");
}

bool setVideotexTcpServer(IniStore& ini, std::string_view hostPort) {
    return ini.writeText(kVideotexSection, kTcpServerKey, hostPort);
}

} // namespace domora
