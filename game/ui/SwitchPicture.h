#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace fizzle {

// Shows an on/off setting on its switch's image; a switch without an image shows nothing.
inline void showSwitch(fz::Image* image, bool on,
                       const std::shared_ptr<const fz::Sprite>& onPicture,
                       const std::shared_ptr<const fz::Sprite>& offPicture) {
    if (image) image->setSprite(on ? onPicture : offPicture);
}

}  // namespace fizzle
