/*
 * Checks the order in which the render queue draws, when items join and leave it, and the pose at
 * which world objects are drawn. Probe items append their names to a shared list when drawn, so
 * the order of a frame can be compared as strings; world renderers are checked through the queue's
 * own order list. The shared list outlives a test, so the fixture's constructor empties it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPose.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace fz {
namespace {

std::vector<std::string> drawn;

// A canvas-like item that records when it is drawn.
class Probe : public RenderItem {
public:
    Probe(std::string name, int order) : name_(std::move(name)), order_(order) {}
    int sortingOrder() const override { return order_; }
    void setOrder(int order) { order_ = order; }
    void draw(RenderContext&) override { drawn.push_back(name_); }

private:
    std::string name_;
    int order_;
};

class RenderQueueTest : public test::RenderTest {
protected:
    RenderQueueTest() { drawn.clear(); }
    RenderQueue& queue() { return engine().system<RenderQueue>(); }
};

TEST_F(RenderQueueTest, DrawsBySortingOrderWithTiesInCreationOrder) {
    Probe a("a", 3), b("b", -1), c("c", 3), d("d", 0), e("e", 3);
    // Joining order differs from creation order: ties still follow creation.
    for (Probe* p : {&e, &c, &a, &d, &b}) p->joinRenderQueue(engine());
    frames(1);
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "d", "a", "c", "e"}));
    drawn.clear();
    // The order changes while the item is queued, so b must move from first to last without
    // joining again. Dropping c leaves a and e in their earlier relative order.
    b.setOrder(10);
    c.leaveRenderQueue();
    frames(1);
    EXPECT_EQ(drawn, (std::vector<std::string>{"d", "a", "e", "b"}));
}

TEST_F(RenderQueueTest, WorldRenderersAndItemsShareOneOrder) {
    GameObject* object = scene().createObject("mixed");
    auto* sprite = object->addComponent<SpriteRenderer>();
    auto* line = object->addComponent<LineRenderer>();
    auto* particles = object->addComponent<ParticleSystem>();
    sprite->setSortingOrder(2);
    line->setSortingOrder(-5);
    particles->setSortingOrder(7);
    Probe canvas("canvas", 5);
    canvas.joinRenderQueue(engine());
    // Sorted by their orders -5, 2, 5 and 7. The three components entered the queue by themselves,
    // while the probe had to join explicitly.
    std::vector<RenderItem*> want{line, sprite, &canvas, particles};
    EXPECT_EQ(queue().drawOrder(), want);
}

TEST_F(RenderQueueTest, RenderersLeaveWhenDisabledOrDestroyed) {
    GameObject* object = scene().createObject("s");
    auto* sprite = object->addComponent<SpriteRenderer>();
    EXPECT_TRUE(sprite->inRenderQueue());
    // No frame runs between these switches and the checks, so joining and leaving must take effect
    // at once.
    sprite->setEnabled(false);
    EXPECT_FALSE(sprite->inRenderQueue());
    sprite->setEnabled(true);
    object->setActive(false);
    EXPECT_FALSE(sprite->inRenderQueue());
    object->setActive(true);
    EXPECT_TRUE(sprite->inRenderQueue());
    scene().destroy(object);
    frames(1);
    EXPECT_TRUE(queue().drawOrder().empty());
    {
        // The inner scope ends the probe's life while it is still queued. Its destruction has to
        // take it out, or the queue would keep a pointer to a dead object.
        Probe gone("gone", 0);
        gone.joinRenderQueue(engine());
    }
    EXPECT_TRUE(queue().drawOrder().empty()) << "an item leaves the queue when it dies";
}

TEST_F(RenderQueueTest, WithoutARendererTheFrameRunsUndrawn) {
    Probe p("p", 0);
    p.joinRenderQueue(engine());
    // Takes away the renderer that the fixture plugged in; the frames must still run, without
    // calling draw on the queued item.
    queue().setRenderer(nullptr);
    frames(2);
    EXPECT_TRUE(drawn.empty());
}

// Draws one object elsewhere than its Transform, as interpolation does.
class ShiftedPoses : public RenderPoseSource {
public:
    const GameObject* moved = nullptr;
    // Returning false means there is no special pose for this object, and the outputs are left
    // untouched.
    bool renderPose(const GameObject& object, Vec2& position, float& rotation) const override {
        if (&object != moved) return false;
        position = {1, 1};
        rotation = 90;
        return true;
    }
};

TEST_F(RenderQueueTest, DrawsBodiesAtThePoseSourcesPoseAndChildrenWithThem) {
    GameObject* body = scene().createObject("body");
    GameObject* child = scene().createObject("child", &body->transform());
    child->transform().setLocalPosition({2, 0});
    ShiftedPoses poses;
    poses.moved = body;
    Camera* camera = scene().createObject("cam")->addComponent<Camera>();
    RenderContext context(renderer(), camera, &poses);
    // The child sits 2 units along the body's x axis. Turned by 90 degrees that offset becomes (0,
    // 2), and added to the supplied position (1, 1) it gives (1, 3).
    Vec2 drawnChild = context.localToWorld(child->transform()).apply({0, 0});
    EXPECT_NEAR(drawnChild.x, 1.0f, 1e-4f);
    EXPECT_NEAR(drawnChild.y, 3.0f, 1e-4f);
    EXPECT_EQ(child->transform().position(), (Vec2{2, 0})) << "game logic keeps its pose";
    // Without a pose source the same child is drawn where its Transform says, at (2, 0).
    RenderContext plain(renderer(), camera, nullptr);
    EXPECT_EQ(plain.localToWorld(child->transform()).apply({0, 0}), (Vec2{2, 0}));
}

}  // namespace
}  // namespace fz
