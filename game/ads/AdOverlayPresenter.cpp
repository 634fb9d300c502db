/*
 * Puts network ads on screen from templates: a new overlay for each full-screen ad, and one banner
 * that is made when first shown and then switched on and off.
 */
#include "game/ads/AdOverlayPresenter.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "game/ads/AdOverlay.h"

namespace fizzle {

namespace {
fz::GameObject* makeLasting(const std::string& templatePath) {
    // A null result makes present return false, while setBannerVisible simply shows nothing.
    if (templatePath.empty() || !fz::Engine::exists()) return nullptr;
    fz::GameObject* object = fz::instantiate(templatePath, {0.0f, 0.0f});
    if (object) object->scene().setDontDestroyOnLoad(*object);
    return object;
}
}  // namespace

AdOverlayPresenter::AdOverlayPresenter(std::string overlayTemplate, std::string bannerTemplate)
    : overlayTemplate_(std::move(overlayTemplate)), bannerTemplate_(std::move(bannerTemplate)) {}

AdOverlayPresenter::~AdOverlayPresenter() = default;

bool AdOverlayPresenter::present(fz::AdPresentation presentation) {
    fz::GameObject* object = makeLasting(overlayTemplate_);
    if (!object) return false;
    auto* overlay = object->getComponent<AdOverlay>();
    if (!overlay) {
        fz::logError("{}: no AdOverlay on the ad overlay template", overlayTemplate_);
        // The copy already outlives scene changes, so it is removed here; without an AdOverlay
        // nothing on it would ever close it.
        object->scene().destroy(object);
        return false;
    }
    overlay->begin(std::move(presentation));
    return true;
}

void AdOverlayPresenter::setBannerVisible(bool visible) {
    // Hiding a banner that was never made creates nothing.
    if (!banner_ && visible) banner_ = makeLasting(bannerTemplate_);
    if (fz::GameObject* banner = banner_.get()) banner->setActive(visible);
}

}  // namespace fizzle
