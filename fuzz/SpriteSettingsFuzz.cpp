// Sprite descriptions ("<picture>.sprite.json": pivot, pixels per unit, slicing border).
#include <cmath>

#include "engine/render/Sprite.h"
#include "fuzz/FuzzTarget.h"

FIZZLE_FUZZ_TARGET(SpriteSettings) {
    fz::SpriteSettings s = fz::parseSpriteSettings(input, "fuzz.sprite.json");
    // Sizes and bounds divide by pixels per unit and scale by the pivot and border.
    fizzle::fuzz::check(std::isfinite(s.pixelsPerUnit) && s.pixelsPerUnit > 0.0f,
                        "pixels per unit not a positive number");
    fizzle::fuzz::check(std::isfinite(s.pivot.x) && std::isfinite(s.pivot.y), "pivot not finite");
    for (float edge : {s.border.left, s.border.bottom, s.border.right, s.border.top}) {
        fizzle::fuzz::check(std::isfinite(edge) && edge >= 0.0f, "border edge not a size");
    }
}
