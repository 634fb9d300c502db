#include "game/localization/TextTable.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/io/Excerpt.h"

namespace fizzle {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

void addLine(TextTable& table, std::string_view line, int lineNumber) {
    const size_t bar = line.find('|');
    if (bar == std::string_view::npos) {
        table.problems.push_back(
            fmt::format("line {}: no '|', skipped: \"{}\"", lineNumber, fz::textExcerpt(line)));
        return;
    }
    std::string_view key = line.substr(0, bar);
    std::string_view rest = line.substr(bar + 1);
    std::string value(rest.substr(0, rest.find('|')));
    std::replace(value.begin(), value.end(), '^', '\n');
    if (!table.entries.try_emplace(std::string(key), std::move(value)).second) {
        table.problems.push_back(
            fmt::format("line {}: duplicate key \"{}\" skipped, the first one stays", lineNumber,
                        fz::textExcerpt(key)));
    }
}

}  // namespace

TextTable parseTextTable(std::string_view text) {
    // An editor's byte order mark is not part of the first key.
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());

    TextTable table;
    int lineNumber = 1;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) addLine(table, text.substr(start, end - start), lineNumber);
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n') {
            ++end;  // CR LF ends one line, not two
        }
        start = end + 1;
        // Blank lines count too, so reported numbers match the file.
        ++lineNumber;
    }
    return table;
}

}  // namespace fizzle
