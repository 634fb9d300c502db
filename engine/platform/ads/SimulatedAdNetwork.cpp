/*
 * Simulates an ad network: loads fill or fail by a seeded draw, and full-screen ads and banners
 * are shown through an AdPresenter. Callers change ad records under one mutex, while events go to
 * the listener on a worker thread. Presenter calls stay on the main thread, with banner updates
 * posted there. Normally the worker's delays time the loads; in lockstep a barrier in the
 * main-thread queue finishes due loads each frame and waits for the worker. State is shared, and
 * callbacks that may outlive the network hold it weakly.
 */
#include "engine/platform/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/ads/WorkerThread.h"
#include "engine/platform/device/Device.h"

namespace fz {

namespace {

// A load goes from Loading to Loaded or Failed. A full-screen ad goes on to Showing and then Used,
// or straight to Used when showing it fails for good; a banner stays Loaded while it is shown or
// hidden.
enum class Phase { Loading, Loaded, Failed, Showing, Used };

struct SimulatedAd {
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    Phase phase = Phase::Loading;
    bool bannerWanted = true;  // banners show once loaded unless hidden
    bool destroyed = false;    // while on screen: it goes once the viewer has closed it
    // Lockstep: the outcome, drawn at the load, and when the game's clock reaches it.
    double readyAt = 0.0;
    bool fills = false;
    std::string failure;
};

// The reward is left empty here; presentationClosed fills it in for RewardEarned.
AdEvent makeEvent(AdId ad, AdFormat format, AdEventKind kind, std::string message = {}) {
    AdEvent event;
    event.ad = ad;
    event.format = format;
    event.kind = kind;
    event.message = std::move(message);
    return event;
}

// A watched length this close to the end counts as the end.
constexpr float kEndTolerance = 1e-3f;

// Non-finite values are replaced before clamping because NaN passes through std::clamp and
// std::max unchanged. A fill rate of 1.7 becomes 1, a delay of -2 becomes 0, and a NaN fill rate
// becomes 1.
AdNetworkSettings sanitized(AdNetworkSettings s) {
    auto finiteOr = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
    s.fillRate = std::clamp(finiteOr(s.fillRate, 1.0f), 0.0f, 1.0f);
    s.loadDelaySeconds = std::max(finiteOr(s.loadDelaySeconds, 0.0f), 0.0f);
    s.videoSeconds = std::max(finiteOr(s.videoSeconds, 0.0f), 0.0f);
    s.interstitialSeconds = std::max(finiteOr(s.interstitialSeconds, 0.0f), 0.0f);
    return s;
}

}  // namespace

// Everything the worker and the main thread share. Worker tasks may capture a plain this because
// the worker is joined before the other members are destroyed; callbacks kept by the queue or the
// presenter use self instead.
struct SimulatedAdNetwork::State {
    explicit State(AdNetworkSettings s, MainThreadPoster poster)
        : settings(s), mainThread(std::move(poster)), random(s.seed) {}

    const AdNetworkSettings settings;
    const MainThreadPoster mainThread;
    int lockstepBarrier = 0;

    mutable std::mutex mutex;
    std::map<AdId, SimulatedAd> ads;
    AdId lastId = 0;
    // The one full-screen ad on screen, or 0 for none; real ids start at 1.
    AdId showing = 0;
    std::mt19937 random;
    Listener listener;
    std::shared_ptr<AdPresenter> presenter;
    bool bannerOnScreen = false;  // main thread only: what the presenter was last told
    std::weak_ptr<State> self;
    long lockstepFrame = 0;                      // lockstep drains so far
    std::vector<std::pair<long, AdEvent>> held;  // slow: reports and the drain they are due
    AdId lastInterstitial = 0;                   // late-load-failure: the one a load replaces

    WorkerThread worker;  // last: joined before the members above go

    // 0 <= draw < 1, the same on every platform for a seed.
    double draw() { return static_cast<double>(random()) / 4294967296.0; }

    // Network thread: a slow network holds the event back, a duplicating one makes it twice.
    void deliver(const AdEvent& event) {
        if (settings.reportDelayFrames > 0) {
            if (settings.lockstep) {
                std::lock_guard lock(mutex);
                // Counted in drains: a report made at drain 10 with a delay of 30 is due at drain
                // 40. advanceLockstep releases it.
                held.emplace_back(lockstepFrame + settings.reportDelayFrames, event);
                return;
            }
            // Without lockstep, frames are turned into time at 60 per second, so 30 frames are
            // held for half a second.
            worker.post([this, event] { deliverNow(event); }, settings.reportDelayFrames / 60.0);
            return;
        }
        deliverNow(event);
    }
    void deliverNow(const AdEvent& event) {
        Listener call;
        {
            std::lock_guard lock(mutex);
            // The listener is copied and then called without the lock, so it may call back into
            // the network, for example isLoaded, without deadlocking. With no listener set, the
            // event is dropped.
            call = listener;
        }
        if (!call) return;
        call(event);
        if (settings.duplicateReports) call(event);
    }
    // Any thread: the event goes out on the network's thread, after those before it.
    void report(AdEvent event) {
        worker.post([this, event = std::move(event)] { deliver(event); });
    }
    void finishLoad(AdId id, bool fills, std::string failure) {
        AdFormat format;
        {
            std::lock_guard lock(mutex);
            auto it = ads.find(id);
            // The ad may have been destroyed while its load was pending; the load then ends
            // without a report.
            if (it == ads.end() || it->second.phase != Phase::Loading) return;  // destroyed
            it->second.phase = fills ? Phase::Loaded : Phase::Failed;
            format = it->second.format;
        }
        // Queued before Loaded is delivered, so a listener that hands its event to the same
        // main-thread queue finds the banner update ahead of it.
        if (format == AdFormat::Banner) refreshBannerLater();
        deliver(fills ? makeEvent(id, format, AdEventKind::Loaded)
                      : makeEvent(id, format, AdEventKind::FailedToLoad, std::move(failure)));
    }
    void presentationClosed(AdId id, float watchedSeconds) {
        AdEvent closed;
        bool rewarded = false;
        {
            std::lock_guard lock(mutex);
            // Frees the screen before anything is reported, so another ad can be shown as soon as
            // the listener hears of the close.
            if (showing == id) showing = 0;
            auto it = ads.find(id);
            if (it == ads.end() || it->second.phase != Phase::Showing) return;  // once only
            // Built while the record still exists, since the erase below may remove it.
            closed = makeEvent(id, it->second.format, AdEventKind::Closed);
            // With a 5 second video, 4.9995 watched seconds plus the tolerance reach 5.0005 and
            // earn the reward; 2.5 seconds do not.
            rewarded = closed.format == AdFormat::RewardedVideo &&
                       watchedSeconds + kEndTolerance >= settings.videoSeconds;
            it->second.phase = Phase::Used;
            // destroy() left the ad in place because it was on screen; its removal is completed
            // here.
            if (it->second.destroyed) ads.erase(it);
        }
        // Reported ahead of the close, as AdEventKind promises: a game may settle the outcome once
        // it sees Closed.
        if (rewarded) {
            AdEvent reward = makeEvent(id, AdFormat::RewardedVideo, AdEventKind::RewardEarned);
            reward.reward = {kRewardType, kRewardAmount};
            report(std::move(reward));
        }
        report(closed);
    }

    // Lockstep, main thread, at the start of every frame: the loads that are due finish, and
    // every report made so far is handed over before the frame's work runs.
    void advanceLockstep() {
        double now = Time::unscaledTime();
        {
            std::lock_guard lock(mutex);
            ++lockstepFrame;
            // A stable partition keeps due reports in the order they were made, and the others in
            // theirs.
            auto due = std::stable_partition(held.begin(), held.end(), [&](const auto& entry) {
                return entry.first <= lockstepFrame;
            });
            for (auto it = held.begin(); it != due; ++it) {
                // Goes to deliverNow, not deliver, which would hold the report back a second time.
                worker.post([this, event = std::move(it->second)] { deliverNow(event); });
            }
            held.erase(held.begin(), due);
            for (auto& [id, ad] : ads) {
                // A load asked for at 10.0 s with a 1 s delay finishes in the first drain at or
                // after 11.0 s. The wait below lets finishLoad change the phase before the next
                // drain, so no load is posted twice.
                if (ad.phase != Phase::Loading || ad.readyAt > now) continue;
                worker.post([this, id = id, fills = ad.fills, failure = ad.failure] {
                    finishLoad(id, fills, failure);
                });
            }
        }
        // Must come after the lock is released, because the tasks waited for take the same mutex.
        // Since this runs as a barrier, whatever the listener posts to the queue meanwhile still
        // runs in the current drain.
        worker.waitIdle();
    }

    // Any thread: the presenter is told on the main thread.
    void refreshBannerLater();
    // Main thread.
    void applyBanner() {
        bool wanted = false;
        std::shared_ptr<AdPresenter> shownBy;
        {
            std::lock_guard lock(mutex);
            for (auto& [id, ad] : ads) {
                // All banners share one strip: it is visible while at least one of them is loaded
                // and wanted.
                if (ad.format == AdFormat::Banner && ad.phase == Phase::Loaded && ad.bannerWanted) {
                    wanted = true;
                }
            }
            shownBy = presenter;
        }
        // The presenter is told only of changes. Without one, bannerOnScreen stays as it is and
        // setPresenter starts the update again.
        if (!shownBy || wanted == bannerOnScreen) return;
        bannerOnScreen = wanted;
        // Called outside the lock so the presenter may use the network from here.
        shownBy->setBannerVisible(wanted);
    }
};

void SimulatedAdNetwork::State::refreshBannerLater() {
    // The task may still be queued when the network is gone; the weak pointer then makes it do
    // nothing.
    mainThread.post([weak = self] {
        if (auto state = weak.lock()) state->applyBanner();
    });
}

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings, MainThreadPoster mainThread)
    : state_(std::make_shared<State>(sanitized(settings), std::move(mainThread))) {
    // Cannot be done in State's constructor, as the shared_ptr does not exist yet. It must precede
    // addBarrier, whose callback copies self.
    state_->self = state_;
    if (state_->settings.lockstep) {
        state_->lockstepBarrier = state_->mainThread.addBarrier([weak = state_->self] {
            if (auto state = weak.lock()) state->advanceLockstep();
        });
    }
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // Outside lockstep the id is 0, which matches no barrier. If a drain is already running its
    // own copy of the barrier, the weak pointer stops it from reaching a destroyed State.
    state_->mainThread.removeBarrier(state_->lockstepBarrier);
}

void SimulatedAdNetwork::setPresenter(std::shared_ptr<AdPresenter> presenter) {
    {
        std::lock_guard lock(state_->mutex);
        state_->presenter = std::move(presenter);
        // A new presenter is taken to show no banner, so the refresh below tells it about one that
        // is already loaded and wanted.
        state_->bannerOnScreen = false;
    }
    state_->refreshBannerLater();
}

const AdNetworkSettings& SimulatedAdNetwork::settings() const {
    return state_->settings;
}

void SimulatedAdNetwork::waitIdle() {
    state_->worker.waitIdle();
}

void SimulatedAdNetwork::setListener(Listener listener) {
    std::lock_guard lock(state_->mutex);
    state_->listener = std::move(listener);
}

void SimulatedAdNetwork::initialize(std::function<void()> onComplete) {
    if (!onComplete) return;
    const AdNetworkSettings& s = state_->settings;
    // Posted directly rather than through deliver, so report delays and duplication do not affect
    // it. In lockstep it has no delay, and the next drain's wait covers it.
    state_->worker.post(std::move(onComplete), s.lockstep ? 0.0 : s.loadDelaySeconds);
}

AdId SimulatedAdNetwork::load(AdFormat format, const std::string& unitId) {
    State& s = *state_;
    // Reachability is settled when the load is asked for; a connection lost or regained during the
    // delay changes nothing.
    bool reachable = Device::isNetworkReachable();
    AdId id;
    bool fills;
    std::string failure = reachable ? "no fill" : "no connection";
    AdId replaced = 0;
    {
        std::lock_guard lock(s.mutex);
        id = ++s.lastId;
        SimulatedAd& ad = s.ads[id];
        ad.format = format;
        ad.unitId = unitId;
        // Drawn even offline, so a seed fills the same loads whatever happened before.
        fills = s.draw() < s.settings.fillRate && reachable;
        // Remembers the newest interstitial and yields the one before it; the first yields 0 and
        // so replaces nothing.
        if (format == AdFormat::Interstitial) replaced = std::exchange(s.lastInterstitial, id);
        if (s.settings.lockstep) {
            ad.readyAt = Time::unscaledTime() + s.settings.loadDelaySeconds;
            ad.fills = fills;
            ad.failure = failure;
        }
    }
    if (!s.settings.lockstep) {
        // Capturing s by reference is sound because the worker belongs to that State and is joined
        // before the rest of it goes.
        s.worker.post([&s, id, fills, failure] { s.finishLoad(id, fills, failure); },
                      s.settings.loadDelaySeconds);
    }
    if (replaced != 0 && s.settings.lateLoadFailure) {
        // Whatever became of it, it reports a failure after its replacement was asked for.
        s.report(makeEvent(replaced, AdFormat::Interstitial, AdEventKind::FailedToLoad,
                           "simulated late failure"));
    }
    return id;
}

AdId SimulatedAdNetwork::loadBanner(const std::string& unitId) {
    return load(AdFormat::Banner, unitId);
}

AdId SimulatedAdNetwork::loadInterstitial(const std::string& unitId) {
    return load(AdFormat::Interstitial, unitId);
}

AdId SimulatedAdNetwork::loadRewardedVideo(const std::string& unitId) {
    return load(AdFormat::RewardedVideo, unitId);
}

void SimulatedAdNetwork::setBannerWanted(AdId banner, bool wanted) {
    {
        std::lock_guard lock(state_->mutex);
        auto it = state_->ads.find(banner);
        if (it == state_->ads.end() || it->second.format != AdFormat::Banner) return;
        // Also works while the banner is loading: the wish is kept and applyBanner honours it once
        // the load has filled.
        it->second.bannerWanted = wanted;
    }
    state_->refreshBannerLater();
}

void SimulatedAdNetwork::showBanner(AdId banner) {
    setBannerWanted(banner, true);
}

void SimulatedAdNetwork::hideBanner(AdId banner) {
    setBannerWanted(banner, false);
}

bool SimulatedAdNetwork::showInterstitial(AdId interstitial) {
    return show(interstitial, AdFormat::Interstitial);
}

bool SimulatedAdNetwork::showRewardedVideo(AdId video) {
    return show(video, AdFormat::RewardedVideo);
}

// Checks and claims the screen in one locked step, then presents without the lock. Every refusal
// gives both a false result and a FailedToShow event.
bool SimulatedAdNetwork::show(AdId id, AdFormat format) {
    State& s = *state_;
    std::shared_ptr<AdPresenter> presenter;
    std::string failure;
    {
        std::lock_guard lock(s.mutex);
        auto it = s.ads.find(id);
        if (it == s.ads.end() || it->second.format != format) {
            failure = "no such ad";
        } else if (it->second.phase != Phase::Loaded) {
            // This refusal and the next leave the phase alone, so a loaded ad refused because
            // another is on screen can be shown later. The two after them use the ad up.
            failure = "not loaded";
        } else if (s.showing != 0) {
            failure = "another ad is on screen";
        } else if (s.settings.completion == AdCompletion::FailToShow) {
            it->second.phase = Phase::Used;
            failure = "simulated failure to show";
        } else if (!s.presenter) {
            it->second.phase = Phase::Used;
            failure = "nowhere to show it";
        } else {
            it->second.phase = Phase::Showing;
            // Claimed before present() is called, so a second show attempted meanwhile is refused.
            s.showing = id;
            presenter = s.presenter;
        }
    }
    if (!failure.empty()) {
        s.report(makeEvent(id, format, AdEventKind::FailedToShow, failure));
        return false;
    }

    float seconds = format == AdFormat::RewardedVideo ? s.settings.videoSeconds
                                                      : s.settings.interstitialSeconds;
    AdPresentation presentation;
    presentation.format = format;
    presentation.seconds = seconds;
    if (s.settings.completion == AdCompletion::WatchToEnd) presentation.autoCloseAfter = seconds;
    if (s.settings.completion == AdCompletion::CloseEarly) {
        // Half the length: a 5 second video closes at 2.5 seconds, short of what the reward needs.
        presentation.autoCloseAfter = seconds * 0.5f;
    }
    // The presenter may keep this callback longer than the network lives; the close is then
    // ignored.
    presentation.onClosed = [weak = s.self, id](float watched) {
        if (auto state = weak.lock()) state->presentationClosed(id, watched);
    };
    // Queued before present(), which might close the ad at once; Closed must not overtake Opened.
    s.report(makeEvent(id, format, AdEventKind::Opened));
    // Called without the lock because onClosed leads to presentationClosed, which takes the same
    // mutex.
    if (presenter->present(std::move(presentation))) return true;

    {
        std::lock_guard lock(s.mutex);
        if (s.showing == id) s.showing = 0;
        // A refused presentation still uses the ad up, so the game has to load another.
        if (auto it = s.ads.find(id); it != s.ads.end()) it->second.phase = Phase::Used;
    }
    s.report(makeEvent(id, format, AdEventKind::FailedToShow, "the presenter could not show it"));
    return false;
}

bool SimulatedAdNetwork::isLoaded(AdId ad) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->ads.find(ad);
    // False for unknown ids as well as for ads still loading, failed, on screen or used.
    return it != state_->ads.end() && it->second.phase == Phase::Loaded;
}

void SimulatedAdNetwork::destroy(AdId ad) {
    bool banner = false;
    {
        std::lock_guard lock(state_->mutex);
        auto it = state_->ads.find(ad);
        if (it == state_->ads.end()) return;
        if (it->second.phase == Phase::Showing) {
            // The viewer is watching it: its close (and reward) still count.
            it->second.destroyed = true;
            return;
        }
        banner = it->second.format == AdFormat::Banner;
        // Erasing a loading ad is enough to cancel it: finishLoad later finds no record and stops.
        state_->ads.erase(it);
    }
    // Needed only for banners, and only after the erase, so that applyBanner no longer counts this
    // one and can hide the strip.
    if (banner) state_->refreshBannerLater();
}

}  // namespace fz
