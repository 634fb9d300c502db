#pragma once

#include "engine/anim/Coroutine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "game/levels/BaseController.h"

namespace fz {
class Image;
class ScrollView;
class Text;
}  // namespace fz

namespace fizzle {

// The level list of the current section (scene "Level"): one button per level with its
// stars and picture, scrolled so that the furthest unlocked level is in the middle.
class LevelController : public BaseController {
public:
    // Template settings.
    fz::TemplateRef levelItem;           // a level button, with a LevelItem on its root
    fz::Ref<fz::ScrollView> scrollView;  // its content gets the buttons
    fz::Ref<fz::Text> stars;             // collected / all stars of the game
    fz::Ref<fz::Text> progressTxt;       // stars got / all stars of the section
    fz::Ref<fz::Image> progressImg;      // filled by the share of unlocked levels
    fz::Ref<fz::Text> title;             // the localized section name
    fz::Ref<fz::Text> levelProgressTxt;  // unlocked / all levels of the section

    void start() override;

private:
    fz::Routine build();
};

}  // namespace fizzle
