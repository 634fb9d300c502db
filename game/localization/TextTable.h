#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fizzle {

// One language's texts by key, as read from a "key|value" text table.
struct TextTable {
    std::map<std::string, std::string, std::less<>> entries;
    // One entry per skipped line, e.g. "line 4: no '|', skipped: \"abc\"".
    std::vector<std::string> problems;
};

// Lines end at CR, LF or CR LF, and blank lines are skipped. The key is everything before the
// first '|', untrimmed; the value runs to the second '|' (anything after it is dropped) and spells
// a line break as '^'. A line without '|' and a repeated key are skipped and reported; the first
// entry of a key stays. A report quotes at most the head of the line or key.
TextTable parseTextTable(std::string_view text);

// Shipped tables are at most 4.2 KB; a table past 256 KiB is refused unread.
inline constexpr std::size_t kMaxTextTableBytes = 256 * 1024;

}  // namespace fizzle
