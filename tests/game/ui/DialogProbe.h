#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/Dialog.h"

namespace fizzle::test {

// Looking into a shown dialog by the paths of its template's objects.
struct DialogProbe {
    static fz::GameObject* child(Dialog& dialog, std::string_view path) {
        fz::Transform* found = dialog.transform().find(path);
        return found ? &found->gameObject() : nullptr;
    }
    static std::string textAt(Dialog& dialog, std::string_view path) {
        fz::GameObject* object = child(dialog, path);
        fz::Text* text = object ? object->getComponent<fz::Text>() : nullptr;
        return text ? text->text() : "<no text at " + std::string(path) + ">";
    }
    // A tap on the button: every listener of its click runs.
    static void press(Dialog& dialog, std::string_view path) {
        fz::GameObject* object = child(dialog, path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->getComponent<fz::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->click();
    }
};

}  // namespace fizzle::test
