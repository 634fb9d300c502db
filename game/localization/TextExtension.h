#pragma once

#include <string_view>

namespace fz {
class Text;
}

namespace fizzle {

// How screens put localized text on a widget: the game's one font (it covers all ten
// languages), then the text.
class TextExtension {
public:
    static constexpr std::string_view kFont = "fonts/DIN Alternate Bold";

    // A null widget (an unset template field) is skipped.
    static void SetLocalizedText(fz::Text* text, std::string_view value);
};

}  // namespace fizzle
