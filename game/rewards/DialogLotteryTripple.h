#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/Object.h"
#include "game/core/MessageManager.h"
#include "game/ui/ActionButton.h"
#include "game/ui/Dialog.h"

namespace fz {
class ParticleSystem;
class Text;
}  // namespace fz

namespace fizzle {

class ButtonVideo;

// The triple-coins offer (kind lotteryTripple) of a large lottery prize or time-gold pile: it
// pays `coins` on its claim button or the back key, or three times as many once its video
// button's video has been watched to the end. It pays once; nothing before one of these.
class DialogLotteryTripple : public Dialog {
public:
    static constexpr int kVideoFactor = 3;

    // Opens the offer for `coins` over the current dialog. Without a controller or template
    // (logged) the plain amount is paid at once and the result is null.
    static DialogLotteryTripple* open(int coins);

    // Template settings.
    fz::Ref<fz::Text> coinTxt;
    fz::Ref<fz::ParticleSystem> ps;  // drawn just above the dialog's canvas
    fz::Ref<ButtonVideo> videoBtn;

    MessageManager::Event videoFrom = MessageManager::Event::EMPTY;
    int coins = 0;  // set by the opener before the dialog is shown

    using Button = ActionButton<DialogLotteryTripple>;
    // onClaim.
    static std::span<const Button::Entry> buttonHandlers();

    void awake() override;
    void start() override;
    void onDestroy() override;

    void Show() override;
    // The back key takes the plain amount.
    void OnBackPressed() override;

    // The event the video button publishes, and this dialog listens for.
    void setVideoType(MessageManager::Event from);
    void onClaim();
    void onRewardVideoComplete();

    bool hasPaid() const { return paid_; }

private:
    void pay(int amount);

    bool paid_ = false;
};

}  // namespace fizzle
