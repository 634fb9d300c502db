/*
 * Fills the given registry with the hero's parts, the water, the balloon and the glass, tying the
 * setting names used in scene and template files to the members they fill. Man, ManBodyItem,
 * ManFuse and Glass also register the same fields in their own files, so a setting added or
 * renamed here has to change there as well.
 */
#include "game/play/HeroComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/Balloon.h"
#include "game/play/Glass.h"
#include "game/play/Man.h"
#include "game/play/ManBodyItem.h"
#include "game/play/ManFuse.h"
#include "game/play/ManHead.h"
#include "game/play/ManReDeal.h"
#include "game/play/ManSortLayer.h"
#include "game/play/Water.h"

namespace fizzle {

// The strings are part of the file format: after a rename, files that still use the old name no
// longer match.
void registerHeroComponents(fz::ComponentRegistry& registry) {
    registry.add<Man>("Man")
        .field("head", &Man::head)
        .field("link", &Man::link)
        .field("lead", &Man::lead)
        .field("leadEnd", &Man::leadEnd)
        .field("explodeAnchor", &Man::explodeAnchor)
        .field("boomParticleTemplate", &Man::boomParticleTemplate)
        .field("smokeWaterParticle", &Man::smokeWaterParticle);
    registry.add<ManBodyItem>("ManBodyItem")
        .field("hingeConnectToMe", &ManBodyItem::hingeConnectToMe);
    // The member is the base's; naming its type lets it convert to a member of the head.
    registry.add<ManHead>("ManHead").field<std::vector<fz::Ref<fz::GameObject>>>(
        "hingeConnectToMe", &ManHead::hingeConnectToMe);
    registry.add<ManReDeal>("ManReDeal").field("baseOrder", &ManReDeal::baseOrder);
    registry.add<ManSortLayer>("ManSortLayer")
        .field("baseLayer", &ManSortLayer::baseLayer)
        .field("ps", &ManSortLayer::ps);
    registry.add<ManFuse>("ManFuse")
        .field("lead", &ManFuse::lead)
        .field("root", &ManFuse::root)
        .field("layerOf", &ManFuse::layerOf)
        .field("orderOffset", &ManFuse::orderOffset);
    registry.add<Water>("Water")
        .field("particleTemplate", &Water::particleTemplate)
        .field("delay", &Water::delay);
    // It has no settings here, but still needs its entry for files to name the type.
    registry.add<Balloon>("Balloon");
    // An empty shardsTemplate is allowed; the pane then disappears without leaving anything
    // behind.
    registry.add<Glass>("Glass")
        .field("brokenForce", &Glass::brokenForce)
        .field("shardsTemplate", &Glass::shardsTemplate);
}

}  // namespace fizzle
