#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/System.h"
#include "engine/platform/input/Touch.h"

namespace fz {

// The input of one engine. Events arrive at any time and are latched at the start of the
// next frame, so a frame reads one consistent state. Each pointer shows every phase for at
// least one frame: a press and release that arrive together are seen as Began in one frame
// and Ended in the next, so a quick tap is never lost.
class InputSystem : public System {
public:
    int order() const override { return -1000; }
    void beginFrame() override;

    void push(const PointerEvent& event);
    // The mouse moved with no button held.
    void hover(Vec2 position) { pendingHover_ = position; }
    void pushBackKey() { pendingBack_ = true; }
    // A named axis ("Horizontal") from -1 to 1, seen from the next frame on.
    void setAxis(std::string name, float value) { pendingAxes_[std::move(name)] = value; }
    // Focus lost or app sent to the background: every pointer held ends as Canceled.
    void cancelAll();

    const std::vector<Touch>& touches() const { return touches_; }
    bool primaryDown() const { return primaryDown_; }
    bool primaryHeld() const { return primaryHeld_; }
    bool primaryUp() const { return primaryUp_; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    bool backKeyDown() const { return backKeyDown_; }
    // 0 for an axis nothing has set.
    float axis(std::string_view name) const;

private:
    struct Track {
        PointerSource source = PointerSource::Mouse;
        long long id = 0;
        bool active = false;
        int fingerId = -1;
        TouchPhase phase = TouchPhase::Canceled;
        Vec2 position;
        Vec2 delta;
        std::deque<PointerEvent> pending;
    };

    Track& trackFor(PointerSource source, long long id);
    int lowestFreeFingerId() const;
    // Applies this frame's share of the track's events; false when the track is finished.
    bool latch(Track& track);
    void latchPrimary();

    std::vector<Track> tracks_;  // in order of first press
    std::vector<Touch> touches_;
    std::optional<Vec2> pendingHover_;
    bool pendingBack_ = false;
    // The primary pointer drives mouse button 0: the mouse, or the first finger down.
    std::optional<std::pair<PointerSource, long long>> primary_;
    bool primaryDown_ = false;
    bool primaryHeld_ = false;
    bool primaryUp_ = false;
    Vec2 pointerPosition_;
    bool backKeyDown_ = false;
    std::map<std::string, float, std::less<>> pendingAxes_;
    std::map<std::string, float, std::less<>> axes_;
};

}  // namespace fz
