/*
 * Loads a sprite by resource name and puts it on an image, telling the caller whether that worked.
 */
#include "game/ui/selection/SelectionPicture.h"

#include "engine/io/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace fizzle {

bool showPicture(fz::Image* image, std::string_view resource) {
    if (!image) return false;
    auto sprite = fz::Sprite::load(resource);
    // Returning before setSprite is what keeps the template's picture on the image.
    if (!sprite) {
        fz::logError("no picture '{}'; the placeholder stays", resource);
        return false;
    }
    image->setSprite(std::move(sprite));
    return true;
}

}  // namespace fizzle
