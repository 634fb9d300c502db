#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/ClickEvent.h"

namespace fz {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace fz

namespace fizzle {

// One button of the level list: the level's global number, picture and best stars. A level
// opens once every level before it in its section is passed; a locked one opens a tip.
class LevelItem : public fz::Behaviour {
public:
    // Template settings.
    fz::Ref<fz::Text> txt;                      // "Level 12"
    fz::Ref<fz::GameObject> lockObj;            // inactive; the level is locked
    std::shared_ptr<const fz::Sprite> starOff;  // a star not got
    std::shared_ptr<const fz::Sprite> starOn;   // a star got
    fz::Ref<fz::Image> shortCut;                // the level's picture
    std::vector<fz::Ref<fz::Image>> starItems;  // three

    int levelIndex = 0;  // within the section; set by the controller
    bool unlocked = false;

    void start() override;
    void onDestroy() override;

    // Plays the level, or opens the level-locked tip.
    void onClick();

private:
    fz::Ref<fz::Button> button_;
    fz::ClickEvent::Id clickListener_ = 0;
};

}  // namespace fizzle
