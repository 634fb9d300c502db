#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "game/ui/ActionButton.h"
#include "game/ui/Dialog.h"

namespace fz {
class GameObject;
class Image;
class Text;
}  // namespace fz

namespace fizzle {

// The lucky spin (kind lottery): a wheel of eight prizes that turns for 5 seconds and stops
// on the drawn slot. The first spin of an install always stops on 700 coins, the second on
// 1000; later spins are weighted draws. A coin prize of 500 or more (but not on the first
// spin) goes through the triple-coins offer. The spin is free, except that once the lottery
// has been used and freePrize_status is 1 it costs a rewarded video (its video button
// publishes ADS_LOTTERY), unless the daily reward opened the wheel. One spin per opening.
class DialogLottery : public Dialog {
public:
    // Prize types, the `types` values.
    static constexpr int32_t COIN_ADD = 0;
    static constexpr int32_t HINT_ADD = 1;
    static constexpr int32_t MAN = 2;
    // Where the spin counter stops.
    static constexpr int32_t MAX_SPIN_COUNT = 2;
    static constexpr int kSlots = 8;
    static constexpr int kManSlot = 7;
    static constexpr int kFirstSpinSlot = 4;    // 700 coins
    static constexpr int kSecondSpinSlot = 6;   // 1000 coins
    static constexpr int kManSlotCoins = 1200;  // slot 7 once no lottery character is left
    static constexpr int kTripleFrom = 500;     // coin prizes from here offer the triple
    static constexpr float kSpinSeconds = 5.0f;
    static constexpr float kSpinTurns = 5.0f;  // whole turns before the last one
    static constexpr float kPrizePopSeconds = 0.35f;
    static constexpr const char* kFromDailyReward = "dialyReward";

    // The slot a draw r in 0..99 lands on: the first whose cumulative bound exceeds r.
    static int slotForDraw(int r, std::span<const int32_t, kSlots> chance);
    // Degrees the wheel turns to so that `slot` stops under the pointer (slot i lies
    // 45 i + 22.5 degrees counter-clockwise from the top of the wheel art).
    static float angleForSlot(int slot);

    // Template settings.
    fz::Ref<fz::GameObject> btnLater;    // the close button; hidden until a prize is granted
    fz::Ref<fz::GameObject> btnSpin;     // the free spin
    fz::Ref<fz::GameObject> btnSpin1;    // the spin by video
    fz::Ref<fz::GameObject> lottery;     // the wheel
    fz::Ref<fz::Image> skin;             // slot 7's character thumbnail
    fz::Ref<fz::GameObject> skinObj;     // slot 7's character content
    fz::Ref<fz::GameObject> replaceObj;  // slot 7's coins, once no lottery character is left
    // What a prize paid at once shows over the wheel: "you won", its icon and "+amount".
    fz::Ref<fz::GameObject> prize;
    fz::Ref<fz::GameObject> prizeCoin;
    fz::Ref<fz::GameObject> prizeHint;
    fz::Ref<fz::Text> prizeTxt;

    // The wheel; a slot's index is also its place on the wheel. `chance` holds the
    // cumulative bounds of the draw (0..99).
    std::array<int32_t, kSlots> types{COIN_ADD, COIN_ADD, HINT_ADD, COIN_ADD,
                                      COIN_ADD, HINT_ADD, COIN_ADD, MAN};
    std::array<std::string, kSlots> values{"200", "300", "1", "500", "700", "3", "1000", "0"};
    std::array<int32_t, kSlots> chance{10, 25, 35, 50, 65, 73, 88, 100};

    using Button = ActionButton<DialogLottery>;
    // onSpin.
    static std::span<const Button::Entry> buttonHandlers();

    void awake() override;
    void start() override;
    void onDestroy() override;
    // Not while the wheel turns: the prize of a started spin is always granted.
    void OnBackPressed() override;

    void init();
    // Slot 7: the first lottery character not yet owned, or 1200 coins when none is left.
    void refreshManItem();
    // The free spin button.
    void onSpin();
    // ADS_LOTTERY: the spin video was watched to the end.
    void onRewardVideoComplete();
    // End of the wheel's turn: grants the slot's prize.
    void onSpinComplete(int slot);

    bool isSpinning() const { return spinning_; }
    bool hasSpun() const { return spun_; }

private:
    // The win of a prize paid at once; the triple offer and the unlock dialog are their own.
    void showPrize(int32_t type, int amount);

    bool spinning_ = false;
    bool spun_ = false;
    fz::Tween spin_;
};

}  // namespace fizzle
