#include "game/play/scenery/Linescript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

namespace fizzle {

void Linescript::start() {
    linerend = getComponent<fz::LineRenderer>();
}

// Late, so that both ends have moved for this frame (physics, tweens, routines) before the
// string is laid between them.
void Linescript::lateUpdate() {
    fz::LineRenderer* line = linerend.get();
    fz::GameObject* far = ConnectedObj.get();
    if (!line || !far) return;
    if (line->positionCount() < 2) line->setPositionCount(2);
    fz::Vec2 from = transform().position();
    fz::Vec2 to = far->transform().position();
    if (!line->useWorldSpace()) {
        from = transform().inverseTransformPoint(from);
        to = transform().inverseTransformPoint(to);
    }
    line->setPosition(0, from);
    line->setPosition(1, to);
}

namespace {
const fz::ComponentRegistration<Linescript> registration("Linescript", [](auto& type) {
    type.field("ConnectedObj", &Linescript::ConnectedObj);
});
}  // namespace

}  // namespace fizzle
