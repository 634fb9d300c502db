#pragma once

#include <string>
#include <string_view>

namespace fz {

// Whether an address may be handed to the system browser: http:// or https:// with a host, and
// nothing but printable ASCII without spaces (no control characters that could split an
// argument or a log line). Everything else (javascript:, file:, custom schemes) is refused.
bool isOpenableUrl(std::string_view url);

// The address with control and non-ASCII bytes shown as \xNN, for a log line.
std::string printableUrl(std::string_view url);

}  // namespace fz
