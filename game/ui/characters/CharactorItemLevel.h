#pragma once

#include "engine/core/Object.h"
#include "game/ui/characters/CharactorItemBase.h"

namespace fz {
class Image;
class Text;
}  // namespace fz

namespace fizzle {

// A character earned by passing levels (ManUnlockTipManager grants it): shows passed/needed
// and a bar, capped at the need. A tap never unlocks it.
class CharactorItemLevel : public CharactorItemBase {
public:
    fz::Ref<fz::Text> progressTxt;   // template setting
    fz::Ref<fz::Image> progressImg;  // template setting; fill 0..1

    void start() override;
    bool canClickUnlock() override { return false; }
};

}  // namespace fizzle
