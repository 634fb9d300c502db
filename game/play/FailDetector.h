#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/play/ClickDismiss.h"

namespace fz {
class Rigidbody2D;
}

namespace fizzle {

class Man;

// Watches for a dead end that comes long before the fuse is out (the hero lies still
// somewhere dry, or has left the picture) and, once it has held for 0.2 s of game time, has
// the level controller run its 3-2-1 restart. Levels whose dead ends look different carry a
// subclass with its own isFail (FailDetectorLevels.h). A level has at most one detector, and
// it fires at most once: then its object is destroyed.
//
// Activation: the level controller deactivates the level's detector when the scene is
// created, so that the judgement cannot start before the player has done anything. With
// activateOnFirstTap (the default) the controller activates it again at the first tap that
// dismisses an object, and that tap counts against clickableCount like every later one.
// With activateOnFirstTap false the detector stays off unless scene content activates its
// object some other way.
class FailDetector : public fz::Behaviour {
public:
    static constexpr float kConfirmSeconds = 0.2f;
    static constexpr float kMovingSpeed = 0.1f;         // world units per second
    static constexpr float kMovingAngularSpeed = 5.0f;  // degrees per second

    // Scene settings.
    std::vector<fz::Ref<fz::Rigidbody2D>> rigid;  // must come to rest before judging
    int clickableCount = 0;                       // taps still owed; one less per dismissal
    bool checkManInScreen = true;                 // a hero out of view is a dead end
    bool activateOnFirstTap = true;

    fz::Ref<Man> man;  // found on start
    bool isConfirming = false;

    void start() override;
    void update() override;
    void onDestroy() override;

    // Whether the level is in a dead end now.
    virtual bool isFail() const;

    // Registers the scene settings above for T, this class or a level's subclass, whose own
    // registration calls this.
    template <class T>
    static void addFields(fz::ComponentRegistry::Builder<T>& builder) {
        builder
            .custom("rigid",
                    [](T& d, const nlohmann::json& j, fz::LoadContext& ctx) {
                        fz::FieldCodec<std::vector<fz::Ref<fz::Rigidbody2D>>>::read(j, d.rigid,
                                                                                    ctx);
                    })
            .custom("clickableCount",
                    [](T& d, const nlohmann::json& j, fz::LoadContext& ctx) {
                        fz::FieldCodec<int>::read(j, d.clickableCount, ctx);
                    })
            .custom("checkManInScreen",
                    [](T& d, const nlohmann::json& j, fz::LoadContext& ctx) {
                        fz::FieldCodec<bool>::read(j, d.checkManInScreen, ctx);
                    })
            .custom("activateOnFirstTap", [](T& d, const nlohmann::json& j, fz::LoadContext& ctx) {
                fz::FieldCodec<bool>::read(j, d.activateOnFirstTap, ctx);
            });
    }

    // Strictly inside the main camera's view (the frame's edge is outside); false without a
    // camera.
    static bool isInScreen(fz::Vec2 worldPosition);
    // A speed of at least 0.1, or else an angular speed of at least 5 degrees per second.
    // False for no body.
    static bool isMoving(const fz::Rigidbody2D* rb);

    // Listener of ClickDismiss::onDismiss: every dismissed object lowers clickableCount.
    void onItemClick(fz::GameObject& obj);
    // Activates the detector with the tap that woke it, which it receives like a dismissal.
    void wakeWith(fz::GameObject& dismissed);

protected:
    // Each dismissal the detector hears of; subclasses that listen for more call the base.
    virtual void onDismissed(fz::GameObject& obj) { onItemClick(obj); }

    // The base rule: nothing owed, the listed bodies at rest (or out of view), and the hero
    // out of view or still.
    bool baseRule() const;
    // The hero's head and link positions; nullopt without a hero (nothing is judged then).
    std::optional<fz::Vec2> headPosition() const;
    std::optional<fz::Vec2> linkPosition() const;
    bool manIsStill() const;

private:
    void confirm();

    fz::Ref<ClickDismiss> clickDismiss_;
    DismissEvent::Id dismissListener_ = 0;
};

}  // namespace fizzle
