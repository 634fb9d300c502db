#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fz {
class Image;
class Sprite;
class Text;
}  // namespace fz

namespace fizzle {

// One day cell of the daily reward: the day label, the day's value and a background that
// tells a past day (claimed), today's (claimable) and a future day apart. Made by the dialog,
// which sets index and value before the cell starts.
class DailyRewardItem : public fz::Behaviour {
public:
    // Alpha of a claimed day's graphics.
    static constexpr float kClaimedAlpha = 0.3f;

    // Claimed, the day to claim now, or a day not yet to claim.
    enum class Look { claimed, claimable, later };

    // Template settings.
    std::vector<fz::Ref<fz::Image>> imgs;  // faded once the day is claimed
    std::vector<fz::Ref<fz::Text>> txts;   // faded once the day is claimed
    fz::Ref<fz::Image> bg;
    std::shared_ptr<const fz::Sprite> hasClaimed;   // background of a past day
    std::shared_ptr<const fz::Sprite> canClaim;     // background of the day to claim now
    std::shared_ptr<const fz::Sprite> futureClaim;  // background of a later day
    fz::Ref<fz::Text> day;                          // "Day" formatted with index + 1
    fz::Ref<fz::GameObject> valueObj;  // optional: a character thumbnail or an amount text

    int index = 0;      // day 0..15; set by the dialog
    std::string value;  // amount in decimal or a character id; set by the dialog

    void start() override;

    void init();
    // Fades imgs and txts to kClaimedAlpha, keeping their colours.
    void changeColors();
    void setValue();
    // The past-day look: its background and faded graphics.
    void showClaimed();
    // The look the dialog gives this day now (it changes once a waiting claim is due).
    void showLook(Look look);

private:
    // Undoes changeColors: the alphas the graphics had before it.
    void restoreColors();

    std::vector<float> alphas_;  // of imgs then txts, taken by the first fade
};

}  // namespace fizzle
