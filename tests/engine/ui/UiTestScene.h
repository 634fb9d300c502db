#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace fz::test {

// Small builders for UI trees in tests. Positions are in canvas units from the centre of
// the parent; on the reference screen canvas units are screen pixels.
inline Canvas* makeCanvas(Scene& scene, const std::string& name, int sortingOrder = 0) {
    GameObject* object = scene.createObject(name);
    Canvas* canvas = object->addComponent<Canvas>();
    canvas->setSortingOrder(sortingOrder);
    return canvas;
}

inline GameObject* makeWidget(Scene& scene, Transform& parent, const std::string& name, Vec2 centre,
                              Vec2 size) {
    GameObject* object = scene.createObject(name, &parent);
    RectTransform* rt = object->addComponent<RectTransform>();
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(centre);
    return object;
}

inline Image* makeImage(Scene& scene, Transform& parent, const std::string& name, Vec2 centre,
                        Vec2 size) {
    return makeWidget(scene, parent, name, centre, size)->addComponent<Image>();
}

// An image with a button that counts its clicks.
struct CountingButton {
    Button* button = nullptr;
    int clicks = 0;
};

inline void makeButton(Scene& scene, Transform& parent, const std::string& name, Vec2 centre,
                       Vec2 size, CountingButton& out) {
    Image* image = makeImage(scene, parent, name, centre, size);
    out.button = image->gameObject().addComponent<Button>();
    out.button->onClick.add([&out] { ++out.clicks; });
}

// Screen pixels of a canvas point on the reference screen (the canvas centre is 360, 640).
constexpr Vec2 screenAt(Vec2 fromCentre) {
    return Vec2{360.0f, 640.0f} + fromCentre;
}

}  // namespace fz::test
