#pragma once

#include <string_view>

namespace fz {
class Image;
}

namespace fizzle {

// Shows the picture resource on the image. A missing picture leaves the image's template
// picture (the placeholder) and is logged; a null image does nothing. True when shown.
bool showPicture(fz::Image* image, std::string_view resource);

}  // namespace fizzle
