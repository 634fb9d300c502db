#include "game/ads/HouseAds.h"

#include <string>

#include "engine/io/Excerpt.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/device/UrlPolicy.h"
#include "engine/render/Sprite.h"

namespace fizzle {

namespace {

std::shared_ptr<const fz::Sprite> picture(const nlohmann::json& path, std::string_view source) {
    if (!path.is_string()) return nullptr;
    auto sprite = fz::Sprite::load(path.get<std::string>());
    if (!sprite) fz::logError("{}: picture '{}' not found", source, fz::excerpt(path));
    return sprite;
}

std::optional<MyAd> parseAd(const nlohmann::json& entry, std::string_view source) {
    MyAd ad;
    ad.title = entry.value("title", "");
    ad.content = entry.value("content", "");
    ad.link = entry.value("link", "");
    ad.sponsoredName = entry.value("sponsoredName", "");
    ad.callToAction = entry.value("callToAction", "");
    ad.starRating = entry.value("starRating", 0.0f);
    if (auto images = entry.find("images"); images != entry.end() && images->is_array()) {
        for (const auto& path : *images) {
            if (auto sprite = picture(path, source)) ad.images.push_back(std::move(sprite));
        }
    }
    if (auto sponsored = entry.find("sponsoredImage"); sponsored != entry.end()) {
        ad.sponsoredImage = picture(*sponsored, source);
    }
    if (ad.images.empty()) {
        fz::logError("{}: house ad '{}' has no picture, left out", source,
                     fz::textExcerpt(ad.title));
        return std::nullopt;
    }
    if (!fz::isOpenableUrl(ad.link)) {
        fz::logError("{}: house ad '{}' links to '{}', not a web address, left out", source,
                     fz::textExcerpt(ad.title), fz::printableUrl(ad.link));
        return std::nullopt;
    }
    return ad;
}

}  // namespace

std::vector<MyAd> parseHouseAds(const nlohmann::json& file, std::string_view source) {
    std::vector<MyAd> ads;
    auto list = file.is_object() ? file.find("ads") : file.end();
    if (!file.is_object() || list == file.end() || !list->is_array()) {
        fz::logError("{}: no \"ads\" list", source);
        return ads;
    }
    for (const auto& entry : *list) {
        if (!entry.is_object()) {
            fz::logError("{}: a house ad that is not an object, left out", source);
            continue;
        }
        // Caught inside the loop, so one malformed entry does not cost the others.
        try {
            if (auto ad = parseAd(entry, source)) ads.push_back(std::move(*ad));
        } catch (const nlohmann::json::exception& e) {
            fz::logError("{}: a malformed house ad, left out: {}", source, e.what());
        }
    }
    return ads;
}

std::vector<MyAd> loadHouseAds(std::string_view resourcePath) {
    // The shipped list is 767 bytes, four levels deep.
    constexpr fz::DataLimits kLimits{64 * 1024, 16};
    auto file = fz::Resources::loadJson(resourcePath, kLimits);
    if (!file) return {};
    return parseHouseAds(*file, resourcePath);
}

}  // namespace fizzle
