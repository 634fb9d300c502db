#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/ClickEvent.h"

namespace fz {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace fz

namespace fizzle {

// One card of the section list: the section's name, picture, level numbers and stars, and
// whether it opens. A section opens once the player's stars reach its requirement, or once
// play (or a tip's video) has reached it; a locked card opens the star-unlock tip for itself.
class SectionItem : public fz::Behaviour {
public:
    // Template settings.
    fz::Ref<fz::Text> title;          // the localized section name
    fz::Ref<fz::Text> levelIndex;     // the section's global level numbers, "21-40"
    fz::Ref<fz::Text> progress;       // stars got / all stars of the section
    fz::Ref<fz::Image> sectionImg;    // the section's picture
    fz::Ref<fz::GameObject> cleared;  // inactive; the section is done or reached
    fz::Ref<fz::GameObject> lockObj;  // inactive; the section is locked

    int sectionIndex = 0;  // set by the controller
    bool unlocked = false;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Fills the card and wires its button.
    void init();
    // Enters the section, or opens the star-unlock tip for it.
    void onItemClick();
    // ADS_UNLOCK_SECTION: a tip's video may have opened this section; the lock follows at once.
    void Unlocked();

private:
    void applyLockState();

    fz::Ref<fz::Button> button_;
    fz::ClickEvent::Id clickListener_ = 0;
};

}  // namespace fizzle
