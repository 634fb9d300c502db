#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace fz {
class Rigidbody2D;
}

namespace fizzle {

class GameController;

// The hero's root. Burns the fuse that is the level clock, and ends the attempt for the
// hero one of two ways: put out and made unbreakable on a win, or blown apart when the fuse
// is out (or the head is torn off). The body parts are the root's direct children.
class Man : public fz::Behaviour {
public:
    static constexpr float kExplodeForce = 1500.0f;    // per unit of distance from the anchor
    static constexpr float kUnbreakable = 1000000.0f;  // joint break force after a win

    // Template settings.
    fz::Ref<fz::GameObject> head;  // tested for movement and screen presence
    fz::Ref<fz::GameObject> link;  // where the hero is: the torso
    fz::Ref<fz::GameObject> lead;  // the spark; creeps in local space to leadEnd
    fz::Ref<fz::GameObject> leadEnd;
    fz::Ref<fz::GameObject> explodeAnchor;
    fz::TemplateRef boomParticleTemplate;
    fz::TemplateRef smokeWaterParticle;

    fz::Vec2 leadOrgPos;  // local position of lead on start
    fz::Tween tweener;    // the burning fuse
    fz::Ref<GameController> controller;
    fz::Ref<fz::Rigidbody2D> headRb;
    bool hasStartCountdown = false;

    void start() override;

    // Lights the fuse (once): it burns Time1 + Time2 + Time3 of the scene's TimeLimit in
    // game time, telling the controller the time used at every step, and then explodes.
    void startCountdown();
    // Puts the fuse out where it is, puffs smoke at the head, makes the joints unbreakable.
    void onWin();
    // Ends the attempt as a failure: boom, parts flung apart, the water no longer wins.
    void explode();
    // Disables the root's hinge joints and pushes each part away from explodeAnchor.
    void explodeBody();
    void prevendHingeJointBreak();

    bool isInScreen() const;
    bool isMoving() const;
    bool hasExploded() const { return exploded_; }

private:
    void captureLead();
    void burn(float timeUsed, float total);

    bool leadCaptured_ = false;
    bool exploded_ = false;
};

}  // namespace fizzle
