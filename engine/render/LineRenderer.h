#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/RenderItem.h"

namespace fz {

// A polyline through its points, in world units (or in the object's local space when
// useWorldSpace is off). Width and colour run from the start values to the end values
// along its length; loop closes it.
class LineRenderer : public Behaviour, public RenderItem {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void setPositionCount(int count);
    // Out of range reads the origin and writes nothing.
    Vec2 getPosition(int index) const;
    void setPosition(int index, Vec2 position);
    const std::vector<Vec2>& positions() const { return positions_; }
    void setPositions(std::vector<Vec2> positions) { positions_ = std::move(positions); }

    bool useWorldSpace() const { return useWorldSpace_; }
    void setUseWorldSpace(bool world) { useWorldSpace_ = world; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setWidth(float width) { startWidth_ = endWidth_ = width; }
    void setWidths(float start, float end) { startWidth_ = start, endWidth_ = end; }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void setColor(Color color) { startColor_ = endColor_ = color; }
    void setColors(Color start, Color end) { startColor_ = start, endColor_ = end; }
    int sortingOrder() const override { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    void onEnable() override;
    void onDisable() override;
    void draw(RenderContext& context) override;

private:
    template <class T>
    friend struct RenderComponentFields;
    std::vector<Vec2> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_;
    Color endColor_;
    int sortingOrder_ = 0;
};

}  // namespace fz
