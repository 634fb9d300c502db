#pragma once

#include <string>
#include <string_view>

namespace fz {

// The game's name of a system language from a locale: "English", "Portuguese",
// "ChineseSimplified", "ChineseTraditional", ... ; "Unknown" when not a language it knows.
// language is an ISO 639 code, possibly with script and region ("zh-Hant", "pt_BR"); country
// is the ISO 3166 region if the OS gives it apart ("TW"), else empty.
std::string languageName(std::string_view language, std::string_view country = {});

}  // namespace fz
