/*
 * Turns one pointer sample a frame into hover state and press, drag and click calls. process()
 * first settles what lies under the pointer, then runs press, move and release in that order, so a
 * sample that goes down and up in one frame can still click. Both targets are picked at the press
 * and held in Refs, so a drag keeps its handler wherever the pointer goes. The stored positions
 * feed the event data, so when they are written matters.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerInput.h"

namespace fz {

namespace {

// Climbs from the object to the nearest active, enabled behaviour that implements Handler, so a
// hit on a label inside a button finds the button. A null start gives null.
template <class Handler>
Behaviour* findHandler(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        for (auto& component : t->gameObject().components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
            if (dynamic_cast<Handler*>(behaviour)) return behaviour;
        }
    }
    return nullptr;
}

// Not null for a behaviour that findHandler returned for this interface, which is why callers use
// the result unchecked.
PointerPressHandler* asPress(Behaviour* b) {
    return dynamic_cast<PointerPressHandler*>(b);
}

DragHandler* asDrag(Behaviour* b) {
    return dynamic_cast<DragHandler*>(b);
}

}  // namespace

EventSystem* EventSystem::current() {
    return Engine::exists() ? Engine::current().findSystem<EventSystem>() : nullptr;
}

bool EventSystem::isPointerOverUI() {
    EventSystem* events = current();
    return events && events->overUI_;
}

void EventSystem::beginFrame() {
    process(readPrimaryPointer());
}

std::vector<Graphic*> EventSystem::raycastAll(Vec2 screenPoint) const {
    std::vector<Graphic*> hits;
    if (!Engine::exists()) return hits;
    std::vector<Canvas*> canvases = Canvas::inDrawOrder(Engine::current().scene());
    // Walks the draw order backwards, because what is drawn last lies on top and raycast() takes
    // the first hit.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->raycast(screenPoint, hits);
    }
    return hits;
}

Graphic* EventSystem::raycast(Vec2 screenPoint) const {
    std::vector<Graphic*> hits = raycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

PointerEventData EventSystem::event(const PointerSample& pointer) const {
    return {pointer.position, pressPosition_, pointer.position - lastPosition_, hovered_.get()};
}

void EventSystem::process(const PointerSample& pointer) {
    if (Engine::exists()) Canvas::layoutAll(Engine::current().scene());
    // An absent pointer hits nothing, which also clears the hover and over-UI state below.
    Graphic* hit = pointer.present ? raycast(pointer.position) : nullptr;
    hovered_ = hit ? &hit->gameObject() : nullptr;
    overUI_ = hit != nullptr;
    if (pointer.down) press(pointer);
    // The release frame moves too, so the last stretch of a drag reaches onDrag before onEndDrag.
    if (pointer.held || pointer.up) move(pointer);
    if (pointer.up) release(pointer);
    // Saved last, since event() subtracts the previous frame's position to get the delta.
    lastPosition_ = pointer.position;
}

void EventSystem::press(const PointerSample& pointer) {
    // A release we never saw (focus lost mid-press) ends the old press quietly.
    if (pressed_ || dragTarget_) {
        eligibleForClick_ = false;
        // The old handlers still get their up and end-drag calls; only the click is withheld.
        release(pointer);
    }
    pressPosition_ = pointer.position;
    // Makes the first delta zero; otherwise the jump from the previous touch would count as
    // movement.
    lastPosition_ = pointer.position;
    dragging_ = false;
    eligibleForClick_ = true;
    pressed_ = findHandler<PointerPressHandler>(hovered_.get());
    dragTarget_ = findHandler<DragHandler>(hovered_.get());
    if (Behaviour* b = pressed_.get()) asPress(b)->onPointerDown(event(pointer));
}

void EventSystem::move(const PointerSample& pointer) {
    Behaviour* drag = dragTarget_.get();
    if (!drag) return;
    PointerEventData e = event(pointer);
    // Measured from the press point, not per frame, so slow moves add up. With a threshold of 10,
    // going from (100, 100) to (106, 108) is exactly 10 and starts the drag.
    if (!dragging_ && (pointer.position - pressPosition_).length() >= dragThreshold) {
        dragging_ = true;
        asDrag(drag)->onBeginDrag(e);
        // A drag that belongs to something else (the list under a button) takes the
        // press away: releasing it will not click.
        Behaviour* press = pressed_.get();
        // When one object handles both, the press survives the drag and can still click on
        // release.
        if (press && &press->gameObject() != &drag->gameObject()) {
            asPress(press)->onPointerUp(e);
            pressed_.reset();
            eligibleForClick_ = false;
        }
    }
    if (dragging_) asDrag(drag)->onDrag(e);
}

void EventSystem::release(const PointerSample& pointer) {
    PointerEventData e = event(pointer);
    if (Behaviour* press = pressed_.get()) {
        asPress(press)->onPointerUp(e);
        // Looks again under the release point: after sliding off the button this finds another
        // handler or none, and there is no click.
        bool sameHandler = findHandler<PointerPressHandler>(hovered_.get()) == press;
        if (eligibleForClick_ && sameHandler && press->isActiveAndEnabled())
            asPress(press)->onPointerClick(e);
    }
    if (Behaviour* drag = dragTarget_.get(); drag && dragging_) asDrag(drag)->onEndDrag(e);
    pressed_.reset();
    dragTarget_.reset();
    dragging_ = false;
    eligibleForClick_ = false;
}

}  // namespace fz
