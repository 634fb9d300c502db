/*
 * Gives a widget the shared font and then the text it should show.
 */
#include "game/localization/TextExtension.h"

#include <string>

#include "engine/ui/Text.h"

namespace fizzle {

void TextExtension::SetLocalizedText(fz::Text* text, std::string_view value) {
    if (!text) return;
    text->setFont(std::string(kFont));
    text->setText(std::string(value));
}

}  // namespace fizzle
