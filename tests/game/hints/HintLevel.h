#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "tests/support/EngineFixture.h"

namespace fz {
class Camera;
}

namespace fizzle {
class ClickDismiss;
class HintHelper;
}  // namespace fizzle

namespace fizzle::test {

// A level scene that the ball solves by falling into the water, built in code under the
// catalog names box_1..box_3 (section "box"). Camera half-height 8.
//
//   sprites
//     Man            (tagged clickable, with a clickable child: both left out of the list)
//     decoy          clickable box at (-3, 5)                      -> index 0
//     upper          clickable plank at (0, 2), the ball rests on it -> index 1
//     shelf          untagged node
//       lower        clickable plank at (0, -2), catches the ball  -> index 2
//     late           clickable box at (3, 5), inactive             -> index 3
//     ball           dynamic ball at (0, 2.6)
//     Water          trigger at (0, -6), with a clickable child (left out); notes the ball
//     generator      a balloon generator at (-3, -2)                -> generator 0
//     slider         movable slab at (-3, 0) on a track to (-1, 0)    -> movable 0
//
// The tap handler comes before the hint behaviour in update order, so the recorder must not
// depend on seeing a press before the tap handler removes its object. The recorded solution
// (fixture Hints/Release/box/box_1): tap upper at 0.5 s, lower at 1.0 s.
// A stand-in for the level's balloon generator: the hint knows generators by the registered
// type name, and the tests raise the generator's event themselves (HintHelper::onGenBalloon).
class TestBalloonGenerator : public fz::Behaviour {};

class HintLevelTest : public fz::test::EngineTest {
protected:
    HintLevelTest();
    ~HintLevelTest() override;

    // Loads a level scene through the scene manager and runs its first frame.
    void load(const std::string& scene, bool hintMode = false);
    // Makes `scene` one more name of the test level.
    void registerScene(const std::string& scene);
    void writeHint(const std::string& scene, const std::string& text);

    fz::GameObject* object(const std::string& name) const;
    bool active(const std::string& name) const;
    // A touch that begins at a world point and ends a frame later; runs both frames.
    void tapWorld(fz::Vec2 world);
    void tap(const std::string& name);
    // A press at `from`, a move to `to` and a release there, a frame each.
    void dragWorld(fz::Vec2 from, fz::Vec2 to);
    // A clickable balloon at a world point, as a generator makes one.
    fz::GameObject* makeBalloon(fz::Vec2 at);
    // Runs frames until the game time since the load reaches `seconds`.
    void runUntil(double seconds);
    bool frozen() const;

    const std::filesystem::path& root() const { return root_.path(); }

    fz::Ref<HintHelper> hints;
    fz::Ref<ClickDismiss> taps;
    fz::Ref<fz::Camera> camera;
    fz::Ref<fz::GameObject> hand;
    fz::Ref<fz::GameObject> mask;
    bool won = false;
    float lastTapTime = 0.0f;  // game time of the frame the last tap began in

private:
    void build();

    fz::test::TempDir root_;
};

}  // namespace fizzle::test
