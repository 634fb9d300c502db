/*
 * Holds the lists of items and cameras, neither of them owned, and draws frames from them. A frame
 * picks the main camera, clears, then walks a sorted copy of the items, so one may join or leave
 * while another draws; a newcomer waits for the next frame.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderItem.h"
#include "engine/render/Renderer2D.h"

namespace fz {

RenderQueue::~RenderQueue() {
    // Items can outlive the queue; clearing their link keeps their destructors from calling into a
    // dead one.
    for (RenderItem* item : items_) item->queue_ = nullptr;
}

void RenderQueue::add(RenderItem& item) {
    if (item.queue_ == this) return;
    // An item sits in one queue at a time, so joining this one leaves the other first.
    if (item.queue_) item.queue_->remove(item);
    item.queue_ = this;
    items_.push_back(&item);
}

void RenderQueue::remove(RenderItem& item) {
    if (item.queue_ != this) return;
    item.queue_ = nullptr;
    std::erase(items_, &item);
}

std::vector<RenderItem*> RenderQueue::drawOrder() const {
    std::vector<RenderItem*> order = items_;
    std::sort(order.begin(), order.end(), [](const RenderItem* a, const RenderItem* b) {
        int oa = a->sortingOrder(), ob = b->sortingOrder();
        // Creation indices differ between items, so the order is fully determined even though
        // std::sort is not stable.
        return oa != ob ? oa < ob : a->creationIndex() < b->creationIndex();
    });
    return order;
}

void RenderQueue::render() {
    if (renderer_) drawFrame(*renderer_);
}

void RenderQueue::drawFrame(Renderer2D& renderer, Layers layers) {
    Camera* camera = mainCamera();
    renderer.beginFrame(camera ? camera->backgroundColor() : Color{0, 0, 0, 1});
    RenderContext context(renderer, camera, poses_);
    // Destruction waits for the end of the frame, so every item listed is alive; one that left
    // the queue during this frame's drawing is skipped.
    for (RenderItem* item : drawOrder()) {
        if (layers == Layers::WorldOnly && item->isUi()) continue;
        if (item->queue_ == this) item->draw(context);
    }
    renderer.endFrame();
}

void RenderQueue::addCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
        cameras_.push_back(&camera);
    }
}

void RenderQueue::removeCamera(Camera& camera) {
    std::erase(cameras_, &camera);
}

Camera* RenderQueue::mainCamera() const {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (Camera* camera : cameras_) {
        // Compares creation indices because the list is in order of adding, which changes when a
        // camera is removed and added again.
        if (!first || camera->creationIndex() < first->creationIndex()) first = camera;
        if (camera->gameObject().compareTag(Camera::kMainCameraTag) &&
            (!tagged || camera->creationIndex() < tagged->creationIndex())) {
            tagged = camera;
        }
    }
    return tagged ? tagged : first;
}

}  // namespace fz
