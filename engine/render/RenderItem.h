#pragma once

#include <cstdint>

namespace fz {

class Engine;
class RenderContext;
class RenderQueue;

// Anything the render queue draws: world renderers and UI canvases alike. The queue draws its
// items by ascending sortingOrder; equal orders keep the order the items were made in.
// A behaviour that draws joins the queue in onEnable and leaves it in onDisable; leaving is
// also automatic on destruction.
class RenderItem {
public:
    RenderItem();
    virtual ~RenderItem();
    RenderItem(const RenderItem&) = delete;
    RenderItem& operator=(const RenderItem&) = delete;

    virtual int sortingOrder() const = 0;
    virtual void draw(RenderContext& context) = 0;
    // UI (canvases: the HUD, dialogs, ads) as opposed to the world; a frame can leave it out.
    virtual bool isUi() const { return false; }

    // Joining twice or leaving when not in are harmless.
    void joinRenderQueue(Engine& engine);
    void leaveRenderQueue();
    bool inRenderQueue() const { return queue_ != nullptr; }
    std::uint64_t creationIndex() const { return creationIndex_; }

private:
    friend class RenderQueue;
    RenderQueue* queue_ = nullptr;
    std::uint64_t creationIndex_;
};

}  // namespace fz
