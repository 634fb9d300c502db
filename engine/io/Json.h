#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace fz {

// Parses JSON text. A syntax error is logged with `source` (a file or resource name) and gives
// nullopt instead of an exception.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view source);

// One JSON value per line; blank lines are skipped, a malformed line is logged and skipped.
std::vector<nlohmann::json> parseJsonLines(std::string_view text, std::string_view source);

}  // namespace fz
