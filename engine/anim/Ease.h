#pragma once

#include <optional>
#include <string_view>

namespace fz {

// Easing curves of tweens and animator tracks: progress 0..1 in, eased progress out.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Default = OutQuad,
};

// Exactly 0 at t <= 0 and exactly 1 at t >= 1, whatever the curve, so that ends land
// on their values.
float applyEase(Ease ease, float t);

// "OutBack", "InOutCubic", "Linear", "Default"...; nullopt for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace fz
