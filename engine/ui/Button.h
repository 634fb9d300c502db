#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/ClickEvent.h"
#include "engine/ui/PointerHandlers.h"

namespace fz {

class Graphic;

// A tappable widget. The click fires when a press that began on the button is
// released over it, and only while the button (and every CanvasGroup above it) is
// interactable. While held, the button shows its pressed look.
class Button : public Behaviour, public PointerPressHandler {
public:
    enum class Transition { None, ColorTint, Scale };

    // Called before the listeners on every click; the game plays its button sound here.
    static inline std::function<void(Button&)> clickSoundHook;

    ClickEvent onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    // Its own flag and the CanvasGroups above it.
    bool isInteractable() const;

    Transition transition = Transition::ColorTint;
    // The graphic tinted by ColorTint; the Image on the button's own object when unset.
    Ref<Graphic> targetGraphic;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.9f;

    // Held down with the pointer still over it (the pressed look is showing).
    bool isPressed() const;
    // Runs the click as a tap would (sound hook, then listeners) if interactable.
    void click();

    void awake() override;
    void onDisable() override;
    void lateUpdate() override;

    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;
    void onPointerClick(const PointerEventData& event) override;

    // The draw-time scale of the button's subtree (pressedScale while pressed).
    float visualScale() const;

private:
    Graphic* tintTarget() const;
    void refreshLook();

    bool interactable_ = true;
    bool held_ = false;
};

}  // namespace fz
