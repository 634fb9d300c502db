#include "game/play/devices/SwitchBlock.h"

#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace fizzle {

void SwitchBlock::dismiss() {
    if (retracting_) return;
    retracting_ = true;
    fz::Ref<fz::SpriteRenderer> look = getComponent<fz::SpriteRenderer>();
    fz::Ref<fz::BoxCollider2D> box = getComponent<fz::BoxCollider2D>();
    if (!look) {
        fz::logError("switch block '{}' has no sprite to retract: removed at once",
                     gameObject().name());
        gameObject().scene().destroy(&gameObject());
        return;
    }
    float height = look->size().y;
    float offsetY = box ? box->offset().y : 0.0f;
    fz::Tween::fromTo(look->size().x, 0.0f, kRetractSeconds,
                      [look, box, height, offsetY](float width) {
                          if (fz::SpriteRenderer* s = look.get()) s->setSize({width, height});
                          if (fz::BoxCollider2D* b = box.get()) {
                              b->setSize({width, height});
                              b->setOffset({width * 0.5f, offsetY});
                          }
                      })
        .useScaledTime()  // its collider shrinks with it: play time, not the dialogs' clock
        .ease(fz::Ease::Linear)
        .target(this)
        .onComplete([this] { gameObject().scene().destroy(&gameObject()); });
}

namespace {
const fz::ComponentRegistration<SwitchBlock> registration("SwitchBlock");
}  // namespace

}  // namespace fizzle
