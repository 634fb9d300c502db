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

// A counter of the stored hints (the hint button's badge, reward screens). It follows the
// stored count through HINT_UPDATE: every change counts the number to the new count, and a
// gain also plays the hint sound, bursts `effect` at `anchor` above the counter's canvas and
// pulses the icon. It must sit on a camera canvas, so that its widgets' positions are world
// positions for the effect.
class Hint : public fz::Behaviour {
public:
    // Counting and pulse timings, in seconds of unscaled time (dialogs hold the game still).
    static constexpr float kCountTime = 0.3f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseTime = 0.2f;
    static constexpr float kSettleTime = 0.1f;

    // Template settings.
    fz::Ref<fz::Text> hintTxt;
    fz::Ref<fz::GameObject> icon;    // may be empty
    fz::Ref<fz::GameObject> anchor;  // where the gain effect appears
    fz::TemplateRef effect;          // particle systems on its root and direct children

    int hintCount = 0;  // the number shown now; runs behind the stored count while counting
    int layer = 0;      // sorting order of the nearest canvas above the counter

    // The one way hints change: adds `updatedHint` (negative to spend) to the stored count
    // and publishes HINT_UPDATE. `from` names the source ("Use", "dailyReward", "Lottery");
    // it is neither stored nor shown. The count never goes below 0 nor wraps past the int
    // range: spending more than is stored leaves 0.
    static void updateHint(int updatedHint, std::string_view from);

    void awake() override;
    void start() override;
    void onDestroy() override;

    void onHintUpdate();
    // Sorting order of the first ancestor (not the counter itself) with a canvas; 0 if none.
    int getCanvasLayers() const;

private:
    void countTo(int end);
    void showCount(int value);
    void spawnEffect();
    void pulseIcon();

    fz::Tween count_;
    fz::Tween pulse_;
};

}  // namespace fizzle
