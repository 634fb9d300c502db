/*
 * Fills a component registry with the types of a level attempt, pairing the type names used in
 * data files with classes and their readable fields. registerPlayComponents is the way in: it adds
 * the controller, clock and hint types, then hands the same registry to registerDetectors. The
 * detectors go through addDetector, which adds the shared base fields and returns the builder, so
 * that a detector's own fields can be chained on.
 */
#include "game/play/PlayComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/ClickDismiss.h"
#include "game/play/FailDetector.h"
#include "game/play/FailDetectorLevels.h"
#include "game/play/FailToTry.h"
#include "game/play/GameController.h"
#include "game/play/TimeLimit.h"
#include "game/play/UselessClickHint.h"
#include "game/play/scenery/RealTimeParticle.h"

namespace fizzle {

namespace {

// The detector fields live in the base class, so each subclass reads them through it.
template <class T, class F>
void detectorField(fz::ComponentRegistry::Builder<T>& builder, const std::string& name,
                   F FailDetector::*member) {
    // The member pointer is captured by value, so the reader does not depend on this call's
    // parameters once it has returned. FieldCodec is chosen by the field type F, which lets one
    // helper serve fields of different types.
    builder.custom(name, [member](T& c, const nlohmann::json& j, fz::LoadContext& ctx) {
        fz::FieldCodec<F>::read(j, c.*member, ctx);
    });
}

// T must derive from FailDetector or be it, since the shared fields are reached through pointers
// to that class's members.
template <class T>
fz::ComponentRegistry::Builder<T> addDetector(fz::ComponentRegistry& registry,
                                              const std::string& name) {
    auto builder = registry.add<T>(name);
    detectorField(builder, "rigid", &FailDetector::rigid);
    detectorField(builder, "clickableCount", &FailDetector::clickableCount);
    detectorField(builder, "checkManInScreen", &FailDetector::checkManInScreen);
    detectorField(builder, "activateOnFirstTap", &FailDetector::activateOnFirstTap);
    // Handing the builder back lets the caller chain fields of T's own; a caller with nothing to
    // add ignores it.
    return builder;
}

// The strings are what data files spell as the type, so a class can be renamed freely as long as
// its string stays the same.
void registerDetectors(fz::ComponentRegistry& registry) {
    addDetector<FailDetector>(registry, "FailDetector");
    // These fields are members of the subclass itself, so the builder's plain field call takes
    // them without the detour through detectorField.
    addDetector<FailDetector_catapult_3>(registry, "FailDetector_catapult_3")
        .field("center1", &FailDetector_catapult_3::center1)
        .field("center2", &FailDetector_catapult_3::center2)
        .field("radio1", &FailDetector_catapult_3::radio1)
        .field("radio2", &FailDetector_catapult_3::radio2)
        .field("minY", &FailDetector_catapult_3::minY);
    addDetector<FailDetector_catapult_5>(registry, "FailDetector_catapult_5")
        .field("trigger", &FailDetector_catapult_5::trigger)
        .field("balloon", &FailDetector_catapult_5::balloon)
        .field("minY", &FailDetector_catapult_5::minY);
    // This detector and the three after it take the shared settings alone.
    addDetector<FailDetector_fall_10>(registry, "FailDetector_fall_10");
    addDetector<FailDetector_fall_3>(registry, "FailDetector_fall_3");
    addDetector<FailDetector_fall_4>(registry, "FailDetector_fall_4");
    addDetector<FailDetector_fall_6>(registry, "FailDetector_fall_6");
    addDetector<FailDetector_fan_7>(registry, "FailDetector_fan_7")
        .field("minY", &FailDetector_fan_7::minY)
        .field("rightTop", &FailDetector_fan_7::rightTop);
    addDetector<FailDetector_seesaw_7>(registry, "FailDetector_seesaw_7");
    addDetector<FailDetector_seesaw_9>(registry, "FailDetector_seesaw_9")
        .field("center", &FailDetector_seesaw_9::center)
        .field("radio", &FailDetector_seesaw_9::radio);
    addDetector<FailDetector_shower_2>(registry, "FailDetector_shower_2")
        .field("trigger", &FailDetector_shower_2::trigger)
        .field("box1", &FailDetector_shower_2::box1)
        .field("box2", &FailDetector_shower_2::box2);
    addDetector<FailDetector_sliderA8>(registry, "FailDetector_sliderA8")
        .field("ball", &FailDetector_sliderA8::ball);
}

}  // namespace

void registerPlayComponents(fz::ComponentRegistry& registry) {
    registry.add<RealTimeParticle>("RealTimeParticle");
    GameController::Button::registerAs(registry, "GameControllerButton");
    auto controller = registry.add<GameController>("GameController");
    // The builder is kept in a variable because fields come from two places: BaseController adds
    // its own here, and the controller's are chained on below.
    BaseController::addFields(controller);
    controller.field("timeLeft", &GameController::timeLeft)
        .field("progress", &GameController::progress)
        .field("stars", &GameController::stars)
        .field("spark", &GameController::spark)
        .field("sparkEnd", &GameController::sparkEnd)
        .field("failTry", &GameController::failTry);
    // With the times 10, 10 and 7, awake raises Time3 to 10 and total() gives 30 seconds.
    registry.add<TimeLimit>("TimeLimit")
        .field("Time1", &TimeLimit::Time1)
        .field("Time2", &TimeLimit::Time2)
        .field("Time3", &TimeLimit::Time3);
    registry.add<FailToTry>("FailToTry").field("txt", &FailToTry::txt);
    registry.add<ClickDismiss>("ClickDismiss")
        .field("uselessClickHint", &ClickDismiss::uselessClickHint)
        .field("particles", &ClickDismiss::particles);
    registry.add<UselessClickHint>("UselessClickHint");
    registerDetectors(registry);
}

}  // namespace fizzle
