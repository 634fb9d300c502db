#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/audio/Audio.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/ManStyleManager.h"
#include "game/play/GameController.h"
#include "game/play/LevelResult.h"
#include "game/play/Man.h"
#include "game/play/TimeLimit.h"
#include "tests/support/EngineFixture.h"

namespace fizzle::test {

// A level reduced to what the hero needs: the shipped hero and level templates, a camera, a
// level controller with its clock, fresh preferences and catalog, and sounds going to a
// recording device.
class HeroTest : public fz::test::EngineTest {
protected:
    HeroTest() {
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        fz::SceneLoader::clearTemplateCache();
        fz::Preferences::resetGlobal();
        ManStyleManager::resetForTests();
        LevelResult::clear();
        auto device = std::make_unique<fz::RecordingAudioDevice>();
        audio = device.get();
        previousAudio_ = fz::Audio::install(std::move(device));
        fz::GameObject* camera = scene().createObject("Main Camera");
        camera->setTag(fz::Camera::kMainCameraTag);
        camera->addComponent<fz::Camera>()->setOrthographicSize(8.0f);
    }
    ~HeroTest() override {
        scene().destroyAll();
        fz::Audio::install(std::move(previousAudio_));
        fz::Preferences::resetGlobal();
        ManStyleManager::resetForTests();
    }

    // The hero template with its torso centre at `at`.
    Man* addHero(fz::Vec2 at = {0, 0}) {
        fz::GameObject* root = fz::instantiate("Prefabs/Man", at);
        return root ? root->getComponent<Man>() : nullptr;
    }
    // A level controller over a clock of t1 + t2 + t3 (+ the three-star bonus) seconds.
    GameController* addController(float t1 = 10, float t2 = 10, float t3 = 10) {
        fz::GameObject* clock = scene().createObject("TimeLimit");
        auto* limit = clock->addComponent<TimeLimit>();
        limit->Time1 = t1;
        limit->Time2 = t2;
        limit->Time3 = t3;  // the bonus was added on creation, before this
        return scene().createObject("GameController")->addComponent<GameController>();
    }
    // A static plank whose top edge is at `top`.
    fz::GameObject* addPlank(fz::Vec2 centre, fz::Vec2 size, const std::string& tag = "") {
        fz::GameObject* plank = scene().createObject("plank");
        plank->transform().setPosition(centre);
        plank->setTag(tag);
        plank->addComponent<fz::BoxCollider2D>()->setSize(size);
        auto* look = plank->addComponent<fz::SpriteRenderer>();
        look->setSprite(fz::Sprite::load("Sprites/Level/plank"));
        look->setDrawMode(fz::SpriteDrawMode::Sliced);
        look->setSize(size);
        return plank;
    }
    fz::GameObject* part(Man& man, const std::string& name) {
        fz::Transform* t = man.transform().find(name);
        return t ? &t->gameObject() : nullptr;
    }
    int rootsNamed(const std::string& name) {
        int count = 0;
        for (fz::GameObject* root : scene().roots()) count += root->name() == name ? 1 : 0;
        return count;
    }
    fz::GameObject* rootNamed(const std::string& name) {
        for (fz::GameObject* root : scene().roots()) {
            if (root->name() == name) return root;
        }
        return nullptr;
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    int played(const std::string& clip) const {
        return audio->count(fz::AudioEvent::Kind::Effect, clip);
    }

    fz::RecordingAudioDevice* audio = nullptr;

private:
    std::unique_ptr<fz::AudioDevice> previousAudio_;
};

}  // namespace fizzle::test
