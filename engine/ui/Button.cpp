/*
 * Turns pointer events into a held state, a click and a pressed look. Pointer down and up set
 * held_, while isPressed() also asks the event system what is hovered, so the look follows the
 * pointer off the button and back. The look reaches the screen in two ways: refreshLook() pushes a
 * tint into a graphic, and visualScale() is read by the canvas as it draws.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFieldReaders.h"

namespace fz {

bool Button::isInteractable() const {
    return interactable_ && CanvasGroup::interactableOf(gameObject());
}

bool Button::isPressed() const {
    if (!held_) return false;
    EventSystem* events = EventSystem::current();
    GameObject* hovered = events ? events->hoveredObject() : nullptr;
    return hovered && hovered->transform().isChildOf(transform());
}

void Button::click() {
    // Checked at click time, so a button switched off during the press does not fire, and neither
    // does a direct call from code.
    if (!isActiveAndEnabled() || !isInteractable()) return;
    if (clickSoundHook) clickSoundHook(*this);
    onClick.invoke();
}

void Button::awake() {
    rectTransformOf(gameObject());
    // The scene's engine makes its event system on first use, like the canvas does.
    if (Engine::exists()) Engine::current().system<EventSystem>();
}

void Button::onDisable() {
    // Drops the press, so that a button enabled again later does not come back looking held.
    held_ = false;
    refreshLook();
}

void Button::lateUpdate() {
    // Polled each frame because hovering, the canvas groups and the public colours can change
    // without telling the button.
    refreshLook();
}

void Button::onPointerDown(const PointerEventData&) {
    // Decided once at the press: a button that becomes interactable while the finger is down does
    // not start to look pressed.
    held_ = isInteractable();
    refreshLook();
}

void Button::onPointerUp(const PointerEventData&) {
    held_ = false;
    refreshLook();
}

void Button::onPointerClick(const PointerEventData&) {
    click();
}

float Button::visualScale() const {
    return transition == Transition::Scale && isPressed() ? pressedScale : 1.0f;
}

Graphic* Button::tintTarget() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return getComponent<Image>();
}

void Button::refreshLook() {
    Graphic* target = tintTarget();
    if (!target) return;
    Color tint = normalColor;
    if (transition != Transition::ColorTint) {
        // White rather than an early return, so that a tint left from ColorTint is cleared when
        // the transition changes.
        tint = {1.0f, 1.0f, 1.0f, 1.0f};
    } else if (!isInteractable()) {
        // Tested before the pressed state, so a held button that gets disabled shows the disabled
        // colour.
        tint = disabledColor;
    } else if (isPressed()) {
        tint = pressedColor;
    }
    target->setTransitionTint(tint);
}

namespace {

const detail::EnumNames<Button::Transition, 3> kTransitions{{
    {"None", Button::Transition::None},
    {"ColorTint", Button::Transition::ColorTint},
    {"Scale", Button::Transition::Scale},
}};

const ComponentRegistration<Button> registration("Button", [](auto& type) {
    type.custom("interactable",
                [](Button& b, const nlohmann::json& j, LoadContext& ctx) {
                    b.setInteractable(detail::read<bool>(j, ctx));
                })
        .custom("transition",
                [](Button& b, const nlohmann::json& j, LoadContext& ctx) {
                    b.transition = detail::readEnum(j, kTransitions, ctx);
                })
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("pressedScale", &Button::pressedScale);
});

}  // namespace

}  // namespace fz
