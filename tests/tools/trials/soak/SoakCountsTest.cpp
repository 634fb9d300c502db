// The counts a soak compares from round to round: each must rise with what is really held
// and fall back once it is let go, or a leak hides behind it (or a sound run looks leaky).
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/anim/Coroutine.h"
#include "engine/anim/Timer.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/platform/audio/Audio.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "engine/platform/window/HeadlessWindow.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "game/core/MessageManager.h"
#include "tests/support/EngineFixture.h"
#include "tools/trials/soak/SoakCounts.h"

namespace fizzle::trials {
namespace {

TEST(SoakEventCount, FollowsEveryWayAListenerComesAndGoes) {
    // The count spans all events, so each check is relative to what was alive before the test.
    const size_t before = fz::eventListenersAlive();
    {
        fz::Event<int> event;
        fz::Event<int>::Id first = event.add([](int) {});
        event.add([](int) {});
        EXPECT_EQ(fz::eventListenersAlive(), before + 2);
        EXPECT_TRUE(event.remove(first));
        EXPECT_FALSE(event.remove(first)) << "a second removal must not count down again";
        EXPECT_EQ(fz::eventListenersAlive(), before + 1);

        fz::Event<int> copy = event;  // two lists now hold a listener each
        // One listener is left in event and one is in copy: 1 + 1.
        EXPECT_EQ(fz::eventListenersAlive(), before + 2);
        fz::Event<int> moved = std::move(copy);  // the same one list, elsewhere
        EXPECT_EQ(fz::eventListenersAlive(), before + 2);
        // Assignment drops one listener and gains one. If the replaced list were not counted off,
        // this would read before + 3.
        moved = event;  // replaces moved's listener with a copy of event's
        EXPECT_EQ(fz::eventListenersAlive(), before + 2);
        moved.removeAll();
        EXPECT_EQ(fz::eventListenersAlive(), before + 1);
    }
    EXPECT_EQ(fz::eventListenersAlive(), before) << "a list that goes takes its listeners along";
}

TEST(SoakEventCount, AListenerThatDetachesItselfWhileRunningIsCountedOff) {
    const size_t before = fz::eventListenersAlive();
    fz::Event<> event;
    fz::Event<>::Id id = 0;
    // The lambda holds id by reference, so it sees the value assigned after add() returns. The
    // removal then happens while invoke() is still running the listener.
    id = event.add([&] { event.remove(id); });
    event.invoke();
    EXPECT_EQ(fz::eventListenersAlive(), before);
}

void onStars(int) {}
void onCoins() {}

// A single Unsubscribe takes off both subscriptions of onCoins, so the total goes from 3 to 1 and
// only onStars stays. Each call builds its Listener anew, so the match is by function, not by
// object.
TEST(SoakBusCount, AddsUpTheListenersOfEveryEvent) {
    MessageManager bus;
    bus.Subscribe(MessageManager::Event::STARS_UPDATE, MessageManager::Listener::of(&onStars));
    bus.Subscribe(MessageManager::Event::COIN_UPDATE, MessageManager::Listener::of(&onCoins));
    bus.Subscribe(MessageManager::Event::COIN_UPDATE, MessageManager::Listener::of(&onCoins));
    EXPECT_EQ(bus.listenerCount(), 3u);
    bus.Unsubscribe(MessageManager::Event::COIN_UPDATE, MessageManager::Listener::of(&onCoins));
    EXPECT_EQ(bus.listenerCount(), 1u);
}

class SoakAnimCount : public fz::test::EngineTest {};

TEST_F(SoakAnimCount, AFinishedTweenIsNoLongerHeld) {
    float value = 0.0f;
    fz::Tween::to([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f);
    // At 10 seconds a loop, this one is still running after the 30 frames below; it goes only when
    // killed.
    fz::Tween killed = fz::Tween::to([&] { return value; }, [&](float) {}, 1.0f, 10.0f).loops(-1);
    auto& tweens = engine().system<fz::TweenSystem>();
    EXPECT_EQ(tweens.heldCount(), 2u);
    frames(30);  // half a second: the short one has ended
    // Compared exactly: the tween has to end on its target, not merely near it.
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(tweens.heldCount(), 1u);
    killed.kill();
    // The count is read after one more frame, so kill() need not release the tween by itself.
    frames(1);
    EXPECT_EQ(tweens.heldCount(), 0u);
}

TEST_F(SoakAnimCount, AFiredOrOrphanedTimerIsNoLongerHeld) {
    fz::GameObject* owner = scene().createObject("owner");
    int fired = 0;
    fz::Timer::delay(0.1f, [&] { ++fired; });
    // The test runs 14 frames, about 0.23 s, so this timer cannot leave by firing. Only its
    // owner's end can remove it, and fired staying at 1 confirms that.
    fz::Timer::delay(5.0f, [&] { ++fired; }, {.owner = owner});
    auto& timers = engine().system<fz::TimerSystem>();
    EXPECT_EQ(timers.heldCount(), 2u);
    frames(12);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timers.heldCount(), 1u);
    scene().destroy(owner);
    frames(2);
    EXPECT_EQ(timers.heldCount(), 0u) << "a timer whose owner went must go with it";
    EXPECT_EQ(fired, 1);
}

TEST(SoakTextureCount, ADrawnSpriteCountsUntilTheRendererLetsItGo) {
    std::unique_ptr<fz::HeadlessWindow> window = fz::HeadlessWindow::create();
    if (!window) GTEST_SKIP() << "no headless window here";
    fz::Renderer2D renderer(*window);
    auto sprite = fz::Sprite::fromFile(FIZZLE_TEST_FIXTURES "/ui/button.svg", "button");
    ASSERT_TRUE(sprite);
    // Taken once the sprite is loaded, so the differences below come from the spriteTexture calls
    // alone.
    int before = renderer.textureCount();
    ASSERT_NE(renderer.spriteTexture(*sprite, 1.0f), nullptr);
    renderer.spriteTexture(*sprite, 1.0f);  // the cached one again
    EXPECT_EQ(renderer.textureCount(), before + 1);
    renderer.spriteTexture(*sprite, 2.0f);  // a size of its own
    EXPECT_EQ(renderer.textureCount(), before + 2);
    // The <= runs one frame more than kKeepSpriteFrames. Nothing is drawn in them, so the textures
    // of both scales grow too old and are dropped.
    for (std::int64_t frame = 0; frame <= fz::Renderer2D::kKeepSpriteFrames; ++frame) {
        renderer.beginFrame({0, 0, 0, 1});
        renderer.endFrame();
    }
    EXPECT_EQ(renderer.textureCount(), before) << "sprites not drawn for a while are dropped";
}

TEST(SoakSoundCount, AClipCountsWhileAnyCopyOfItLives) {
    // install() hands back the device it replaces; the last line puts that one back for the tests
    // that follow in this process.
    auto previous = fz::Audio::install(std::make_unique<fz::RecordingAudioDevice>());
    int before = fz::Audio::clipsLoaded();
    {
        // An optional, so that the first clip can be let go while its copy lives on.
        std::optional<fz::AudioClip> clip =
            fz::Audio::device().loadClip(FIZZLE_ASSET_DIR "/Audio/win.ogg");
        ASSERT_TRUE(clip);
        EXPECT_EQ(fz::Audio::clipsLoaded(), before + 1);
        fz::AudioClip copy = *clip;
        clip.reset();
        EXPECT_EQ(fz::Audio::clipsLoaded(), before + 1) << "a copy still holds the sound";
    }
    // The copy went at the end of the block, and the last hold on the sound with it.
    EXPECT_EQ(fz::Audio::clipsLoaded(), before);
    EXPECT_EQ(fz::Audio::effectsPlaying(), 0) << "only the mixer sounds";
    fz::Audio::install(std::move(previous));
}

// Only a compared count that is strictly higher is named: tweens go from 2 to 3, timers fall from
// 4 to 1, and soundsPlaying rises from 1 to 5 but is left out. Equal counts, as in the first
// check, name nothing.
TEST(SoakCountsCompare, NamesTheComparedCountsThatRose) {
    SoakCounts before;
    before.timers = 4;
    before.tweens = 2;
    before.soundsPlaying = 1;
    SoakCounts after = before;
    EXPECT_TRUE(after.grownSince(before).empty());
    after.tweens = 3;
    after.timers = 1;         // fewer is fine
    after.soundsPlaying = 5;  // shown, not compared
    EXPECT_EQ(after.grownSince(before), std::vector<std::string>{"tweens"});
}

}  // namespace
}  // namespace fizzle::trials
