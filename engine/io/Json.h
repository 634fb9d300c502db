#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/DataLimits.h"

namespace fz {

// Parses JSON text. A syntax error, or text beyond the limits (longer than maxBytes, nesting
// deeper than maxDepth), is logged with `source` (a file or resource name) and gives nullopt
// instead of an exception.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view source,
                                        const DataLimits& limits = kResourceJsonLimits);

// One JSON value per line, each within the limits; blank lines are skipped, a malformed line is
// logged and skipped.
std::vector<nlohmann::json> parseJsonLines(std::string_view text, std::string_view source,
                                           const DataLimits& limits = kResourceJsonLimits);

// Why JSON text is beyond the limits ("a 2000000 byte text, more than the 1048576 it may
// hold", "it nests deeper than 64 levels"); empty when it is within them.
std::string jsonLimitBreach(std::string_view text, const DataLimits& limits);

// How deep arrays and objects nest in JSON text (0 for a plain value), counted without parsing;
// the count stops once it passes `stopAbove`, so a very deep text costs no more than a shallow.
int jsonNestingDepth(std::string_view text, int stopAbove);

}  // namespace fz
