#pragma once

#include "engine/anim/Coroutine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "game/levels/BaseController.h"
#include "game/levels/LevelManager.h"

namespace fz {
class ScrollView;
class Text;
}  // namespace fz

namespace fizzle {

// The section list (scene "Section"): one card per section of the catalog in a vertical
// list, scrolled so that the section to continue is in the middle, and the star-unlock tip
// when play was sent here because the next section is still locked.
class SectionController : public BaseController {
public:
    // Game seconds after the list is built before the tip asked for by playNext opens.
    static constexpr float kTipDelay = 0.3f;

    // Set when the list is to open with the star-unlock tip; cleared once it is scheduled.
    static inline bool& showStarUnlockTip = LevelManager::showStarUnlockTip;

    // Template settings.
    fz::Ref<fz::Text> stars;             // collected / all stars of the game
    fz::TemplateRef sectionItem;         // a card, with a SectionItem on its root
    fz::Ref<fz::ScrollView> scrollView;  // its content gets the cards

    void start() override;

private:
    fz::Routine build();
};

}  // namespace fizzle
