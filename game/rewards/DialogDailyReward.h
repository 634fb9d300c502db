#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "game/rewards/DailyRewardItem.h"
#include "game/ui/ActionButton.h"
#include "game/ui/Dialog.h"

namespace fz {
class Button;
class GameObject;
class Text;
}  // namespace fz

namespace fizzle {

class DialogController;

// The daily reward (kind dailyReward): once every 24 hours the next day of a 16-day cycle
// can be claimed; a coin or hint day pays three times after a rewarded video (its video
// button publishes ADS_DAILY_REWARD). A character day unlocks the day's character, a lottery
// day opens a free lottery spin. Missed days do not reset the cycle; after day 16 it starts
// at day 1 again. The home screen opens it on its start when isShouldShow(); opened before
// then (the home screen's gift button), it shows the cycle with the time left until the next
// claim, counted down from the device clock, and offers the claim once that time is up.
class DialogDailyReward : public Dialog {
public:
    // Reward types, the `types` values.
    static constexpr int32_t COIN_ADD = 0;
    static constexpr int32_t HINT_ADD = 1;
    static constexpr int32_t MAN = 2;      // value: the character's id
    static constexpr int32_t LOTTERY = 3;  // value: not read
    static constexpr int kDays = 16;
    static constexpr int kVideoFactor = 3;
    static constexpr double kIntervalHours = 24.0;
    // Seconds of real time between a coin or hint claim and the close.
    static constexpr float kCloseDelay = 0.8f;

    // The claim interval has passed since the last claim (always so before the first).
    static bool isShouldShow();
    // Whole seconds until isShouldShow(), 0 once it is; at most the whole interval, also when
    // a clock set back puts the last claim ahead of now.
    static int secondsUntilDue();
    // The index of the day to claim now, 0..15.
    static int today();

    // How the cell of day `index` shows. Before the next claim is due the day claimed last
    // shows claimed (after day 16: the whole cycle) and the next one waits.
    static DailyRewardItem::Look dayLook(int index);

    // Template settings.
    fz::Ref<fz::GameObject> btn1;  // coin and hint days: plain claim and claim by video
    fz::Ref<fz::GameObject> btn2;  // character and lottery days: plain claim only
    fz::Ref<fz::Button> claim1;
    fz::Ref<fz::Button> claim2;
    fz::Ref<fz::Button> video;          // its video button publishes ADS_DAILY_REWARD
    fz::Ref<fz::GameObject> group;      // the cells become its children
    fz::Ref<fz::GameObject> nextClaim;  // shown instead of the buttons until the claim is due
    fz::Ref<fz::Text> nextClaimTxt;     // "daily_reward_next" with the time left, HH:MM:SS
    std::vector<fz::TemplateRef> rewardTemplates;  // cell template per reward type

    // The cycle: the reward type and value of each day (cell index = day - 1). Character days
    // take the catalog's daily characters, in order, on start.
    std::array<int32_t, kDays> types{COIN_ADD, COIN_ADD, HINT_ADD, COIN_ADD, COIN_ADD, HINT_ADD,
                                     COIN_ADD, COIN_ADD, COIN_ADD, HINT_ADD, COIN_ADD, COIN_ADD,
                                     HINT_ADD, COIN_ADD, COIN_ADD, COIN_ADD};
    std::array<std::string, kDays> values{"1000", "2000",  "2",     "3000", "4000", "3",
                                          "5000", "6000",  "7000",  "5",    "8000", "9000",
                                          "8",    "10000", "15000", "20000"};
    bool doubled = false;  // the claim was earned by a video: the amount counts three times

    using Button = ActionButton<DialogDailyReward>;
    // onClaim.
    static std::span<const Button::Entry> buttonHandlers();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Builds the cells and picks the button group of the day to claim, or, before the claim is
    // due, the time left instead of any button.
    void init();
    // The plain claim buttons: claims the day once per opening.
    void onClaim();
    // ADS_DAILY_REWARD: the video was watched to the end; claims three times the amount.
    void onRewardVideoComplete();

    bool hasClaimed() const { return claimed_; }
    // Opened before the claim was due, and still waiting for it.
    bool isWaiting() const { return waiting_; }

private:
    void setButtonsInteractable(bool interactable);
    void showClaimButtons();
    void showTimeLeft();
    // The wait is over: today's cell and the claim buttons come.
    void becomeDue();
    // Closes this dialog for the next one (REPLACE_CURRENT), or closes it alone when the
    // scene cannot make that one.
    void replaceWith(DialogController* dialogs, DialogType type, std::string_view opener);

    bool claimed_ = false;
    bool waiting_ = false;
    int shownSecondsLeft_ = -1;
};

}  // namespace fizzle
