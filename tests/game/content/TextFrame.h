#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Where a label is seen: the shape it is drawn on, the graphics beside it, and the glyphs it
// lays out. Places are measured in the reference pixels of the built template or scene (its
// topmost object's local space: x right, y up), turned objects included.
namespace fizzle::textfit {

// An axis-aligned box in reference pixels.
struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// A rectangle of an object's local space, as it lies in reference pixels.
struct Placed {
    const fz::Transform* on = nullptr;
    fz::Rect local;

    bool empty() const { return !on || local.width <= 0 || local.height <= 0; }
    // Counter-clockwise from its lower-left corner.
    std::array<fz::Vec2, 4> corners() const;
    Box bounds() const;
    // Grown by reference pixels along its own axes (shrunk when negative).
    Placed grown(float across, float up) const;
};

// Whether `inner` lies wholly inside `outer`, and whether two places overlap.
bool holds(const Placed& outer, const Placed& inner);
bool meet(const Placed& a, const Placed& b);

std::string pathOf(const fz::GameObject& object);

// What an image covers as drawn (whole, whatever its fill); the part of that a label may
// cover (inside the sprite's declared content insets; the whole of a plain colour); and what
// its sprite's opaque pixels cover.
Placed drawnPart(fz::Image& image);
Placed contentPart(fz::Image& image);
Placed opaquePart(fz::Image& image);
// Whether a seen pixel of the image (any of a plain colour) lies in the area.
bool touches(fz::Image& image, const Placed& area);
// An image that draws a shape: a colour not fully transparent, and not a fill that shows a
// share of something (a progress bar's fill belongs to the bar it fills).
bool isShape(const fz::Image& image);
// Whether the image shows one of the named sprites (soft light, say).
bool shows(const fz::Image& image, std::span<const char* const> sprites);

// The visible shape a label is drawn on, going up from the label: its own object's or an
// ancestor's shape under the label's centre, else the nearest shape beneath it (an earlier
// sibling's) that holds its whole rectangle. Images `passedOver` (light, a state shown instead
// of the label's) never frame it. Null: nothing but the screen.
fz::Image* frameOf(fz::Text& text, const std::function<bool(const fz::Image&)>& passedOver);
// Where the label must stay: the frame's content, else its canvas's rectangle.
Placed insideOf(fz::Text& text, fz::Image* frame);

// The graphics a label must keep clear of: every shape drawn after its frame under the
// frame's parent (the frame's later siblings and everything under them; what lies beneath the
// frame is hidden by it), but for shapes in a branch placed at the same spot as the branch
// holding the label (another state of that spot, shown instead of it). One that holds the
// whole label is a backdrop, which the caller tells.
std::vector<fz::Image*> neighboursOf(fz::Text& text, fz::Image* frame);

// The text as the game lays it out at one screen pixel per reference pixel: where its visible
// glyph pixels lie, and its lines, one list per paragraph.
struct LaidOut {
    Placed ink;
    std::vector<std::vector<std::string>> paragraphs;
    int fontSize = 0;
};
LaidOut layOut(fz::Text& text);

// Characters of a line, blanks left out.
int visibleLength(const std::string& utf8);
// Whether the text holds a character of a script written without spaces.
bool hasCjk(const std::string& utf8);

}  // namespace fizzle::textfit
