/*
 * Checks that body parts dress themselves in the selected character's sprites. A ManSkin sits
 * beside a SpriteRenderer and uses its key to pick a sprite through ManStyleManager; a change of
 * selection reaches it as MAN_CHANGE on the MessageManager. The selection lives in global
 * preferences and singletons, so the fixture clears these before and after a test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/ManSkin.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/MessageManager.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

class ManSkinTest : public fz::test::EngineTest {
protected:
    ManSkinTest() {
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        fz::Preferences::resetGlobal();
        // Reset after the preferences are cleared, so that a newly built manager cannot pick up a
        // selection stored by an earlier test.
        ManStyleManager::resetForTests();
    }
    ~ManSkinTest() override {
        // The parts go first: they listen for style changes and should be gone before the manager
        // they dress from is reset.
        scene().destroyAll();
        ManStyleManager::resetForTests();
        fz::Preferences::resetGlobal();
    }
    fz::SpriteRenderer* addPart(const std::string& key) {
        fz::GameObject* part = scene().createObject(key);
        auto* renderer = part->addComponent<fz::SpriteRenderer>();
        part->addComponent<ManSkin>()->key = key;
        return renderer;
    }
    // Names the character folder a sprite came from: a file in Man/man2 gives "man2". A renderer
    // without a sprite gives "none", so a comparison fails readably where a null pointer would
    // crash.
    static std::string folderOf(const fz::SpriteRenderer* renderer) {
        return renderer->sprite() ? renderer->sprite()->file().parent_path().filename().string()
                                  : "none";
    }
};

TEST_F(ManSkinTest, EveryPartWearsTheSelectedCharacterAndFollowsTheSelection) {
    fz::SpriteRenderer* head = addPart("head");
    fz::SpriteRenderer* torso = addPart("link");
    frames(1);
    EXPECT_EQ(folderOf(head), "man0");
    EXPECT_EQ(head->sprite()->name(), "head");

    ManStyleManager::instance().changeManStyle("2");
    // Redressed before the call returned, without a frame in between.
    EXPECT_EQ(folderOf(head), "man2");
    EXPECT_EQ(folderOf(torso), "man2");
    EXPECT_EQ(torso->sprite()->name(), "link");
}

TEST_F(ManSkinTest, APartWithoutASpriteForItsKeyShowsNothing) {
    fz::SpriteRenderer* part = addPart("wings");
    // Starts with a real sprite, so that the null below proves the skin cleared it and not merely
    // that nothing was ever set.
    part->setSprite(fz::Sprite::load("Man/man0/head"));
    frames(1);
    EXPECT_EQ(part->sprite(), nullptr);
}

TEST_F(ManSkinTest, ADestroyedPartStopsListening) {
    const auto event = MessageManager::Event::MAN_CHANGE;
    // Counted relative to a baseline, so listeners that belong to others do not disturb the check.
    size_t before = MessageManager::instance().listenerCount(event);
    fz::SpriteRenderer* part = addPart("head");
    EXPECT_EQ(MessageManager::instance().listenerCount(event), before + 1);
    scene().destroy(&part->gameObject());
    frames(1);
    EXPECT_EQ(MessageManager::instance().listenerCount(event), before);
    ManStyleManager::instance().changeManStyle("1");  // nothing left to redress
}

}  // namespace
}  // namespace fizzle
