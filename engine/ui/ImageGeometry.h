#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace fz {

// One corner of a triangle: where it goes in the widget's local units, and where it
// samples the sprite, from (0,0) at the sprite's lower-left to (1,1) at its upper-right.
struct UiVertex {
    Vec2 position;
    Vec2 uv;
};

// What an Image draws: its rectangle, how it is filled, and the sprite's pixel size and
// nine-slice borders (left, bottom, right, top, in sprite pixels; zero without a sprite).
struct ImageShape {
    Rect rect;
    Image::Type type = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    Vec2 spriteSize;
    float border[4] = {0, 0, 0, 0};
};

// Triangles, three vertices each, covering what the image shows.
std::vector<UiVertex> buildImageGeometry(const ImageShape& shape);

}  // namespace fz
