/*
 * Tests a simulated ad network through loads, full-screen shows, banners, destruction and its
 * lockstep mode. EventLog collects what the network reports, on whichever thread it comes, while
 * FakePresenter records what would go on screen and keeps each onClosed callback, which the tests
 * call in the viewer's place. After a request the tests usually call settle, which waits for the
 * network and then runs what it handed to the main thread. make replaces the network and empties
 * the log, but the presenter and its records carry over. The last test uses the engine's queue and
 * clock instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/ads/SimulatedAdNetwork.h"
#include "engine/platform/device/Device.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

// Events as the network reports them, with the thread they came on.
class EventLog {
public:
    // The callback holds a plain pointer to this log, so the log must outlive the network it is
    // given to.
    AdNetwork::Listener listener() {
        return [this](const AdEvent& e) {
            // Events arrive on the network's thread while the test thread may be reading, so both
            // sides take the lock.
            std::lock_guard lock(mutex_);
            events_.push_back(e);
            threads_.push_back(std::this_thread::get_id());
        };
    }
    std::vector<AdEventKind> kinds(AdId ad) const {
        std::lock_guard lock(mutex_);
        std::vector<AdEventKind> found;
        for (auto& e : events_) {
            if (e.ad == ad) found.push_back(e.kind);
        }
        return found;
    }
    // Returns a copy, because a reference would be read after the lock is released.
    std::vector<AdEvent> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        // Both lists are emptied under one lock, so that entry i of one still belongs to entry i
        // of the other.
        events_.clear();
        threads_.clear();
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<AdEvent> events_;
    std::vector<std::thread::id> threads_;
};

class FakePresenter : public AdPresenter {
public:
    // Keeps the whole presentation, since its onClosed is the only way for a test to end the ad.
    // The return value tells the network whether the ad went on screen.
    bool present(AdPresentation presentation) override {
        shown.push_back(std::move(presentation));
        return accept;
    }
    // Appends every change instead of keeping the last state, so a banner that flashes up briefly
    // is noticed too.
    void setBannerVisible(bool visible) override { banner.push_back(visible); }

    bool accept = true;
    std::vector<AdPresentation> shown;
    std::vector<bool> banner;
};

class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    // One test switches the connection off through a static call; this keeps that from leaking
    // into the next test.
    ~SimulatedAdNetworkTest() override { Device::setNetworkReachable(true); }

    // The load delay passed in is always replaced by zero. A reference returned by an earlier call
    // is dead after this one.
    SimulatedAdNetwork& make(AdNetworkSettings settings) {
        settings.loadDelaySeconds = 0.0f;
        // The old network goes before the log is cleared, so it cannot add an event to the log of
        // the new one.
        network_.reset();
        log.clear();
        network_ = std::make_unique<SimulatedAdNetwork>(settings, mainThread_.poster());
        network_->setListener(log.listener());
        network_->setPresenter(presenter);
        return *network_;
    }
    // Lets the network finish and the main thread take what it handed over.
    void settle() {
        // The order matters: draining first would miss what the network posts while it finishes.
        network_->waitIdle();
        mainThread_.drain();
    }

    EventLog log;
    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();

private:
    // Declared before network_, so the queue still exists while the network is torn down.
    MainThreadQueue mainThread_;
    std::unique_ptr<SimulatedAdNetwork> network_;
};

TEST_F(SimulatedAdNetworkTest, ALoadFillsOnTheNetworksOwnThread) {
    SimulatedAdNetwork& network = make({});
    AdId video = network.loadRewardedVideo("unit");
    settle();
    EXPECT_TRUE(network.isLoaded(video));
    EXPECT_EQ(log.kinds(video), (std::vector<AdEventKind>{AdEventKind::Loaded}));
    for (auto id : log.threads()) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(SimulatedAdNetworkTest, NoFillOrNoConnectionFailsTheLoad) {
    struct Case {
        float fillRate;
        bool online;
        const char* message;
    };
    // One cause at a time: the first case is online with a fill rate of 0, the second offline with
    // a rate of 1 that would fill otherwise.
    for (Case c : {Case{0.0f, true, "no fill"}, Case{1.0f, false, "no connection"}}) {
        Device::setNetworkReachable(c.online);
        SimulatedAdNetwork& network = make({.fillRate = c.fillRate});
        AdId ad = network.loadInterstitial("unit");
        settle();
        EXPECT_FALSE(network.isLoaded(ad)) << c.message;
        auto events = log.events();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().kind, AdEventKind::FailedToLoad);
        EXPECT_EQ(events.back().message, c.message);
        // A refused show is told twice, at once by the return value and then by a FailedToShow
        // event.
        EXPECT_FALSE(network.showInterstitial(ad)) << "a failed load cannot be shown";
        settle();
        EXPECT_EQ(log.events().back().kind, AdEventKind::FailedToShow);
        EXPECT_TRUE(presenter->shown.empty());
    }
}

TEST_F(SimulatedAdNetworkTest, TheSameSeedFillsTheSameLoads) {
    // Each call builds a fresh network, so the random sequence starts again from the seed. The
    // answer is one flag per load, in the order of asking.
    auto fills = [&](std::uint32_t seed) {
        SimulatedAdNetwork& network = make({.fillRate = 0.5f, .seed = seed});
        std::vector<AdId> ads;
        for (int i = 0; i < 24; ++i) ads.push_back(network.loadInterstitial("unit"));
        settle();
        std::vector<bool> result;
        for (AdId ad : ads) result.push_back(network.isLoaded(ad));
        return result;
    };
    std::vector<bool> first = fills(7);
    EXPECT_EQ(fills(7), first);
    // The seeds are fixed, so this does not depend on luck from run to run.
    EXPECT_NE(fills(8), first);
    // With all 24 loads filled or none, equal results would prove nothing, so both outcomes must
    // occur.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(SimulatedAdNetworkTest, OnlyAVideoWatchedToItsEndEarnsTheReward) {
    SimulatedAdNetwork& network = make({.videoSeconds = 4.0f});
    for (float watched : {4.0f, 3.9f, 0.0f}) {
        AdId video = network.loadRewardedVideo("unit");
        settle();
        ASSERT_TRUE(network.showRewardedVideo(video));
        ASSERT_FALSE(presenter->shown.empty());
        // The presenter keeps the videos of earlier rounds, so the current one is the last. The
        // reference stays valid because nothing else is presented within the round.
        AdPresentation& shown = presenter->shown.back();
        EXPECT_EQ(shown.format, AdFormat::RewardedVideo);
        EXPECT_EQ(shown.seconds, 4.0f);
        EXPECT_FALSE(network.isLoaded(video)) << "on screen, no longer ready";
        // The test decides how long the viewer watched: 4.0 of 4 seconds earns the reward, 3.9
        // does not.
        shown.onClosed(watched);
        settle();
        std::vector<AdEventKind> expected{AdEventKind::Loaded, AdEventKind::Opened};
        // The reward comes between Opened and Closed. Comparing floats exactly is fine here, as
        // watched comes from the same literal.
        if (watched == 4.0f) expected.push_back(AdEventKind::RewardEarned);
        expected.push_back(AdEventKind::Closed);
        shown.onClosed(watched);  // a second close is not a second reward
        settle();
        EXPECT_EQ(log.kinds(video), expected) << "watched " << watched;
        EXPECT_FALSE(network.showRewardedVideo(video)) << "a shown video is used up";
    }
}

TEST_F(SimulatedAdNetworkTest, TheCompletionSettingDecidesWhatTheViewerDoes) {
    struct Case {
        AdCompletion completion;
        bool shows;
        std::optional<float> autoClose;
    };
    // For an interstitial of 6 seconds, watching to the end closes after 6 and closing early after
    // 3. A failed show never reaches the presenter and so has no closing time.
    for (Case c :
         {Case{AdCompletion::WatchToEnd, true, 6.0f}, Case{AdCompletion::CloseEarly, true, 3.0f},
          Case{AdCompletion::FailToShow, false, std::nullopt}}) {
        // The presenter outlives each network, so what it recorded in the last round must go
        // before the count below.
        presenter->shown.clear();
        SimulatedAdNetwork& network =
            make({.interstitialSeconds = 6.0f, .completion = c.completion});
        AdId ad = network.loadInterstitial("unit");
        settle();
        EXPECT_EQ(network.showInterstitial(ad), c.shows) << adCompletionName(c.completion);
        settle();
        EXPECT_FALSE(network.isLoaded(ad));
        ASSERT_EQ(presenter->shown.size(), c.shows ? 1u : 0u);
        if (c.shows) {
            EXPECT_EQ(presenter->shown[0].autoCloseAfter, c.autoClose);
            // autoCloseAfter is only handed to the presenter, and this one does not act on it, so
            // the ad stays open and Opened is the last event.
            EXPECT_EQ(log.kinds(ad).back(), AdEventKind::Opened);
        } else {
            EXPECT_EQ(log.kinds(ad).back(), AdEventKind::FailedToShow);
        }
    }
}

TEST_F(SimulatedAdNetworkTest, OneFullScreenAdAtATime) {
    SimulatedAdNetwork& network = make({});
    AdId first = network.loadInterstitial("unit");
    AdId second = network.loadRewardedVideo("unit");
    settle();
    ASSERT_TRUE(network.showInterstitial(first));
    EXPECT_FALSE(network.showRewardedVideo(second));
    EXPECT_TRUE(network.isLoaded(second)) << "refused while another is on screen, still ready";
    presenter->shown[0].onClosed(1.0f);
    // Works without a settle in between, so the screen has to be free as soon as onClosed returns.
    EXPECT_TRUE(network.showRewardedVideo(second));
}

TEST_F(SimulatedAdNetworkTest, ADestroyedAdReportsNothingMoreUnlessItIsOnScreen) {
    // In lockstep the loads wait for the next drain, so the destroy surely comes first.
    SimulatedAdNetwork& network = make({.lockstep = true});
    AdId loading = network.loadInterstitial("unit");
    network.destroy(loading);
    AdId shown = network.loadRewardedVideo("unit");
    settle();
    ASSERT_TRUE(network.showRewardedVideo(shown));
    // Destroyed while on screen, the ad must live on until the viewer closes it, because the close
    // and the reward are still to come.
    network.destroy(shown);
    presenter->shown[0].onClosed(presenter->shown[0].seconds);
    settle();
    EXPECT_TRUE(log.kinds(loading).empty());
    EXPECT_EQ(log.kinds(shown),
              (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Opened,
                                        AdEventKind::RewardEarned, AdEventKind::Closed}))
        << "the viewer watched it: the reward still counts";
    // By now the ad is finished, so a further close and a further destroy must both go unnoticed
    // and the count stays at four.
    presenter->shown[0].onClosed(1.0f);
    network.destroy(shown);
    settle();
    EXPECT_EQ(log.kinds(shown).size(), 4u) << "gone once closed";
}

TEST_F(SimulatedAdNetworkTest, TheBannerShowsOnceLoadedUntilHiddenOrDestroyed) {
    SimulatedAdNetwork& network = make({});
    AdId banner = network.loadBanner("unit");
    settle();
    // Nobody called showBanner: a loaded banner appears by itself.
    EXPECT_EQ(presenter->banner, (std::vector<bool>{true}));
    network.hideBanner(banner);
    settle();
    network.showBanner(banner);
    settle();
    network.destroy(banner);
    settle();
    // In order: loaded, hidden, shown again, destroyed. Destroying a visible banner has to take it
    // off the screen.
    EXPECT_EQ(presenter->banner, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SimulatedAdNetworkTest, ABannerHiddenBeforeItLoadsStaysOffScreen) {
    SimulatedAdNetwork& network = make({});
    AdId banner = network.loadBanner("unit");
    // The load may already have finished on the network's thread, but nothing has been drained
    // yet. The hide must still win, without even a short appearance.
    network.hideBanner(banner);
    settle();
    EXPECT_TRUE(network.isLoaded(banner));
    EXPECT_TRUE(presenter->banner.empty());
}

TEST_F(SimulatedAdNetworkTest, InitializeCompletesOnTheNetworksThread) {
    SimulatedAdNetwork& network = make({});
    std::thread::id completedOn;
    network.initialize([&] { completedOn = std::this_thread::get_id(); });
    settle();
    // A default id stands for no thread, so this proves that the callback ran at all and the next
    // line that it ran elsewhere.
    EXPECT_NE(completedOn, std::thread::id());
    EXPECT_NE(completedOn, std::this_thread::get_id());
}

class LockstepAdNetworkTest : public test::EngineTest {};

TEST_F(LockstepAdNetworkTest, LoadsFinishByTheGameClockAndReportInThatFrame) {
    MainThreadQueue& queue = engine().system<MainThreadQueue>();
    MainThreadPoster poster = queue.poster();
    AdNetworkSettings settings;
    settings.loadDelaySeconds = 0.1f;
    settings.lockstep = true;
    SimulatedAdNetwork network(settings, poster);
    std::vector<long> reportedInFrame;
    network.setListener([poster, &reportedInFrame](const AdEvent& e) {
        // Only the load is of interest; the frame is read in the posted task, so it tells when the
        // main thread got the news.
        if (e.kind != AdEventKind::Loaded) return;
        poster.post([&reportedInFrame] { reportedInFrame.push_back(Time::frameCount()); });
    });

    AdId ad = network.loadInterstitial("unit");
    long readyFrame = 0;
    double before = 0.0;
    // The limit of 60 frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    while (!network.isLoaded(ad) && Time::frameCount() < 60) {
        // Taken before each frame, so after the loop it holds the time at which the ad was still
        // not ready. With frames of 0.04 seconds it would be 0.08 and the ad ready at 0.12, which
        // pins the load to the first frame past its delay.
        before = Time::unscaledTime();
        frames(1);
        readyFrame = Time::frameCount();
    }
    ASSERT_TRUE(network.isLoaded(ad));
    EXPECT_LT(before, 0.1) << "not before its time";
    EXPECT_GE(Time::unscaledTime(), 0.1);
    EXPECT_EQ(reportedInFrame, (std::vector<long>{readyFrame})) << "handed over in that frame";
}

}  // namespace
}  // namespace fz
