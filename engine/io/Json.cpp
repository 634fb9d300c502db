#include "engine/io/Json.h"

#include <algorithm>

#include "engine/io/Excerpt.h"
#include "engine/io/Log.h"

namespace fz {

int jsonNestingDepth(std::string_view text, int stopAbove) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && deepest <= stopAbove; ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // whatever is escaped cannot end the string
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::string jsonLimitBreach(std::string_view text, const DataLimits& limits) {
    if (text.size() > limits.maxBytes) {
        return fmt::format("a {} byte text, more than the {} it may hold", text.size(),
                           limits.maxBytes);
    }
    // nlohmann parses without recursion, but dumping, copying and comparing recurse.
    if (jsonNestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        return fmt::format("it nests deeper than {} levels", limits.maxDepth);
    }
    return {};
}

std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view source,
                                        const DataLimits& limits) {
    if (std::string why = jsonLimitBreach(text, limits); !why.empty()) {
        logError("Could not parse {}: {}", source, why);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // The message quotes what was last read, which may be a whole long string.
        logError("Could not parse {}: {}", source, textExcerpt(error.what(), kReasonExcerptBytes));
        return std::nullopt;
    }
}

std::vector<nlohmann::json> parseJsonLines(std::string_view text, std::string_view source,
                                           const DataLimits& limits) {
    std::vector<nlohmann::json> values;
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        std::optional<nlohmann::json> value =
            parseJson(line, fmt::format("{} line {}", source, lineNumber), limits);
        if (value) values.push_back(std::move(*value));
    }
    return values;
}

}  // namespace fz
