#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/platform/ads/AdPresenter.h"

namespace fz {
class GameObject;
}

namespace fizzle {

// Shows the simulated network's ads in the game's scene: each full-screen ad is a copy of the
// overlay template (an AdOverlay), the banner a copy of the banner template. Both survive
// scene changes, as a network's own views would.
class AdOverlayPresenter : public fz::AdPresenter {
public:
    AdOverlayPresenter(std::string overlayTemplate, std::string bannerTemplate);
    ~AdOverlayPresenter() override;

    bool present(fz::AdPresentation presentation) override;
    void setBannerVisible(bool visible) override;

    fz::GameObject* banner() const { return banner_.get(); }

private:
    std::string overlayTemplate_;
    std::string bannerTemplate_;
    fz::Ref<fz::GameObject> banner_;
};

}  // namespace fizzle
