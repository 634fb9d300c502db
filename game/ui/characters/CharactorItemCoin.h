#pragma once

#include "engine/core/Object.h"
#include "game/ui/characters/CharactorItemBase.h"

namespace fz {
class Text;
}

namespace fizzle {

// A character bought for coins (also the promoted one): its price, and a tap that buys it
// when the coins suffice or opens the shop when they do not.
class CharactorItemCoin : public CharactorItemBase {
public:
    fz::Ref<fz::Text> priceTxt;  // template setting

    void start() override;
    bool canClickUnlock() override { return true; }
    // Spends exactly the price and owns the character; too few coins: the shop opens
    // (from "NoCoins") and nothing changes.
    bool unlock() override;
};

}  // namespace fizzle
