#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fz {
class Sprite;
}

namespace fizzle {

// One of our own promotions, shown by a house ad panel in place of a network ad.
struct MyAd {
    std::string title;
    std::string content;
    std::vector<std::shared_ptr<const fz::Sprite>> images;  // at least one
    std::string link;                                       // the promoted app's store page
    std::string sponsoredName;                              // not shown
    std::shared_ptr<const fz::Sprite> sponsoredImage;
    std::string callToAction;  // the action button's caption
    float starRating = 0.0f;
};

}  // namespace fizzle
