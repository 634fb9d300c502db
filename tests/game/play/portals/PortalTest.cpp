#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/play/portals/Portal.h"
#include "tests/game/play/HeroScene.h"

namespace fizzle::test {
namespace {

// Runs a call when its object's trigger is entered by a body part of the hero, the first
// time only. Put before a Portal on the same object, it sees the hero before the transfer;
// after it, the hero after.
class HeroEntryHook : public fz::Behaviour {
public:
    std::function<void()> onHero;
    void onTriggerEnter(fz::Collider2D& other) override {
        if (done_ || !Portal::getMan(other.gameObject())) return;
        done_ = true;
        if (onHero) onHero();
    }

private:
    bool done_ = false;
};

class PortalTest : public HeroTest {
protected:
    // Two portals from a scene file, each a 2 x 0.4 trigger: A at a (turned zA degrees), B at
    // b (turned zB), each with its own arrival offset.
    void addPortals(fz::Vec2 a, float zA, fz::Vec2 offsetA, fz::Vec2 b, float zB,
                    fz::Vec2 offsetB) {
        auto portal = [](const char* id, const char* pair, fz::Vec2 at, float z, fz::Vec2 off) {
            return nlohmann::json{
                {"id", id},
                {"name", id},
                {"position", {at.x, at.y}},
                {"rotation", z},
                {"components",
                 {{{"type", "BoxCollider2D"}, {"size", {2, 0.4}}, {"isTrigger", true}},
                  {{"type", "Portal"}, {"pair", {{"ref", pair}}}, {"offset", {off.x, off.y}}}}}};
        };
        nlohmann::json file{
            {"objects", {portal("A", "B", a, zA, offsetA), portal("B", "A", b, zB, offsetB)}}};
        fz::SceneLoader::buildScene(scene(), file, "portals");
        portalA = scene().find("A")->getComponent<Portal>();
        portalB = scene().find("B")->getComponent<Portal>();
    }
    // A weightless ball gliding at a fixed velocity: its path is a straight line.
    fz::Rigidbody2D* addBall(fz::Vec2 at, fz::Vec2 velocity) {
        fz::GameObject* ball = scene().createObject("ball");
        ball->transform().setPosition(at);
        ball->addComponent<fz::CircleCollider2D>()->setRadius(0.2f);
        auto* rb = ball->addComponent<fz::Rigidbody2D>();
        rb->setGravityScale(0.0f);
        rb->setVelocity(velocity);
        return rb;
    }
    // Frames until the condition holds (at most the given seconds); whether it did.
    bool runUntil(const std::function<bool()>& condition, float maxSeconds = 3.0f) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f); ++i) {
            frames(1);
            if (condition()) return true;
        }
        return false;
    }
    // Every body part's world position, by name.
    static std::map<std::string, fz::Vec2> pose(const Man& man) {
        std::map<std::string, fz::Vec2> parts;
        for (fz::Transform* child : man.transform().children())
            parts[child->gameObject().name()] = child->position();
        return parts;
    }
    // Puts the hero, standing still, with his torso at a point.
    void placeHero(Man& man, fz::Vec2 torso) {
        fz::Vec2 by = torso - man.link->transform().position();
        for (fz::Transform* child : man.transform().children()) {
            auto* rb = child->gameObject().getComponent<fz::Rigidbody2D>();
            ASSERT_NE(rb, nullptr);
            rb->setPosition(child->position() + by);
            rb->setVelocity({0, 0});
            rb->setAngularVelocity(0.0f);
        }
    }

    Portal* portalA = nullptr;
    Portal* portalB = nullptr;
};

struct TurnCase {
    const char* name;
    float zA, zB;
    fz::Vec2 in, out;
};

class PortalTurn : public PortalTest, public ::testing::WithParamInterface<TurnCase> {};

// A ball glides down into A and leaves B at B's position plus B's offset, its velocity
// turned by zB - zA + 180 degrees counter-clockwise.
TEST_P(PortalTurn, TheBallLeavesThePairWithItsVelocityTurned) {
    const TurnCase& c = GetParam();
    addPortals({-2, 0}, c.zA, {0, 0}, {2, 0}, c.zB, {0, -2});
    fz::Rigidbody2D* ball = addBall({-2, 1.5f}, c.in);
    ASSERT_TRUE(runUntil([&] { return ball->position().x > 0.0f; }));

    fz::Vec2 v = ball->velocity();
    EXPECT_NEAR(v.x, c.out.x, 1e-3f);
    EXPECT_NEAR(v.y, c.out.y, 1e-3f);
    // On its new straight path from the arrival point (2, -2), at most a step along it.
    fz::Vec2 along = ball->position() - fz::Vec2{2, -2};
    EXPECT_LT(std::abs(fz::cross(along, c.out.normalized())), 1e-3f);
    EXPECT_GE(fz::dot(along, c.out), 0.0f);
    EXPECT_LE(along.length(), c.out.length() * 0.021f);
}

INSTANTIATE_TEST_SUITE_P(Portals, PortalTurn,
                         ::testing::Values(TurnCase{"SameAngleReverses", 0, 0, {0, -4}, {0, 4}},
                                           TurnCase{"OppositeKeepsIt", 0, 180, {0, -4}, {0, -4}},
                                           TurnCase{"Quarter", 0, 90, {0, -4}, {-4, 0}},
                                           TurnCase{"QuarterTheOtherWay", 0, -90, {0, -4}, {4, 0}},
                                           TurnCase{"BothTurned", 30, 120, {0, -4}, {-4, 0}},
                                           TurnCase{"Slanted", 0, 0, {1, -4}, {-1, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PortalRotation, TurnsClockwiseByDegrees) {
    struct Case {
        fz::Vec2 v;
        double angle;
        fz::Vec2 expected;
    };
    for (const Case& c : {Case{{1, 0}, 90, {0, -1}}, Case{{0, 1}, 90, {1, 0}},
                          Case{{3, 4}, 180, {-3, -4}}, Case{{2, 0}, -90, {0, 2}},
                          Case{{1, 1}, 45, {std::sqrt(2.0f), 0}}, Case{{5, -2}, 360, {5, -2}}}) {
        fz::Vec2 turned = Portal::RotationMatrix(c.v, c.angle);
        EXPECT_NEAR(turned.x, c.expected.x, 1e-5f) << c.angle;
        EXPECT_NEAR(turned.y, c.expected.y, 1e-5f) << c.angle;
    }
}

TEST_F(PortalTest, ABallGoesThroughAndLaterComesBackTheSameWay) {
    // Same angle: whatever falls into A rises out of B, and B sends it back down below A.
    addPortals({-2, 0}, 0, {0, -1}, {2, 0}, 0, {0, -1});
    fz::Rigidbody2D* ball = addBall({-2, 1.5f}, {0, -5});
    ASSERT_TRUE(runUntil([&] { return ball->position().x > 0.0f; }));
    EXPECT_NEAR(ball->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(ball->velocity().y, 5.0f, 1e-3f) << "rising toward B from below";

    ASSERT_TRUE(runUntil([&] { return ball->position().x < 0.0f; }));
    EXPECT_NEAR(ball->position().x, -2.0f, 1e-4f);
    EXPECT_LT(ball->position().y, -0.9f) << "below A, clear of its trigger";
    EXPECT_NEAR(ball->velocity().y, -5.0f, 1e-3f);
    frames(60);
    EXPECT_NEAR(ball->position().x, -2.0f, 1e-4f) << "and gone on its way";
    EXPECT_LT(ball->position().y, -5.0f);
}

TEST_F(PortalTest, ABodyWhoseColliderSitsOnAChildArrivesWhole) {
    addPortals({-2, 0}, 0, {0, 0}, {2, 0}, 180, {0, -2});
    fz::Rigidbody2D* cart = addBall({-3, 2}, {0, -4});
    fz::GameObject* wheel = scene().createObject("wheel");
    wheel->transform().setParent(&cart->transform(), false);
    wheel->transform().setLocalPosition({1, 0});  // right above A's middle
    wheel->addComponent<fz::CircleCollider2D>()->setRadius(0.2f);
    ASSERT_TRUE(runUntil([&] { return cart->position().x > 0.0f; }));

    fz::Vec2 wheelAt = wheel->transform().position();
    EXPECT_NEAR(wheelAt.x, 2.0f, 1e-4f);
    EXPECT_NEAR(wheelAt.y, -2.0f, 0.1f) << "the collider's object arrives";
    EXPECT_NEAR(cart->position().x, 1.0f, 1e-4f) << "its body one unit to its left, as before";
    EXPECT_NEAR(wheel->transform().localPosition().x, 1.0f, 1e-5f);
}

TEST_F(PortalTest, TheHeroArrivesWholeAndIsNotSentBackWithinASecond) {
    // B turned half round: the hero keeps falling, and arrives inside B's own trigger.
    addPortals({-2, 0}, 0, {0, 0}, {2, -4}, 180, {0, 0.5f});
    addController();
    Man* man = addHero({-2, 2});
    ASSERT_NE(man, nullptr);
    // A new A, with hooks on either side of its portal, in delivery order.
    scene().destroy(&portalA->gameObject());
    fz::GameObject* a = scene().createObject("A2");
    a->transform().setPosition({-2, 0});
    auto* box = a->addComponent<fz::BoxCollider2D>();
    box->setSize({2, 0.4f});
    box->setIsTrigger(true);
    auto* hookBefore = a->addComponent<HeroEntryHook>();
    portalA = a->addComponent<Portal>();
    portalA->pair = portalB;
    portalB->pair = portalA;
    auto* hookAfter = a->addComponent<HeroEntryHook>();
    std::map<std::string, fz::Vec2> before, after;
    hookBefore->onHero = [&] { before = pose(*man); };
    hookAfter->onHero = [&] { after = pose(*man); };
    ASSERT_TRUE(runUntil([&] { return !after.empty(); }));

    fz::Vec2 expected = fz::Vec2{2, -4} - fz::Vec2{-2, 0} + fz::Vec2{0, 0.5f};
    ASSERT_EQ(before.size(), after.size());
    EXPECT_GE(before.size(), 5u);
    for (auto& [name, at] : before) {
        fz::Vec2 moved = after[name] - at;
        EXPECT_NEAR(moved.x, expected.x, 1e-4f) << name;
        EXPECT_NEAR(moved.y, expected.y, 1e-4f) << name;
    }
    EXPECT_TRUE(portalA->manTransformed);
    EXPECT_TRUE(portalB->manTransformed);

    // The parts still to enter A, and those now inside B, move no more.
    seconds(0.8f);
    EXPECT_GT(man->link->transform().position().x, 1.0f) << "still on B's side";
    EXPECT_TRUE(portalB->manTransformed);

    // Once the locks are gone, B sends him back to A.
    seconds(0.3f);
    EXPECT_FALSE(portalA->manTransformed);
    EXPECT_FALSE(portalB->manTransformed);
    placeHero(*man, {2, -2.5f});
    ASSERT_TRUE(runUntil([&] { return man->link->transform().position().x < 0.0f; }, 1.0f));
    EXPECT_TRUE(portalB->manTransformed);
    EXPECT_TRUE(portalA->manTransformed);
    EXPECT_NEAR(man->link->transform().position().x, -2.0f, 0.05f);
}

TEST_F(PortalTest, AHeroComingBackWithinTheLockStaysWhereHeIs) {
    addPortals({-2, 0}, 0, {0, 0}, {2, 0}, 0, {0, -3});
    addController();
    Man* man = addHero({-2, 2});
    ASSERT_TRUE(runUntil([&] { return man->link->transform().position().x > 0.0f; }));
    seconds(0.3f);
    placeHero(*man, {2, 1.2f});  // dropped straight onto B again
    seconds(0.6f);
    EXPECT_GT(man->link->transform().position().x, 1.0f) << "B is locked: he falls through";
    EXPECT_LT(man->link->transform().position().y, 0.0f);
}

struct BadPairCase {
    const char* name;
    std::function<void(Portal& a, Portal& b)> spoil;
};

class PortalBadPair : public PortalTest, public ::testing::WithParamInterface<BadPairCase> {};

// A broken portal says so once and lets things pass; the level goes on.
TEST_P(PortalBadPair, IsLoggedAndTheLevelRuns) {
    fz::LogCapture log;
    addPortals({-2, 0}, 0, {0, 0}, {2, 0}, 0, {0, -2});
    addController();
    GetParam().spoil(*portalA, *portalB);
    fz::Rigidbody2D* ball = addBall({-2, 1.5f}, {0, -5});
    fz::Rigidbody2D* second = addBall({-2, 3.0f}, {0, -5});
    seconds(1.5f);

    EXPECT_TRUE(log.contains("Portal 'A' has no pair")) << ::testing::PrintToString(log.lines());
    int reports = 0;
    for (const std::string& line : log.lines())
        reports += line.find("'A' has no pair") != line.npos;
    EXPECT_EQ(reports, 1) << "once, not per arrival";
    for (fz::Rigidbody2D* rb : {ball, second}) {
        EXPECT_NEAR(rb->position().x, -2.0f, 1e-4f) << "not moved";
        EXPECT_LT(rb->position().y, -3.0f) << "passed straight through";
        EXPECT_NEAR(rb->velocity().y, -5.0f, 1e-3f);
    }
    Man* man = addHero({-2, 2});
    seconds(0.5f);
    EXPECT_LT(man->link->transform().position().x, 0.0f) << "nor is the hero";
    EXPECT_FALSE(portalA->manTransformed);
}

INSTANTIATE_TEST_SUITE_P(
    Portals, PortalBadPair,
    ::testing::Values(BadPairCase{"NoPair", [](Portal& a, Portal&) { a.pair.reset(); }},
                      BadPairCase{"ItsOwnPair", [](Portal& a, Portal&) { a.pair = &a; }},
                      BadPairCase{"PairDestroyed",
                                  [](Portal&, Portal& b) {
                                      b.gameObject().scene().destroy(&b.gameObject());
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fizzle::test
