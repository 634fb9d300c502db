#pragma once

#include "game/ui/Dialog.h"

namespace fizzle {

// The shop (kind shop): a rewarded video for 400 coins. Its video button publishes
// ADS_ADD_COINS once a video has been watched to the end; the shop grants the coins then.
// Opened from the coin counters with from "click" or "NoCoins", which it does not read.
class DialogShop : public Dialog {
public:
    static constexpr int kVideoCoins = 400;

    void awake() override;
    void onDestroy() override;

    void onRewardVideoComplete();
};

}  // namespace fizzle
