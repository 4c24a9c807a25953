#pragma once
// The texts of the modem and speed-dial lists: a size byte k, then k bytes that are the
// text's own length byte and the text (Windows-1252), so at most 254 characters.

#include <string>
#include <string_view>

#include "core/base/plan_stream.h"

namespace domora {

inline constexpr std::size_t kMaxSizedTextBytes = 254;

// UTF-8; a length byte beyond the stored bytes is cut to them.
std::string readSizedText(PlanStreamReader& in);
// Cut to 254 bytes of Windows-1252.
void writeSizedText(PlanStreamWriter& out, std::string_view utf8);

} // namespace domora
