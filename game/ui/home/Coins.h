#pragma once

#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace fz {
class Text;
}

namespace fizzle {

// A coin counter on a menu or dialog. It follows the stored balance through COIN_UPDATE:
// every change counts the number to the new balance, and a gain also plays the coin sound,
// bursts the `effect` at `anchor` above the counter's canvas, pulses the icon and shows the
// amount gained as "+N" beside the counter. Several counters on screen update together; one out
// of sight only takes the new balance. It must sit on a camera canvas, so that its widgets'
// positions are world positions for the effect.
class Coins : public fz::Behaviour {
public:
    // Counting and pulse timings, in seconds of unscaled time (dialogs hold the game still).
    static constexpr float kCountTime = 0.3f;
    static constexpr float kPulseScale = 1.8f;
    static constexpr float kPulseTime = 0.1f;
    static constexpr float kSettleTime = 0.05f;

    // Template settings.
    fz::Ref<fz::Text> coinTxt;
    fz::Ref<fz::GameObject> icon;
    fz::Ref<fz::GameObject> anchor;  // where the gain effect appears
    fz::TemplateRef effect;          // particle systems on its root and direct children
    fz::Ref<fz::GameObject> gain;    // optional: the "+N" of a gain, inactive while idle
    fz::Ref<fz::Text> gainTxt;       // its text

    int coinCount = 0;  // the number shown now
    int layer = 0;      // sorting order of the nearest canvas above the counter

    // The one way coins change: adds `amount` (negative to spend) to the stored balance and
    // publishes COIN_UPDATE. `from` names the source ("dailyReward", "unlockMan", ...), for the
    // log only. The sum stays within 0 and the largest int: spending more than the balance
    // leaves 0 (logged).
    static void updateCoin(int amount, std::string_view from);

    void awake() override;
    void start() override;
    void onDestroy() override;

    void onCoinUpdate();
    // Counts the shown number from coinCount to `end` over kCountTime.
    void showTextEffect(int end);
    // Sorting order of the first ancestor (not the counter itself) with a canvas; 0 if none.
    int getCanvasLayers() const;

private:
    void showCount(int value);
    void spawnEffect();
    void pulseIcon();

    fz::Tween count_;
    fz::Tween pulse_;
    fz::Tween gain_;
    fz::Vec2 gainHome_{};  // the popup's anchored position in the template

    // What the updateCoin being published changed the balance by; 0 outside its publish.
    static inline int change_ = 0;
};

}  // namespace fizzle
