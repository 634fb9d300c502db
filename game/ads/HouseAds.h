#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "game/ads/MyAd.h"

namespace fizzle {

// The house ads of a resource such as "HouseAds/houseAds":
//   {"ads": [{"title", "content", "images": ["HouseAds/<picture>", ...], "link": "https://...",
//             "sponsoredName", "sponsoredImage": "HouseAds/<picture>", "callToAction",
//             "starRating": 4.5}, ...]}
// An ad without a picture that loads, or whose link is not a web address, is logged and left
// out; a missing or malformed file gives none.
std::vector<MyAd> loadHouseAds(std::string_view resourcePath);
std::vector<MyAd> parseHouseAds(const nlohmann::json& file, std::string_view source);

}  // namespace fizzle
