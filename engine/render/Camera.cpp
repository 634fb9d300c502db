/*
 * Maps points between the world, the 0 to 1 viewport and logical screen pixels, for a camera with
 * a position, a rotation and half a view height. The view's width follows from the screen's
 * aspect, so both axes share one scale. Enabled cameras are registered with the RenderQueue, which
 * main() asks for the current one.
 */
#include "engine/render/Camera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/RenderFieldReaders.h"
#include "engine/render/RenderQueue.h"

namespace fz {

namespace {
// Counts up for each camera constructed, so no two share an index and later ones get higher
// numbers.
std::uint64_t nextCameraIndex = 0;
}  // namespace

Camera::Camera() : creationIndex_(nextCameraIndex++) {}

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    auto* queue = Engine::current().findSystem<RenderQueue>();
    return queue ? queue->mainCamera() : nullptr;
}

void Camera::setOrthographicSize(float halfHeight) {
    if (halfHeight > 0.0f) orthographicSize_ = halfHeight;
}

float Camera::aspect() const {
    return Screen::width() / Screen::height();
}

Vec2 Camera::viewSize() const {
    return {2.0f * orthographicSize_ * aspect(), 2.0f * orthographicSize_};
}

float Camera::pixelsPerUnit() const {
    return Screen::height() / (2.0f * orthographicSize_);
}

Vec2 Camera::worldToViewport(Vec2 world) const {
    // Undoes the camera's position, then its rotation. With half height 5 on a 720x1280 screen the
    // view is 5.625x10, so a point 5 above an unrotated camera lands at (0.5, 1).
    Vec2 local = rotated(world - transform().position(), -transform().rotation());
    Vec2 view = viewSize();
    return {local.x / view.x + 0.5f, local.y / view.y + 0.5f};
}

Vec2 Camera::viewportToWorld(Vec2 viewport) const {
    Vec2 local = scaled(viewport - Vec2{0.5f, 0.5f}, viewSize());
    return transform().position() + rotated(local, transform().rotation());
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    return scaled(worldToViewport(world), Screen::size());
}

Vec2 Camera::screenToWorld(Vec2 screen) const {
    Vec2 size = Screen::size();
    return viewportToWorld({screen.x / size.x, screen.y / size.y});
}

Affine2 Camera::worldToScreenMatrix() const {
    float ppu = pixelsPerUnit();
    // Applied from right to left, giving the same result as worldToScreen in a single map.
    return Affine2::translation(Screen::size() * 0.5f) * Affine2::scaling({ppu, ppu}) *
           Affine2::rotation(-transform().rotation()) *
           Affine2::translation(-transform().position());
}

void Camera::onEnable() {
    gameObject().scene().engine().system<RenderQueue>().addCamera(*this);
}

void Camera::onDisable() {
    if (auto* queue = gameObject().scene().engine().findSystem<RenderQueue>()) {
        queue->removeCamera(*this);
    }
}

template <>
struct RenderComponentFields<Camera> {
    static void describe(ComponentRegistry::Builder<Camera>& type) {
        // Goes through the setter, so a zero or negative size in the data leaves the current one.
        type.custom("orthographicSize", [](Camera& c, const nlohmann::json& j,
                                           LoadContext&) { c.setOrthographicSize(j.get<float>()); })
            .field("backgroundColor", &Camera::backgroundColor_);
    }
};

namespace {
const ComponentRegistration<Camera> registration("Camera", RenderComponentFields<Camera>::describe);
}  // namespace

}  // namespace fz
