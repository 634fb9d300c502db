/*
 * Turns pointer events that arrive at any time into one steady state per frame. push queues each
 * event on the track of its pointer, and beginFrame does the rest in a fixed order: retire touches
 * that ended last frame, latch each track, drop the idle tracks, then choose the primary pointer
 * from the phases just set. Axes, hover and the back key wait in pending members and are taken
 * over in the same call, so what readers see changes only there.
 */
#include "engine/platform/input/InputSystem.h"

#include <algorithm>

namespace fz {

InputSystem::Track& InputSystem::trackFor(PointerSource source, long long id) {
    for (auto& track : tracks_) {
        if (track.source == source && track.id == id) return track;
    }
    Track track;
    track.source = source;
    track.id = id;
    tracks_.push_back(std::move(track));
    // The reference holds only until tracks_ grows or is erased from, so callers must use it at
    // once.
    return tracks_.back();
}

void InputSystem::push(const PointerEvent& event) {
    trackFor(event.source, event.id).pending.push_back(event);
}

void InputSystem::cancelAll() {
    // Keys held when focus went are released by nobody.
    for (auto& [name, value] : pendingAxes_) value = 0.0f;
    for (auto& track : tracks_) {
        // A press that was not latched yet is dropped with the rest and never becomes a touch.
        track.pending.clear();
        if (track.active) {
            // A touch that ended this frame is still active and gets a Cancel too. beginFrame
            // retires it first, and latch then discards the event.
            track.pending.push_back(
                {track.source, track.id, PointerAction::Cancel, track.position});
        }
    }
}

int InputSystem::lowestFreeFingerId() const {
    for (int candidate = 0;; ++candidate) {
        bool taken = std::any_of(tracks_.begin(), tracks_.end(), [&](const Track& t) {
            return t.active && t.fingerId == candidate;
        });
        // With ids 0 and 2 in use this gives 1. The loop ends, since n active tracks can occupy at
        // most n ids.
        if (!taken) return candidate;
    }
}

bool InputSystem::latch(Track& track) {
    Vec2 before = track.position;
    if (!track.active) {
        // A release or move of a pointer that is not down (its press was canceled) means nothing.
        while (!track.pending.empty() && track.pending.front().action != PointerAction::Press) {
            track.pending.pop_front();
        }
        if (track.pending.empty()) return false;
        track.fingerId = lowestFreeFingerId();
        track.active = true;
        track.phase = TouchPhase::Began;
        track.position = track.pending.front().position;
        track.delta = {};
        track.pending.pop_front();
        return true;
    }
    bool finished = false;
    // Takes events up to the first release or cancel. What follows, such as a new press, stays
    // queued, and the track begins again with it in the next frame.
    while (!track.pending.empty() && !finished) {
        PointerEvent event = track.pending.front();
        track.pending.pop_front();
        switch (event.action) {
            case PointerAction::Press:
            case PointerAction::Move:
                track.position = event.position;
                break;
            case PointerAction::Release:
                track.position = event.position;
                track.phase = TouchPhase::Ended;
                finished = true;
                break;
            case PointerAction::Cancel:
                track.phase = TouchPhase::Canceled;
                finished = true;
                break;
        }
    }
    // Compared with the position at the start of the frame, so moves from (5, 5) to (9, 9) and
    // back count as Stationary with a zero delta.
    if (!finished)
        track.phase = track.position == before ? TouchPhase::Stationary : TouchPhase::Moved;
    track.delta = track.position - before;
    return true;
}

void InputSystem::latchPrimary() {
    primaryDown_ = primaryUp_ = primaryHeld_ = false;
    const Track* primary = nullptr;
    for (const auto& t : tracks_) {
        // The primary pointer is remembered by source and id, because erasing from tracks_ would
        // leave a stored pointer or index wrong.
        if (t.active && primary_ && primary_->first == t.source && primary_->second == t.id) {
            primary = &t;
        }
    }
    if (!primary) {
        primary_.reset();
        // A press becomes the primary pointer only when no other pointer is held, so a finger
        // joining one already down is never a click. The mouse wins over fingers.
        bool othersHeld = std::any_of(tracks_.begin(), tracks_.end(), [](const Track& t) {
            return t.active && (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary);
        });
        for (const auto& t : tracks_) {
            if (othersHeld || !t.active || t.phase != TouchPhase::Began) continue;
            // Of several fingers that begin in the same frame, the first in tracks_ is kept; a
            // mouse replaces it wherever it stands.
            if (!primary || (t.source == PointerSource::Mouse && primary->source != t.source)) {
                primary = &t;
            }
        }
        if (primary) primary_ = std::make_pair(primary->source, primary->id);
    }
    if (primary) {
        primaryDown_ = primary->phase == TouchPhase::Began;
        primaryUp_ = primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled;
        // Held is already true in the frame of the press and false in the frame of the release.
        primaryHeld_ = !primaryUp_;
        pointerPosition_ = primary->position;
    } else if (pendingHover_) {
        pointerPosition_ = *pendingHover_;
    }
    // Cleared even when a primary pointer was followed, so an old hover cannot move the pointer
    // after a drag.
    pendingHover_.reset();
}

float InputSystem::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void InputSystem::beginFrame() {
    // Copied, not moved, so an axis keeps its value over the frames until it is set again.
    axes_ = pendingAxes_;
    for (auto& track : tracks_) {
        if (track.active &&
            (track.phase == TouchPhase::Ended || track.phase == TouchPhase::Canceled)) {
            // Retired one frame late so that the end could be read, and before any latching so
            // that a new press can reuse the finger id.
            track.active = false;
            track.fingerId = -1;
        }
    }
    touches_.clear();
    for (auto& track : tracks_) {
        if (latch(track))
            touches_.push_back({track.fingerId, track.position, track.delta, track.phase});
    }
    // Must come after latching: a new track is inactive until its press has been taken.
    std::erase_if(tracks_, [](const Track& t) { return !t.active && t.pending.empty(); });
    latchPrimary();
    backKeyDown_ = pendingBack_;
    // Cleared so that one key press reads as down for a single frame.
    pendingBack_ = false;
}

}  // namespace fz
