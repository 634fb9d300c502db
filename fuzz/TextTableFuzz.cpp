// Localization tables: "key|text" lines, one language per file.
#include "fuzz/FuzzTarget.h"
#include "game/localization/TextTable.h"

// Parses arbitrary input and checks that no separator survives in an entry: a '|' left in a key or
// text would mean a line was split wrongly.
FIZZLE_FUZZ_TARGET(TextTable) {
    fizzle::TextTable table = fizzle::parseTextTable(input);
    for (const auto& [key, value] : table.entries) {
        fizzle::fuzz::check(key.find('|') == std::string::npos, "a key holds '|'", key);
        fizzle::fuzz::check(key.find_first_of("\r\n") == std::string::npos, "a key spans lines",
                            key);
        fizzle::fuzz::check(value.find('|') == std::string::npos, "a text holds '|'", value);
        // Only CR is refused here: unlike a key, a text may hold a line feed.
        fizzle::fuzz::check(value.find('\r') == std::string::npos, "a text holds a CR", value);
    }
}
