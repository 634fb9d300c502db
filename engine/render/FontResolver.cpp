#include "engine/render/FontResolver.h"

#include <array>
#include <map>

#include "engine/io/Resources.h"

namespace fz {

namespace {

// Debian's fonts-noto-cjk; face 0 of the collection is the Japanese cut, which also holds
// Latin, Cyrillic, Hangul and the Han characters.
const FontFace kNotoSansCjkBold{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0};

std::map<std::string, FontFace, std::less<>>& mappings() {
    static std::map<std::string, FontFace, std::less<>> table{
        {std::string(FontResolver::kDefaultFont), kNotoSansCjkBold},
    };
    return table;
}

}  // namespace

std::optional<FontFace> FontResolver::resolve(std::string_view resourcePath) {
    constexpr std::array<std::string_view, 3> kExtensions{".ttf", ".otf", ".ttc"};
    if (auto file = Resources::find(resourcePath, kExtensions)) return FontFace{*file, 0};
    auto it = mappings().find(resourcePath);
    if (it == mappings().end()) return std::nullopt;
    return it->second;
}

FontFace FontResolver::fallback() {
    return kNotoSansCjkBold;
}

void FontResolver::addMapping(std::string resourcePath, FontFace face) {
    mappings()[std::move(resourcePath)] = std::move(face);
}

}  // namespace fz
