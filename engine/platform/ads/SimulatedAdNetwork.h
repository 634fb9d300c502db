#pragma once

#include <memory>

#include "engine/platform/ads/AdNetwork.h"
#include "engine/platform/ads/AdNetworkSettings.h"
#include "engine/platform/ads/AdPresenter.h"
#include "engine/platform/ads/MainThreadQueue.h"

namespace fz {

// Our stand-in for an ad network SDK. Loads finish on its own thread after the load delay and
// fill by the fill rate, drawn from a generator seeded by the settings, one draw per load in
// the order of the loads, so a seed always fills the same loads. Offline (Device), every load
// fails. Shown ads go full screen through the presenter; what the simulated viewer does with
// them is the completion setting, and the player may close them early through the presenter's
// close control. Events come on the network's thread. In lockstep (headless runs) the network
// keeps step with the game's frames; see AdNetworkSettings::lockstep. The settings' fault modes
// make it misbehave as real networks do: late, duplicated or stale reports.
class SimulatedAdNetwork : public AdNetwork {
public:
    // mainThread: where the presenter's banner is switched once a load has finished, and, in
    // lockstep, whose drains the network keeps step with.
    SimulatedAdNetwork(AdNetworkSettings settings, MainThreadPoster mainThread);
    // Joins the network's thread; nothing is reported after it returns.
    ~SimulatedAdNetwork() override;

    // Without a presenter, shows fail.
    void setPresenter(std::shared_ptr<AdPresenter> presenter);
    const AdNetworkSettings& settings() const;
    // Blocks until every load and event asked for so far has been reported (waits out the load
    // delay in real time). For tests and tools, never from the listener.
    void waitIdle();

    void setListener(Listener listener) override;
    void initialize(std::function<void()> onComplete) override;
    AdId loadBanner(const std::string& unitId) override;
    void showBanner(AdId banner) override;
    void hideBanner(AdId banner) override;
    AdId loadInterstitial(const std::string& unitId) override;
    bool showInterstitial(AdId interstitial) override;
    AdId loadRewardedVideo(const std::string& unitId) override;
    bool showRewardedVideo(AdId video) override;
    bool isLoaded(AdId ad) const override;
    void destroy(AdId ad) override;

    // The reward a watched video reports.
    static constexpr int kRewardAmount = 1;
    static constexpr const char* kRewardType = "reward";

private:
    struct State;

    AdId load(AdFormat format, const std::string& unitId);
    bool show(AdId ad, AdFormat format);
    void setBannerWanted(AdId banner, bool wanted);

    std::shared_ptr<State> state_;
};

}  // namespace fz
