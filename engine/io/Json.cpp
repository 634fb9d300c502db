/*
 * Turns the JSON library's exceptions into a log line and an empty or shorter result.
 */
#include "engine/io/Json.h"

#include "engine/io/Log.h"

namespace fz {

std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view source) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        logError("Could not parse {}: {}", source, error.what());
        return std::nullopt;
    }
}

std::vector<nlohmann::json> parseJsonLines(std::string_view text, std::string_view source) {
    std::vector<nlohmann::json> values;
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Steps past the newline; for a last line without one this lands beyond the end and stops
        // the loop.
        start = end + 1;
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        std::optional<nlohmann::json> value =
            parseJson(line, fmt::format("{} line {}", source, lineNumber));
        if (value) values.push_back(std::move(*value));
    }
    return values;
}

}  // namespace fz
