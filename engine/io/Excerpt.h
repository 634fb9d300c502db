#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace fz {

// What a log line shows of a value from outside: at most kExcerptBytes of it, as compact JSON,
// with "…" where it was cut. Nesting past a few levels is cut as well, so any value, however
// large or deep, prints quickly and without deep recursion.
inline constexpr std::size_t kExcerptBytes = 80;
std::string excerpt(const nlohmann::json& value, std::size_t maxBytes = kExcerptBytes);
// The same for text (a line of a file, a parser's message), cut at a character boundary. (The
// log itself shows control characters escaped.)
std::string textExcerpt(std::string_view text, std::size_t maxBytes = kExcerptBytes);
// Room for a reason that may quote a value (an exception's message).
inline constexpr std::size_t kReasonExcerptBytes = 3 * kExcerptBytes;

}  // namespace fz
