#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/Coroutine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/characters/ManConfig.h"

namespace fz {
class Image;
class Text;
}  // namespace fz

namespace fizzle {

// A promotion panel: the promoted character's thumbnail and price, and the promotion's time
// left as HH:MM:SS, counted down once a real-time second (the game stands still under
// dialogs). Its video button publishes MAN_PROMOTE_COIN_UNLOCK once a video is watched; the
// panel then grants the character.
class CharactorItemPromoteTop : public fz::Behaviour {
public:
    // Template settings.
    fz::Ref<fz::Image> shortCut;  // optional
    fz::Ref<fz::Text> price;      // optional
    fz::Ref<fz::Text> timeLeft;

    std::shared_ptr<const ManConfig> man;  // the promoted entry, read on start
    int32_t timeLeftValue = 0;             // seconds

    // "71:59:59", "09:05:07": hours take two digits or more.
    static std::string formatTimeLeft(int32_t seconds);

    void start() override;
    void onDestroy() override;

    void setTimeLeftValue();
    // MAN_PROMOTE_COIN_UNLOCK: grants the promoted character unless it is owned already
    // (bought for coins publishes the same event after the purchase).
    void onRewardVideoComplete();
    // The promotion's video reward: the promoted hero becomes owned and its unlock dialog
    // shows, and every gallery item refreshes its look (the selection stays). False, with
    // nothing done, when the hero is owned already (bought just now, or granted by another
    // panel of the same event).
    static bool grantPromotedMan();

private:
    fz::Routine countDown();
    bool subscribed_ = false;
};

}  // namespace fizzle
