/*
 * Picks the sprite for its key and the current language, once in awake and again at each language
 * change. awake stores the subscription token and onDestroy gives it back, because the listener
 * holds a bare this; 0 means no subscription.
 */
#include "game/localization/LocalizationImage.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/localization/LocalizationManager.h"

namespace fizzle {

void LocalizationImage::awake() {
    subscription_ = LocalizationManager::instance().subscribe([this] { setLocalizeImage(); });
    setLocalizeImage();
}

void LocalizationImage::onDestroy() {
    if (subscription_ != 0) LocalizationManager::instance().unsubscribe(subscription_);
    subscription_ = 0;
}

void LocalizationImage::setLocalizeImage() {
    auto* image = getComponent<fz::Image>();
    if (!image) return;
    std::shared_ptr<const fz::Sprite> sprite;
    if (!key.empty()) {
        sprite = fz::Sprite::load(LocalizationManager::instance().getLocalizeSpriteResource(key));
    }
    // A null sprite, as with an empty key, replaces an earlier override. The size is set
    // afterwards because it follows the picture shown.
    image->setOverrideSprite(std::move(sprite));
    image->setNativeSize();
}

namespace {
const fz::ComponentRegistration<LocalizationImage> registration(
    "LocalizationImage", [](auto& type) { type.field("key", &LocalizationImage::key); });
}  // namespace

}  // namespace fizzle
