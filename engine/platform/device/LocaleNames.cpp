/*
 * Turns a locale into the game's language name. The tag is split into lower-case subtags, script
 * and region are picked out by their length, and the first subtag is looked up in kLanguages.
 * Chinese leaves this path, because its name depends on script and region and not on the code
 * alone. The comparisons are exact, so they rely on the case having been folded first.
 */
#include "engine/platform/device/LocaleNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace fz {

namespace {

// Keys must be lower case to match. Several codes may share a name, as the older "iw" does with
// "he". The count in the type has to follow the rows: too small does not compile, too large leaves
// empty pairs at the end.
constexpr std::array<std::pair<std::string_view, std::string_view>, 51> kLanguages{{
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
    {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
    {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},       {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
    {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},    {"hi", "Hindi"},         {"ms", "Malay"},
    {"fa", "Persian"},       {"sw", "Swahili"},       {"ga", "Irish"},
}};

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// "zh_Hant_TW.UTF-8" -> {"zh", "hant", "tw"}: the encoding and modifier are dropped.
std::vector<std::string> subtags(std::string_view tag) {
    // find gives npos, the largest value, for a mark that is absent, so min picks the earlier mark
    // present, and without either the whole tag stays.
    tag = tag.substr(0, std::min(tag.find('.'), tag.find('@')));
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= tag.size()) {
        size_t end = tag.find_first_of("-_", start);
        if (end == std::string_view::npos) end = tag.size();
        // Empty pieces are skipped, so "zh--TW" gives "zh" and "tw".
        if (end > start) parts.push_back(lower(tag.substr(start, end - start)));
        start = end + 1;
    }
    return parts;
}

std::string chineseName(std::string_view script, std::string_view region) {
    // The script outranks the region: "hans" with "tw" is still Simplified. Only without one of
    // these scripts does the region decide, so "zh-HK" is Traditional and a bare "zh" Simplified.
    if (script == "hant") return "ChineseTraditional";
    if (script == "hans") return "ChineseSimplified";
    if (region == "tw" || region == "hk" || region == "mo") return "ChineseTraditional";
    return "ChineseSimplified";
}

}  // namespace

std::string languageName(std::string_view language, std::string_view country) {
    std::vector<std::string> parts = subtags(language);
    if (parts.empty()) return "Unknown";
    std::string script, region;
    for (size_t i = 1; i < parts.size(); ++i) {
        // Four letters are a script, two or three a region; subtags of other lengths are ignored,
        // and a later match replaces an earlier one.
        if (parts[i].size() == 4) {
            script = parts[i];
        } else if (parts[i].size() == 2 || parts[i].size() == 3) {
            region = parts[i];
        }
    }
    // A country given apart wins over a region inside the tag.
    if (!country.empty()) region = lower(country);
    const std::string& code = parts[0];
    if (code == "zh") return chineseName(script, region);
    for (const auto& [iso, name] : kLanguages) {
        if (iso == code) return std::string(name);
    }
    return "Unknown";
}

}  // namespace fz
