#pragma once

#include "game/ui/characters/CharactorItemBase.h"

namespace fizzle {

// Characters granted elsewhere, never by a tap here: by a character day of the daily reward
// (CharactorItemDaily) or the lottery's character slot (CharactorItemLottery). Tapping one
// still locked does nothing, not even a sound.
class CharactorItemDaily : public CharactorItemBase {
public:
    bool canClickUnlock() override { return false; }
};

class CharactorItemLottery : public CharactorItemBase {
public:
    bool canClickUnlock() override { return false; }
};

}  // namespace fizzle
