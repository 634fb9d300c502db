/*
 * Sets up a simulated ad network from a text of fault names and checks which reports reach the
 * main thread, how often and in which frame. make turns the text into settings, builds the network
 * in lockstep without a load delay and gives it a listener that posts each event to the engine's
 * main thread queue, where it is recorded. The tests then step the engine with frames and read
 * what was recorded. The last test needs no engine and looks only at how names become settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/ads/SimulatedAdNetwork.h"
#include "engine/platform/device/Device.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

// A misbehaving stand-in network in lockstep: what reaches the main thread, and in which frame.
class AdFaultModesTest : public test::EngineTest {
protected:
    // The frame is the one in which the posted task ran on the main thread, not the one in which
    // the network raised the event.
    struct Report {
        AdId ad;
        AdEventKind kind;
        long frame;
    };

    // Reachability is set through a static call, so a value left by an earlier test could
    // otherwise make the loads here fail.
    AdFaultModesTest() { Device::setNetworkReachable(true); }

    SimulatedAdNetwork& make(const std::string& faults) {
        AdNetworkSettings settings;
        settings.loadDelaySeconds = 0.0f;
        settings.lockstep = true;
        // An empty string means that every name was accepted. EXPECT is used because ASSERT works
        // only in functions that return void.
        EXPECT_EQ(applyAdFaults(settings, faults), "");
        MainThreadPoster poster = engine().system<MainThreadQueue>().poster();
        network_ = std::make_unique<SimulatedAdNetwork>(settings, poster);
        // The event is copied into the task, since the reference need not outlive the callback and
        // the task runs later.
        network_->setListener([this, poster](const AdEvent& e) {
            poster.post([this, e] { reports.push_back({e.ad, e.kind, Time::frameCount()}); });
        });
        return *network_;
    }
    std::vector<AdEventKind> kinds(AdId ad) const {
        std::vector<AdEventKind> found;
        for (const Report& r : reports) {
            if (r.ad == ad) found.push_back(r.kind);
        }
        return found;
    }

    // Declared before network_, so it is destroyed after the network whose listener fills it.
    std::vector<Report> reports;

private:
    std::unique_ptr<SimulatedAdNetwork> network_;
};

TEST_F(AdFaultModesTest, ASlowNetworkHandsEachReportOverTheSetFramesLate) {
    SimulatedAdNetwork& network = make("slow");
    long asked = Time::frameCount();
    AdId ad = network.loadInterstitial("unit");
    frames(kSlowReportFrames - 1);
    EXPECT_TRUE(network.isLoaded(ad)) << "loaded at once";
    EXPECT_TRUE(reports.empty()) << "but not told yet";
    frames(3);
    ASSERT_EQ(kinds(ad), std::vector<AdEventKind>{AdEventKind::Loaded});
    // With a delay of 5, say, 4 frames pass in silence, 3 more make 7, and the report must carry
    // frame asked + 6. The extra 1 is part of the expected timing, so an early report fails as
    // well as a late one.
    EXPECT_EQ(reports[0].frame, asked + 1 + kSlowReportFrames);
}

TEST_F(AdFaultModesTest, ADuplicatingNetworkReportsEverythingTwiceInOrder) {
    SimulatedAdNetwork& network = make("duplicate");
    AdId first = network.loadInterstitial("unit");
    AdId second = network.loadRewardedVideo("unit");
    frames(2);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(kinds(first), (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Loaded}));
    EXPECT_EQ(kinds(second), (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Loaded}));
    // The repeat follows its original directly: first, first, second, second, not the two ads in
    // turn.
    EXPECT_EQ(reports[0].ad, first);
    EXPECT_EQ(reports[1].ad, first);
}

TEST_F(AdFaultModesTest, AReplacedInterstitialReportsALateLoadFailure) {
    SimulatedAdNetwork& network = make("late-load-failure");
    AdId first = network.loadInterstitial("unit");
    frames(2);
    EXPECT_EQ(kinds(first), std::vector<AdEventKind>{AdEventKind::Loaded});
    // The first ad has loaded and been destroyed, yet it is the one that must report the failure
    // once another interstitial is asked for.
    network.destroy(first);
    AdId second = network.loadInterstitial("unit");
    network.loadRewardedVideo("unit");  // videos replace nothing
    frames(2);
    EXPECT_EQ(kinds(first),
              (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::FailedToLoad}));
    EXPECT_EQ(kinds(second), std::vector<AdEventKind>{AdEventKind::Loaded});
    EXPECT_TRUE(network.isLoaded(second));
    // Two reports for the first ad, one for the second and one for the video, so the video caused
    // no failure of its own.
    EXPECT_EQ(reports.size(), 4u);
}

TEST(AdFaultNames, EachModeSetsItsFaultAndUnknownOnesChangeNothing) {
    struct Case {
        const char* modes;
        bool refused;
    };
    // The refused texts are an empty name after a comma, an unknown name and a known name in the
    // wrong case.
    for (Case c : {Case{"never-loads", false}, Case{"slow,duplicate", false}, Case{"none", false},
                   Case{"slow,", true}, Case{"fast", true}, Case{"duplicate,Slow", true}}) {
        AdNetworkSettings settings;
        std::string why = applyAdFaults(settings, c.modes);
        EXPECT_EQ(!why.empty(), c.refused) << c.modes;
        if (c.refused) {
            // In "duplicate,Slow" the first name is valid but the second is refused, so a parser
            // that applied names as it went would leave duplicateReports set.
            EXPECT_FALSE(settings.duplicateReports) << c.modes << ": nothing applied";
            EXPECT_EQ(settings.reportDelayFrames, 0) << c.modes;
        }
    }
    AdNetworkSettings settings;
    // These three modes write to different settings, so they can be combined without one undoing
    // another.
    ASSERT_EQ(applyAdFaults(settings, "never-loads,fail-on-show,late-load-failure"), "");
    EXPECT_EQ(settings.fillRate, 0.0f);
    EXPECT_EQ(settings.completion, AdCompletion::FailToShow);
    EXPECT_TRUE(settings.lateLoadFailure);
}

}  // namespace
}  // namespace fz
