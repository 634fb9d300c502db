#pragma once

#include <functional>
#include <span>

#include "engine/core/Object.h"
#include "game/levels/BaseController.h"
#include "game/ui/ActionButton.h"

namespace fizzle {

// The home screen's scene controller: play on from where the player stopped, the section
// list, the shop, the promoted-character button and the daily reward that opens by itself.
class HomeController : public BaseController {
public:
    // Real-time delay, in seconds, before the due daily reward opens.
    static constexpr float kDailyRewardDelay = 0.2f;

    // Whether the daily reward is due today; wired by the module that owns it. Unset, it
    // never opens by itself.
    static inline std::function<bool()> isDailyRewardDue;

    // Template settings.
    fz::Ref<fz::GameObject> promoteMan;  // inactive; shown while the promotion runs
    fz::Ref<fz::GameObject> shop;        // the coin counter, which opens the shop too

    using Button = ActionButton<HomeController>;
    // onPlay, onLevel, onCoinClick.
    static std::span<const Button::Entry> buttonHandlers();

    void awake() override;
    void start() override;
    void onDestroy() override;

    void onPlay();
    void onLevel();
    void onCoinClick();
    // MAN_PROMOTE_COIN_UNLOCK: the promoted character was bought.
    void onRewardVideoComplete();
};

}  // namespace fizzle
