#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fz {

// A font file and the face in it (a .ttc holds several).
struct FontFace {
    std::filesystem::path file;
    int index = 0;
    bool operator==(const FontFace&) const = default;
};

// Maps the font resources the content names to font files. A packaged font resource
// (.ttf/.otf/.ttc) wins; otherwise a known name maps to a system font: the game's
// "fonts/DIN Alternate Bold" is Noto Sans CJK Bold, one face for all ten languages.
class FontResolver {
public:
    static constexpr std::string_view kDefaultFont = "fonts/DIN Alternate Bold";

    // Null when neither a resource nor a mapping exists.
    static std::optional<FontFace> resolve(std::string_view resourcePath);
    // The face used for fonts that cannot be resolved.
    static FontFace fallback();
    static void addMapping(std::string resourcePath, FontFace face);
};

}  // namespace fz
