/*
 * Computes the offset that centres one child of a vertical list, and applies it to the list's
 * content. scrollToChild picks the child and reads its anchored y, then centredScrollOffset turns
 * that and the two heights into the new y. Positions and sizes are taken as they stand, so the
 * list must have been laid out before the call.
 */
#include "game/ui/selection/ListScroll.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace fizzle {

float centredScrollOffset(float childY, float viewHeight, float contentHeight) {
    // With a view 600 tall and content 2000 tall, a child at -900 gives 900 - 300 = 600. One at
    // -1900 gives 1600, which the line below cuts to 2000 - 600 = 1400.
    float d = std::max(-childY - viewHeight * 0.5f, 0.0f);
    // Never below 0: a short list pushed down would only spring back up.
    return std::min(d, std::max(contentHeight - viewHeight, 0.0f));
}

void scrollToChild(fz::ScrollView& view, int index) {
    fz::RectTransform* content = view.content.get();
    if (!content) return;
    std::vector<fz::Transform*> children;
    for (fz::Transform* child : content->transform().children()) {
        // A child on its way out is still listed here and would shift the index of those after it.
        if (!child->gameObject().isDestroying()) children.push_back(child);
    }
    float childY = 0.0f;
    if (!children.empty()) {
        int last = static_cast<int>(children.size()) - 1;
        fz::Transform* target = children[static_cast<size_t>(std::clamp(index, 0, last))];
        childY = fz::rectTransformOf(target->gameObject()).anchoredPosition().y;
    }
    float viewHeight = fz::rectTransformOf(view.gameObject()).size().y;
    float d = centredScrollOffset(childY, viewHeight, content->size().y);
    // Stops any scroll still running, which could otherwise carry the content away from the
    // position set next.
    view.stopMovement();
    content->setAnchoredPosition({0.0f, d});
}

}  // namespace fizzle
