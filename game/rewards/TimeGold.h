#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "game/ui/ActionButton.h"

namespace fz {
class Image;
class Text;
}  // namespace fz

namespace fizzle {

// The idle coin pile (time gold) on the level-complete dialog: coins accrue in 10-second
// circles since the last claim, up to a full pile after 86400 / timeGold_count seconds, a
// day's timeGold_total spread over timeGold_count fills. Its only state is the stored begin
// time, so it fills while the game is closed; every frame recomputes the view from the clock.
// A claim of less than half a full pile pays at once; a larger one opens the triple offer.
class TimeGold : public fz::Behaviour {
public:
    static constexpr int oneCircleTime = 10;  // seconds of one accrual step
    static constexpr int kSecondsPerDay = 86400;
    // Fills per day the widget takes: one fill lasts at least one circle.
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = kSecondsPerDay / oneCircleTime;

    // The budget the widget runs on: timeGold_total and timeGold_count of the configuration,
    // or their defaults (logged) where a value is out of range: a count outside 1..8640, a
    // negative total.
    struct Budget {
        int total = 0;
        int count = 1;
    };
    static Budget budget();

    // Template settings.
    fz::Ref<fz::Text> time;         // time left until full, or the localized "full"
    fz::Ref<fz::Text> value;        // the coins accrued
    fz::Ref<fz::Text> claim;        // the claim label; shown while there is something to claim
    fz::Ref<fz::Image> progress;    // the current circle, as a fill amount
    fz::Ref<fz::GameObject> shine;  // the glow of a full pile
    fz::TemplateRef particalOne;    // made each time the count rises
    fz::TemplateRef particalFull;   // made once when the pile is full, until the claim
    fz::Ref<fz::GameObject> particalAnchor;  // where the effects appear

    int maxTime = 0;                       // seconds to fill the pile; set on start
    float oneCircleAddCoin = 0;            // coins per circle; set on start
    double timeUsed = 0;                   // seconds accrued, 0..maxTime
    double timeStart = 0;                  // the stored begin time, seconds
    int coinAdd = 0;                       // coins accrued, rounded up
    fz::Ref<fz::GameObject> fullParitcal;  // the full effect made, if any
    int canvasLayer = 0;                   // sorting order of the nearest enclosing canvas

    using Button = ActionButton<TimeGold>;
    // onClaim.
    static std::span<const Button::Entry> buttonHandlers();

    void start() override;
    void update() override;
    void onDisable() override;

    // Recomputes the pile from the clock and shows it.
    void setValue();
    void setTimeLeftValue();
    void setCoinValue();
    int getCanvasLayers() const;
    // The claim button.
    void onClaim();

    // 1234 reads "1.2k"; below 1000 the plain number.
    static std::string coinText(int coins);
    // Seconds as "HH:MM:SS" (7200 reads "02:00:00").
    static std::string timeLeftText(int seconds);

private:
    bool isFull() const { return timeUsed >= maxTime; }
    int wholeCircleCoins() const { return static_cast<int>(oneCircleAddCoin); }
    void dropFullEffect();

    bool started_ = false;
    Budget budget_;
};

}  // namespace fizzle
